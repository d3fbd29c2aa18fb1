/*
 * Reads the theme's JSON into tables of colours, palettes, fonts, text roles and widget styles,
 * and answers lookups by name from them; the ui_json readers at the top are shared with the layout
 * reader. FromText fills the tables in a fixed order, colours first, because palettes and styles
 * are checked against them, and checks links between styles once all are read. Afterwards the
 * lookups only read: those without a fallback throw std::out_of_range for an unknown name. FontOf
 * alone uses state outside the theme, a cache of faces shared by the whole process.
 */
#include "content/ui/Theme.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "content/ui/UiJson.h"
#include "content/ui/UiKinds.h"

namespace content {

namespace ui_json {

// Binary mode hands the bytes on as they are, without newline translation.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.filename().string() + ": cannot be read (" + file.string() + ")");
    std::ostringstream text;
    // For an empty file this sets the fail bit of text, not of in, so the result is an empty
    // string and the JSON parser is the one to refuse it.
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error(file.filename().string() + ": cannot be read (" + file.string() + ")");
    return text.str();
}

// Booleans and quoted numbers are refused. The range is tested on the double, before narrowing to
// float: 1000000 passes with either sign, 1000001 does not.
float Number(const nlohmann::json& value, const std::string& where, const std::string& key) {
    if (!value.is_number()) throw Fault(where, "\"" + key + "\" must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) throw Fault(where, "\"" + key + "\" is out of range");
    return static_cast<float>(v);
}

// out must have room for n floats. The length has to match exactly, and a bad item throws after
// the ones before it have been written.
void Numbers(const nlohmann::json& value, std::size_t n, float* out, const std::string& where, const std::string& key) {
    if (!value.is_array() || value.size() != n)
        throw Fault(where, "\"" + key + "\" must be a list of " + std::to_string(n) + " numbers");
    for (std::size_t i = 0; i < n; ++i) out[i] = Number(value[i], where, key);
}

engine::Vec2 Pair(const nlohmann::json& value, const std::string& where, const std::string& key) {
    float v[2];
    Numbers(value, 2, v, where, key);
    return {v[0], v[1]};
}

// Accepts a bare name, which leaves alpha and shade at their defaults, or an object such as
// {"colour": "ink", "alpha": 0.5}. Whether the name exists is left to the caller, because a layout
// may use placeholders and a theme may not.
ColourRef Colour(const nlohmann::json& value, const std::string& where, const std::string& key) {
    ColourRef ref;
    if (value.is_string()) {
        ref.name = value.get<std::string>();
        return ref;
    }
    if (!value.is_object() || !value.contains("colour") || !value["colour"].is_string())
        throw Fault(where, "\"" + key + "\" must be a colour name or {\"colour\": name, \"alpha\": a, \"shade\": s}");
    for (const auto& [k, v] : value.items()) {
        if (k == "colour")
            ref.name = v.get<std::string>();
        else if (k == "alpha")
            ref.alpha = Number(v, where, key + ".alpha");
        else if (k == "shade")
            ref.shade = Number(v, where, key + ".shade");
        else
            throw Fault(where, "\"" + key + "\" has an unknown field \"" + k + "\"");
    }
    if (ref.alpha > 1.0f) throw Fault(where, "\"" + key + ".alpha\" must lie in [0, 1]");
    if (!(ref.shade > 0.0f)) throw Fault(where, "\"" + key + ".shade\" must be above 0");
    return ref;
}

} // namespace ui_json

namespace {

using nlohmann::json;
using ui_json::Fault;

// The size test keeps the subtraction from wrapping when s is shorter than tail. Case counts:
// "textColour" ends in "Colour", "colour" does not.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Font files stay plain names inside the fonts folder: a theme never reaches a file elsewhere.
std::string FontFile(const json& fonts, const char* key, const std::string& label,
                     const std::filesystem::path& fontsDir) {
    if (!fonts.contains(key) || !fonts[key].is_string())
        throw Fault(label, std::string("fonts.") + key + " must name a font file");
    std::string name = fonts[key].get<std::string>();
    // Both kinds of slash are refused on every platform, so a theme file is judged alike
    // everywhere.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        throw Fault(label, std::string("fonts.") + key + " must be a plain file name in the fonts folder");
    std::error_code ec;
    // With ec a file system error counts as "no such file" and becomes a Fault with the theme's
    // label, instead of a filesystem_error.
    if (!std::filesystem::is_regular_file(fontsDir / name, ec))
        throw Fault(label, std::string("fonts.") + key + ": no font file \"" + name + "\" in " + fontsDir.string());
    return name;
}

} // namespace

Theme Theme::FromFile(const std::filesystem::path& file, const std::filesystem::path& fontsDir) {
    return FromText(ui_json::ReadFile(file), file.filename().string(), fontsDir);
}

Theme Theme::FromText(std::string_view text, const std::string& label, const std::filesystem::path& fontsDir) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw Fault(label, std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw Fault(label, "must be an object");
    // Runs before the sections are read, so a misspelt one is reported by its own name and not as
    // a missing section.
    for (const auto& [key, value] : root.items())
        if (key != "colours" && key != "palettes" && key != "fonts" && key != "text" && key != "widgets")
            throw Fault(label, "unknown section \"" + key + "\"");
    Theme t;
    t.fontsDir_ = fontsDir;

    if (!root.contains("colours") || !root["colours"].is_object()) throw Fault(label, "\"colours\" must be an object");
    for (const auto& [name, value] : root["colours"].items()) {
        // All four parts are required, alpha included; a list of three is refused.
        float c[4];
        ui_json::Numbers(value, 4, c, label, "colours." + name);
        for (float v : c)
            if (v < 0.0f || v > 1.0f) throw Fault(label, "colours." + name + " must have every part in [0, 1]");
        t.colours_[name] = engine::Vec4(c[0], c[1], c[2], c[3]);
    }

    // Palettes may be left out, but one that is given needs at least one colour.
    if (root.contains("palettes")) {
        if (!root["palettes"].is_object()) throw Fault(label, "\"palettes\" must map names to lists of colour names");
        for (const auto& [name, list] : root["palettes"].items()) {
            if (!list.is_array() || list.empty())
                throw Fault(label, "palettes." + name + " must be a list of colour names");
            std::vector<std::string> names;
            for (const json& c : list) {
                // The colours must already be in t here. dump prints the value as JSON, since it
                // may not be a string at all.
                if (!c.is_string() || !t.HasColour(c.get<std::string>()))
                    throw Fault(label, "palettes." + name + " names an unknown colour " + c.dump());
                names.push_back(c.get<std::string>());
            }
            t.palettes_[name] = std::move(names);
        }
    }

    if (!root.contains("fonts") || !root["fonts"].is_object()) throw Fault(label, "\"fonts\" must be an object");
    // Index 0 is the regular face and 1 the bold one; fontFile and FontOf pick by the same
    // numbers.
    t.fontFiles_[0] = FontFile(root["fonts"], "regular", label, fontsDir);
    t.fontFiles_[1] = FontFile(root["fonts"], "bold", label, fontsDir);

    if (!root.contains("text") || !root["text"].is_object()) throw Fault(label, "\"text\" must be an object");
    for (const auto& [name, value] : root["text"].items()) {
        const std::string where = label + ": text." + name;
        if (!value.is_object() || !value.contains("size")) throw Fault(where, "must be {\"size\": s, \"bold\": b}");
        TextRole role;
        role.size = ui_json::Number(value["size"], where, "size");
        if (!(role.size > 0.0f)) throw Fault(where, "\"size\" must be above 0");
        if (value.contains("bold")) {
            if (!value["bold"].is_boolean()) throw Fault(where, "\"bold\" must be true or false");
            role.bold = value["bold"].get<bool>();
        }
        t.text_[name] = role;
    }
    if (!t.HasTextRole("body")) throw Fault(label, "text must have the role \"body\"");

    if (!root.contains("widgets") || !root["widgets"].is_object()) throw Fault(label, "\"widgets\" must be an object");
    for (const auto& [name, value] : root["widgets"].items()) {
        const std::string where = label + ": widgets." + name;
        if (!value.is_object() || !value.contains("kind") || !value["kind"].is_string())
            throw Fault(where, "must be an object with the \"kind\" of element it styles");
        Style style;
        style.kind = value["kind"].get<std::string>();
        if (!UiKinds::Known(style.kind)) throw Fault(where, "unknown kind \"" + style.kind + "\"");
        for (const auto& [key, v] : value.items()) {
            if (key == "kind") continue;
            // The key is looked at before the type, because a colour name is a string too:
            // "textColour": "ink" must become a checked colour, not a text. For other keys the
            // JSON type decides, so "depth": 6 is stored as the numbers {6}.
            StyleValue sv;
            if (EndsWith(key, "Colour")) {
                sv.isColour = true;
                sv.colour = ui_json::Colour(v, where, key);
                if (!t.HasColour(sv.colour.name))
                    throw Fault(where, "\"" + key + "\" names an unknown colour \"" + sv.colour.name + "\"");
            } else if (v.is_string()) {
                sv.text = v.get<std::string>();
            } else if (v.is_boolean()) {
                // Stored as 1 or 0, so that Number can read a switch as well.
                sv.numbers.push_back(v.get<bool>() ? 1.0f : 0.0f);
            } else if (v.is_array()) {
                if (v.empty() || v.size() > 4) throw Fault(where, "\"" + key + "\" must be one to four numbers");
                for (const json& n : v) sv.numbers.push_back(ui_json::Number(n, where, key));
            } else {
                sv.numbers.push_back(ui_json::Number(v, where, key));
            }
            style.values[key] = std::move(sv);
        }
        // Tested once all keys are read, so that later lookups of a key the kind requires find it.
        // Keys the kind does not list are kept, not refused.
        for (std::string_view key : UiKinds::StyleKeys(style.kind))
            if (!style.values.contains(key)) throw Fault(where, "has no \"" + std::string(key) + "\"");
        t.styles_[name] = std::move(style);
    }
    // A style may build another (a header its back button): that one must exist and be of its kind.
    for (const auto& [name, style] : t.styles_)
        if (style.kind == "header") {
            // Needs the complete table, as a header may be read before the button style it names.
            // The result of find is used unchecked, which relies on StyleKeys listing "backStyle"
            // for headers.
            const std::string& back = style.values.find("backStyle")->second.text;
            if (!t.HasStyle(back) || t.styles_.find(back)->second.kind != "button")
                throw Fault(label + ": widgets." + name, "\"backStyle\" must name a button style");
        }
    // A layout element without a "style" takes the default of its kind with no further check, so a
    // missing one has to be caught here. Kinds with an empty default need none.
    for (std::string_view kind : UiKinds::All()) {
        const std::string_view def = UiKinds::DefaultStyle(kind);
        if (!def.empty() && !t.HasStyle(def))
            throw Fault(label, "widgets must have the style \"" + std::string(def) + "\" (elements of kind \"" +
                                   std::string(kind) + "\" take it by default)");
    }
    return t;
}

bool Theme::HasColour(std::string_view name) const { return colours_.find(name) != colours_.end(); }

engine::Vec4 Theme::Colour(std::string_view name) const {
    auto it = colours_.find(name);
    if (it == colours_.end()) throw std::out_of_range("theme: no colour \"" + std::string(name) + "\"");
    return it->second;
}

// Shade scales red, green and blue, each capped at 1, and leaves alpha alone; an alpha of 0 or
// more then replaces the colour's own, and a negative one keeps it. With shade 1.5 and alpha 0.5,
// (0.4, 0.8, 0.2, 1) becomes (0.6, 1, 0.3, 0.5): green would be 1.2 and is capped.
engine::Vec4 Theme::Colour(const ColourRef& ref) const {
    engine::Vec4 c = Colour(ref.name);
    if (ref.shade != 1.0f) {
        auto k = [f = ref.shade](float v) { return v * f > 1.0f ? 1.0f : v * f; };
        c = engine::Vec4(k(c.r), k(c.g), k(c.b), c.a);
    }
    if (ref.alpha >= 0.0f) c.a = ref.alpha;
    return c;
}

bool Theme::HasTextRole(std::string_view name) const { return text_.find(name) != text_.end(); }

// The reference points into this theme's table, so it must not be used after the theme is gone.
const Theme::TextRole& Theme::Text(std::string_view name) const {
    auto it = text_.find(name);
    if (it == text_.end()) throw std::out_of_range("theme: no text role \"" + std::string(name) + "\"");
    return it->second;
}

bool Theme::HasPalette(std::string_view name) const { return palettes_.find(name) != palettes_.end(); }

const std::vector<std::string>& Theme::Palette(std::string_view name) const {
    auto it = palettes_.find(name);
    if (it == palettes_.end()) throw std::out_of_range("theme: no palette \"" + std::string(name) + "\"");
    return it->second;
}

bool Theme::HasStyle(std::string_view name) const { return styles_.find(name) != styles_.end(); }

const Theme::Style& Theme::StyleOf(std::string_view name) const {
    auto it = styles_.find(name);
    if (it == styles_.end()) throw std::out_of_range("theme: no widget style \"" + std::string(name) + "\"");
    return it->second;
}

// An unknown style gives false instead of throwing; the lookups with a fallback rely on that.
bool Theme::Has(std::string_view style, std::string_view key) const {
    auto it = styles_.find(style);
    return it != styles_.end() && it->second.values.find(key) != it->second.values.end();
}

// An unknown style throws in StyleOf and a missing key throws here, so the message tells which of
// the two is wrong.
const Theme::StyleValue& Theme::Value(std::string_view style, std::string_view key) const {
    const Style& s = StyleOf(style);
    auto it = s.values.find(key);
    if (it == s.values.end())
        throw std::out_of_range("theme: widget style \"" + std::string(style) + "\" has no \"" + std::string(key) +
                                "\"");
    return it->second;
}

// Takes the first number of a list, and 1 or 0 for a boolean. A text or a colour holds no numbers
// and throws.
float Theme::Number(std::string_view style, std::string_view key) const {
    const StyleValue& v = Value(style, key);
    if (v.numbers.empty())
        throw std::out_of_range("theme: \"" + std::string(key) + "\" of \"" + std::string(style) + "\" is no number");
    return v.numbers[0];
}

// The fallback stands in for a missing style or key only; a value that is there but is no number
// still throws.
float Theme::Number(std::string_view style, std::string_view key, float fallback) const {
    return Has(style, key) ? Number(style, key) : fallback;
}

// A longer list is accepted and its first two numbers are used. A single number is not doubled
// into a pair but throws.
engine::Vec2 Theme::Pair(std::string_view style, std::string_view key) const {
    const StyleValue& v = Value(style, key);
    if (v.numbers.size() < 2)
        throw std::out_of_range("theme: \"" + std::string(key) + "\" of \"" + std::string(style) + "\" is no pair");
    return {v.numbers[0], v.numbers[1]};
}

// More lenient than Number: a value with fewer than three numbers also gives the fallback. Three
// numbers get alpha 1, so [1, 0.9, 0.8] becomes (1, 0.9, 0.8, 1).
engine::Vec4 Theme::Tint(std::string_view style, std::string_view key, const engine::Vec4& fallback) const {
    if (!Has(style, key)) return fallback;
    const StyleValue& v = Value(style, key);
    if (v.numbers.size() < 3) return fallback;
    return {v.numbers[0], v.numbers[1], v.numbers[2], v.numbers.size() > 3 ? v.numbers[3] : 1.0f};
}

// Does not check that the value is a text: for a number or a colour it returns the text field that
// reading left untouched.
const std::string& Theme::String(std::string_view style, std::string_view key) const { return Value(style, key).text; }

// Goes through Colour, so the shade and alpha written in the style are already applied in the
// result.
engine::Vec4 Theme::StyleColour(std::string_view style, std::string_view key) const {
    const StyleValue& v = Value(style, key);
    if (!v.isColour)
        throw std::out_of_range("theme: \"" + std::string(key) + "\" of \"" + std::string(style) + "\" is no colour");
    return Colour(v.colour);
}

const std::string& Theme::fontFile(engine::Font::Style style) const {
    // A style other than Bold counts as regular.
    return fontFiles_[style == engine::Font::Style::Bold ? 1 : 0];
}

engine::Font* Theme::FontOf(engine::Font::Style style) const {
    static constexpr const char* DEFAULT_FILES[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    const int i = style == engine::Font::Style::Bold ? 1 : 0;
    // When the theme names the standard file, the engine's own default face is used and nothing is
    // loaded from the fonts folder.
    if (fontFiles_[i] == DEFAULT_FILES[i]) return engine::Font::Default(style);
    // Texts keep a plain pointer to their face, possibly past a reload of the theme: faces stay for good.
    static std::mutex mutex;
    // Shared by all themes and keyed by the full path, so equal file names in two folders stay two
    // faces. Erasing an entry would leave texts with a dangling pointer.
    static std::map<std::string, std::unique_ptr<engine::Font>> loaded;
    const std::string path = (fontsDir_ / fontFiles_[i]).string();
    // Held through the load as well, so that two threads asking for the same face cannot both load
    // it.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = loaded.find(path);
    // A null face is stored too, so a font that gave none is not tried again; the next line then
    // falls back to the default face.
    if (it == loaded.end()) it = loaded.emplace(path, engine::Font::Load(path)).first;
    return it->second ? it->second.get() : engine::Font::Default(style);
}

} // namespace content
