#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace content {

struct Layout;
class UiKit;

/// Texts put in place of "{key}" in a template's names and texts when a copy is made: {{"level", "2"}}.
using UiSubstitutions = std::vector<std::pair<std::string, std::string>>;

/// What building a layout (or one of its templates) made: every object, found by name or by a path of names
/// ending in it ("Google Card/Title"). A name the layout holds more than once must be given by its path.
///
/// A view is for the building code; it holds no object alive and is not kept past the build.
class LayoutView {
  public:
    /// The object at path, or null when none was built; throws std::logic_error when several match.
    engine::GameObject* Find(std::string_view path) const;
    /// The object at path; throws std::out_of_range naming the layout and path when none was built.
    engine::GameObject& Object(std::string_view path) const;
    /// The component T of the object at path; throws std::out_of_range when the object or T is missing.
    template <class T> T& Get(std::string_view path) const {
        engine::GameObject& object = Object(path);
        if (T* c = object.GetComponent<T>()) return *c;
        throw std::out_of_range(file_ + ": element \"" + std::string(path) + "\" is not of the kind the game needs");
    }
    /// Builds a copy of the layout's template named templ under parent, with subs in its names and texts; the
    /// copy is number index of count (its place is the template's "places"[index], or its "at" moved by
    /// "spacing" × (index − (count − 1) / 2)). Throws std::out_of_range for an unknown template.
    LayoutView Make(std::string_view templ, engine::Transform& parent, const UiSubstitutions& subs = {}, int index = 0,
                    int count = 1) const;
    /// The object of the first element built (the template's own object for a copy).
    engine::GameObject& root() const;
    /// Every object built, with its path from the parent it was built under.
    const std::vector<std::pair<std::string, engine::GameObject*>>& objects() const { return objects_; }

  private:
    friend class UiKit;
    LayoutView(const UiKit& kit, const Layout& layout);

    const UiKit* kit_;
    const Layout* layout_;
    std::string file_;
    std::vector<std::pair<std::string, engine::GameObject*>> objects_;
    engine::GameObject* root_ = nullptr;
};

} // namespace content
