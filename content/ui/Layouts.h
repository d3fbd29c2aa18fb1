#pragma once
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/ui/Layout.h"
#include "content/ui/UiBinding.h"

namespace content {

class Theme;

/// Every layout file of data/ui, read and checked against the theme: unknown kinds, fields, colours, type roles,
/// styles and pictures are refused with a message naming the file and the element.
class Layouts {
  public:
    /// An object a layout builds, by its path from the layout's parent (or the template's), and what it carries.
    struct Part {
        std::string path;
        unsigned needs = 0; ///< bits of 1 << UiNeed
    };

    /// Reads every "*.json" of uiDir but theme.json. Throws std::runtime_error naming the first fault.
    static Layouts Load(const std::filesystem::path& uiDir, const Theme& theme);
    /// Reads one layout from its text; file names it in messages.
    static Layout Parse(std::string_view text, const std::string& file, const Theme& theme);

    /// The layout of a file ("home.json"), or null.
    const Layout* Find(std::string_view file) const;
    /// The layout of a file; throws std::out_of_range naming it when there is none.
    const Layout& Get(std::string_view file) const;
    /// The files read, in name order.
    std::vector<std::string> Files() const;
    /// Adds (or replaces) a layout.
    void Add(Layout layout);

    /// Checks that every binding names an element its layout has, once, of a kind that gives what the code
    /// needs. Throws std::runtime_error naming the layout file and the element of the first that fails.
    void Require(std::span<const UiBinding> bindings) const;

    /// Every object the kit builds for a layout's elements (templ empty) or one of its templates, with what each
    /// carries: the elements themselves and the parts their kinds add (a button's "Label", a card's "Stripe").
    static std::vector<Part> Parts(const Layout& layout, std::string_view templ);

  private:
    std::map<std::string, Layout, std::less<>> layouts_;
};

} // namespace content
