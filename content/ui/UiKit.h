#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/ui/LayoutView.h"
#include "content/ui/UiArt.h"
#include "engine/core/MathUtil.h"

namespace engine {
class Canvas;
class Engine;
class ScrollRect;
class Transform;
} // namespace engine

namespace content {

struct Layout;
struct LayoutElement;
class Layouts;
class Theme;

/// The one widget kit: builds the elements of layout files (data/ui) under a parent, styled by the theme, and
/// gives back a view in which code finds them by name. Every canvas, panel, label, button, bar, slider, toggle,
/// pager, card, header, lock, star and notice of the game's screens is built here.
class UiKit {
  public:
    /// Reference resolution of every canvas of the game, in canvas units.
    static constexpr engine::Vec2 REFERENCE{1920.0f, 1080.0f};

    /// A kit over theme and layouts (both must outlive it) drawing with art (null pictures draw plain
    /// rectangles).
    UiKit(const Theme& theme, const Layouts& layouts, UiArt art = {});

    /// The theme the kit styles with.
    const Theme& theme() const { return theme_; }
    /// The layouts the kit builds.
    const Layouts& layouts() const { return layouts_; }
    /// The pictures icons and stars are drawn with.
    const UiArt& art() const { return art_; }
    /// A colour of the theme by name.
    engine::Vec4 Colour(std::string_view name) const;

    /// Builds the elements of the layout file (e.g. "home.json") in order under parent, with subs in their
    /// names and texts. Throws std::out_of_range for an unknown file.
    LayoutView Build(std::string_view file, engine::Transform& parent, const UiSubstitutions& subs = {}) const;
    /// Builds one element (and its children) of layout under parent, its pivot at at.
    LayoutView BuildElement(const Layout& layout, const LayoutElement& element, engine::Transform& parent,
                            const UiSubstitutions& subs, const engine::Vec2& at) const;

    /// A screen-space canvas at the scene root, scaled with the screen from the reference resolution.
    static engine::Canvas& MakeCanvas(engine::Engine& world, std::string name, int sortingOrder = 0);
    /// Gives a pager count pages, "<prefix> 1" to "<prefix> count", each the size of its viewport, in a row.
    static std::vector<engine::Transform*> AddPages(engine::ScrollRect& pager, int count, std::string_view prefix);

  private:
    struct Builder;
    const Theme& theme_;
    const Layouts& layouts_;
    UiArt art_;
};

} // namespace content
