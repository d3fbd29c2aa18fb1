#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/ui/Font.h"

namespace content {

/// A colour of the theme by name, optionally with its alpha replaced and its colour darkened or lightened.
struct ColourRef {
    /// A name of the theme's colours ("cyan", "text-dim").
    std::string name;
    /// The alpha that replaces the colour's own; negative keeps it. [0, 1]
    float alpha = -1.0f;
    /// Factor on red, green and blue (each clamped to 1); alpha is kept. [> 0]
    float shade = 1.0f;
};

/// The interface's one theme (data/ui/theme.json): colours by role or hue, palettes (colour names in order), the
/// two font faces, type roles and the measures and colour roles of each widget style. Every screen, overlay and HUD
/// piece is coloured from it.
class Theme {
  public:
    /// A type role: a size in canvas units and the face.
    struct TextRole {
        float size = 36.0f;
        bool bold = false;
    };
    /// One value of a widget style: numbers (a measure, a pair, a tint), a text, or a colour when its key ends
    /// in "Colour".
    struct StyleValue {
        std::vector<float> numbers;
        std::string text;
        ColourRef colour;
        bool isColour = false;
    };
    /// A widget style: the kind of element it is for and its values by key.
    struct Style {
        std::string kind;
        std::map<std::string, StyleValue, std::less<>> values;
    };

    /// Reads the theme from file; the fonts it names are looked for in fontsDir. Throws std::runtime_error naming
    /// the file and the entry when it is missing, malformed or names what does not exist.
    static Theme FromFile(const std::filesystem::path& file, const std::filesystem::path& fontsDir);
    /// The same from the file's text; label names the file in messages.
    static Theme FromText(std::string_view text, const std::string& label, const std::filesystem::path& fontsDir);

    /// True when the theme has a colour of that name.
    bool HasColour(std::string_view name) const;
    /// The colour named name; throws std::out_of_range for an unknown one (layouts are checked against the theme
    /// when they are read, so a built screen never asks for one).
    engine::Vec4 Colour(std::string_view name) const;
    /// The colour a reference names, with its alpha and shade applied.
    engine::Vec4 Colour(const ColourRef& ref) const;

    /// True when the theme has a type role of that name.
    bool HasTextRole(std::string_view name) const;
    /// The type role named name; throws std::out_of_range for an unknown one.
    const TextRole& Text(std::string_view name) const;

    /// A palette: colour names in order (the levels' colours). Throws std::out_of_range for an unknown one.
    const std::vector<std::string>& Palette(std::string_view name) const;
    /// True when the theme has a palette of that name.
    bool HasPalette(std::string_view name) const;

    /// True when the theme has a widget style of that name.
    bool HasStyle(std::string_view name) const;
    /// The widget style named name; throws std::out_of_range for an unknown one.
    const Style& StyleOf(std::string_view name) const;
    /// A style's value: true when present.
    bool Has(std::string_view style, std::string_view key) const;
    /// A style's number (the first of its numbers); throws std::out_of_range when absent.
    float Number(std::string_view style, std::string_view key) const;
    /// A style's number, or fallback when the style does not give it.
    float Number(std::string_view style, std::string_view key, float fallback) const;
    /// A style's pair of numbers.
    engine::Vec2 Pair(std::string_view style, std::string_view key) const;
    /// A style's tint (three or four numbers; alpha 1 when three), or fallback when absent.
    engine::Vec4 Tint(std::string_view style, std::string_view key, const engine::Vec4& fallback) const;
    /// A style's text.
    const std::string& String(std::string_view style, std::string_view key) const;
    /// A style's colour role, resolved.
    engine::Vec4 StyleColour(std::string_view style, std::string_view key) const;

    /// The face of style the theme names (loaded once per file for the program's life, as texts keep it).
    engine::Font* FontOf(engine::Font::Style style) const;
    /// The file names of the regular and bold faces.
    const std::string& fontFile(engine::Font::Style style) const;

  private:
    const StyleValue& Value(std::string_view style, std::string_view key) const;

    std::map<std::string, engine::Vec4, std::less<>> colours_;
    std::map<std::string, TextRole, std::less<>> text_;
    std::map<std::string, std::vector<std::string>, std::less<>> palettes_;
    std::map<std::string, Style, std::less<>> styles_;
    std::string fontFiles_[2];
    std::filesystem::path fontsDir_;
};

} // namespace content
