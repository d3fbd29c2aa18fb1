/*
 * Turns the JSON text of UI layouts into element trees checked against the theme, and checks that
 * the objects the code binds to will be there. Load passes each file of a folder to Parse, where
 * one Reader walks the elements recursively and throws a Fault at the first thing it cannot
 * accept. Parts expands a tree into the paths of the objects its kinds stand for, without building
 * them, and Require matches bindings against the ends of those paths. The theme must be complete
 * before a layout is parsed, since names are looked up in it and defaults such as a button's base
 * are settled from it; Parts relies on those settled values.
 */
#include "content/ui/Layouts.h"

#include <algorithm>
#include <set>

#include "content/ui/Theme.h"
#include "content/ui/UiArt.h"
#include "content/ui/UiJson.h"
#include "content/ui/UiKinds.h"

namespace content {
namespace {

using nlohmann::json;
using ui_json::Fault;

// The spellings "align" accepts; the match is exact, case included.
constexpr const char* ALIGNMENTS[] = {"upper-left",   "upper-center", "upper-right",  "middle-left", "middle-center",
                                      "middle-right", "lower-left",   "lower-center", "lower-right"};

// Colour fields an element may give beside its main "colour".
constexpr const char* COLOUR_FIELDS[] = {"textColour", "trackColour", "handleColour", "checkColour", "bodyColour"};

// A colour named "{key}" is given by the code when it makes a copy of a template (a level's own colour); the
// code takes such names from the theme's palettes.
bool IsPlaceholder(const std::string& name) { return name.size() > 2 && name.front() == '{' && name.back() == '}'; }

// A need's enumerator value is its bit position, so one mask can hold several needs and a test
// with & finds a single one among them.
unsigned Bit(UiNeed need) { return 1u << static_cast<unsigned>(need); }

// The article belongs to the text because Require puts it straight after "must be". The switch has
// no default, so the return after it serves a value that is none of the enumerators.
const char* NeedName(UiNeed need) {
    switch (need) {
    case UiNeed::Object:
        return "an element";
    case UiNeed::Image:
        return "an image";
    case UiNeed::Text:
        return "a text";
    case UiNeed::Button:
        return "a button";
    case UiNeed::Slider:
        return "a slider";
    case UiNeed::Toggle:
        return "a toggle";
    case UiNeed::Pager:
        return "a pager";
    }
    return "an element";
}

// Reads the elements of one layout file into LayoutElement trees. It keeps references to the file
// name and the theme, not copies, so both must outlive it; Parse keeps it as a local beside the
// layout whose file name it uses.
class Reader {
  public:
    Reader(const std::string& file, const Theme& theme) : file_(file), theme_(theme) {}

    // where names the element in messages until its name is known; above is the path of its parents' names.
    LayoutElement Element(const json& j, const std::string& where, bool inPager, const std::string& above) {
        if (!j.is_object()) throw Fault(file_, where + " must be an object");
        LayoutElement e;
        // The kind and name are read ahead of the other fields, because the messages, the page
        // rule and the children need them wherever they stand in the file. The contains test must
        // come first: operator[] on a const json with a missing key is undefined behaviour.
        if (!j.contains("kind") || !j["kind"].is_string()) throw Fault(file_, where + " has no \"kind\"");
        e.kind = j["kind"].get<std::string>();
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            throw Fault(file_, where + " has no \"name\"");
        e.name = j["name"].get<std::string>();
        // Paths join names with '/', so a name holding one could not be told from two nested
        // elements.
        if (e.name.find('/') != std::string::npos) throw Fault(file_, where + ": a name may not hold '/'");
        // An element "Play" below "Home" gets the path "Home/Play", and its messages start with:
        // element "Home/Play". At the top level the path is the name alone.
        const std::string path = above.empty() ? e.name : above + "/" + e.name;
        const std::string at = "element \"" + path + "\"";
        auto fault = [&](const std::string& what) { return Fault(file_, at + ": " + what); };
        if (!UiKinds::Known(e.kind)) throw fault("unknown kind \"" + e.kind + "\"");
        // inPager is true just for a direct child of a pager. Parse passes false, so a page can be
        // neither a top-level element nor a template's own element.
        if (e.kind == "page" && !inPager) throw fault("a page must be a child of a pager");
        // The ui_json readers take one location text, so w joins the file and the element, while
        // the helpers of this class add the file themselves and take at.
        const std::string w = file_ + ": " + at;
        // Each field must match a branch below; a misspelt one ends in the last else and is
        // refused instead of being silently ignored.
        for (const auto& [key, v] : j.items()) {
            // A note for whoever edits the file.
            if (key == "kind" || key == "name" || key == "comment") continue;
            if (key == "anchor")
                e.anchor = ui_json::Pair(v, w, key);
            else if (key == "anchorMin")
                e.anchorMin = ui_json::Pair(v, w, key);
            else if (key == "anchorMax")
                e.anchorMax = ui_json::Pair(v, w, key);
            else if (key == "pivot")
                e.pivot = ui_json::Pair(v, w, key);
            else if (key == "at")
                e.at = ui_json::Pair(v, w, key);
            else if (key == "size")
                e.size = ui_json::Pair(v, w, key);
            else if (key == "stretch")
                e.stretch = Bool(v, at, key);
            else if (key == "insets") {
                float in[4];
                ui_json::Numbers(v, 4, in, w, key);
                e.insets = engine::Vec4(in[0], in[1], in[2], in[3]);
            } else if (key == "colour") {
                // "colour", "alpha" and "shade" fill one ColourRef. The default json type iterates
                // in key order, so "alpha" comes before "colour"; whichever comes first creates
                // the reference and the others add to it. The name is therefore checked only after
                // the loop.
                if (!e.colour) e.colour = ColourRef{};
                e.colour->name = ColourName(v, at, key);
            } else if (key == "alpha") {
                if (!e.colour) e.colour = ColourRef{};
                e.colour->alpha = ui_json::Number(v, w, key);
                // Theme::Colour reads a negative alpha as "keep the alpha of the named colour", so
                // a file may not give one.
                if (e.colour->alpha < 0.0f || e.colour->alpha > 1.0f) throw fault("\"alpha\" must lie in [0, 1]");
            } else if (key == "shade") {
                if (!e.colour) e.colour = ColourRef{};
                e.colour->shade = ui_json::Number(v, w, key);
                // Shade multiplies red, green and blue, so 0 would turn any colour black; values
                // above 1 brighten and are allowed.
                if (!(e.colour->shade > 0.0f)) throw fault("\"shade\" must be above 0");
            } else if (std::find(std::begin(COLOUR_FIELDS), std::end(COLOUR_FIELDS), key) != std::end(COLOUR_FIELDS)) {
                // These fields hold name, alpha and shade in one value, either a name or an
                // object, so the name can be checked at once, unlike the main colour's.
                ColourRef ref = ui_json::Colour(v, w, key);
                if (!IsPlaceholder(ref.name) && !theme_.HasColour(ref.name))
                    throw fault("unknown colour \"" + ref.name + "\" in \"" + key + "\"");
                e.colours[key] = ref;
            } else if (key == "text")
                e.text = String(v, at, key);
            else if (key == "textStyle") {
                e.textStyle = String(v, at, key);
                if (!theme_.HasTextRole(e.textStyle)) throw fault("unknown text style \"" + e.textStyle + "\"");
            } else if (key == "fontSize") {
                e.fontSize = ui_json::Number(v, w, key);
                if (!(e.fontSize > 0.0f)) throw fault("\"fontSize\" must be above 0");
            } else if (key == "bold")
                e.bold = Bool(v, at, key);
            else if (key == "wrap")
                e.wrap = Bool(v, at, key);
            else if (key == "align") {
                e.align = String(v, at, key);
                if (std::find_if(std::begin(ALIGNMENTS), std::end(ALIGNMENTS),
                                 [&](const char* a) { return e.align == a; }) == std::end(ALIGNMENTS))
                    throw fault("unknown alignment \"" + e.align + "\"");
            } else if (key == "textSize")
                e.textSize = ui_json::Pair(v, w, key);
            else if (key == "textAt")
                e.textAt = ui_json::Pair(v, w, key);
            else if (key == "icon") {
                e.icon = String(v, at, key);
                if (!UiArt::Known(e.icon)) throw fault("unknown icon \"" + e.icon + "\"");
            } else if (key == "style")
                e.style = String(v, at, key);
            else if (key == "active")
                e.active = Bool(v, at, key);
            else if (key == "raycast")
                e.raycast = Bool(v, at, key);
            else if (key == "base")
                e.base = Bool(v, at, key);
            else if (key == "min")
                e.min = ui_json::Number(v, w, key);
            else if (key == "max")
                e.max = ui_json::Number(v, w, key);
            else if (key == "iconSize")
                e.iconSize = ui_json::Number(v, w, key);
            else if (key == "labelWidth")
                e.labelWidth = ui_json::Number(v, w, key);
            else if (key == "places") {
                if (!v.is_array()) throw fault("\"places\" must be a list of [x, y]");
                // One entry per copy, in index order. An empty list is accepted here.
                for (const json& p : v) e.places.push_back(ui_json::Pair(p, w, key));
            } else if (key == "spacing")
                e.spacing = ui_json::Pair(v, w, key);
            else if (key == "children") {
                if (!v.is_array()) throw fault("\"children\" must be a list of elements");
                int i = 0;
                // Children count from 1 in messages, so the first is "child 1" until its own name
                // is known. The path passed down makes a nested fault name all its parents.
                for (const json& c : v)
                    e.children.push_back(Element(c, at + ", child " + std::to_string(++i), e.kind == "pager", path));
            } else
                throw fault("unknown field \"" + key + "\"");
        }
        // Runs after the loop, when all three colour fields have been seen. The first message is
        // for a reference that "alpha" or "shade" created and no "colour" named. A placeholder
        // passes unchecked, since its real name arrives when a copy is made.
        if (e.colour && !IsPlaceholder(e.colour->name) && !theme_.HasColour(e.colour->name)) {
            if (e.colour->name.empty()) throw fault("\"alpha\" or \"shade\" without a \"colour\"");
            throw fault("unknown colour \"" + e.colour->name + "\"");
        }
        // A style fits one kind, because the theme checked its required keys for that kind; a
        // card's style on a button is refused. An absent or empty "style" takes the default of the
        // kind, which Theme::FromText has made sure exists wherever a kind has one.
        if (!e.style.empty()) {
            if (!theme_.HasStyle(e.style)) throw fault("unknown style \"" + e.style + "\"");
            if (theme_.StyleOf(e.style).kind != e.kind)
                throw fault("style \"" + e.style + "\" is for elements of kind \"" + theme_.StyleOf(e.style).kind +
                            "\"");
        } else {
            e.style = std::string(UiKinds::DefaultStyle(e.kind));
        }
        // The defaults take part too: a "min" given alone must not exceed the default maximum.
        // Equal values pass.
        if (e.min > e.max) throw fault("\"min\" is above \"max\"");
        if ((e.kind == "icon" || e.kind == "star") && e.icon.empty())
            throw fault("an " + e.kind + " needs an \"icon\"");
        if ((e.kind == "button" || e.kind == "bar" || e.kind == "slider" || e.kind == "card" || e.kind == "toggle" ||
             e.kind == "notice" || e.kind == "backdrop" || e.kind == "header") &&
            !e.colour)
            throw fault("a " + e.kind + " needs a \"colour\"");
        if (e.kind == "lock" && !(e.iconSize > 0.0f)) throw fault("a lock needs an \"iconSize\"");
        // Whether buttons get their darker base is settled here, so that the check of bindings knows it.
        if (e.kind == "button" && !e.base) e.base = theme_.Number(e.style, "depth", 0.0f) > 0.0f;
        // A header's base belongs to its back button, so the depth is read from the button style
        // named by "backStyle"; the theme has checked that it names one. A style without "depth"
        // counts as 0 and gives no base, and a "base" written in the file wins over both.
        if (e.kind == "header" && !e.base)
            e.base = theme_.Number(theme_.String(e.style, "backStyle"), "depth", 0.0f) > 0.0f;
        return e;
    }

  private:
    // No conversion: 0, 1 or "true" in quotes is refused.
    bool Bool(const json& v, const std::string& at, const std::string& key) {
        if (!v.is_boolean()) throw Fault(file_, at + ": \"" + key + "\" must be true or false");
        return v.get<bool>();
    }
    // An empty text passes, so a caller for whom empty is wrong has to check it, as is done for
    // "icon".
    std::string String(const json& v, const std::string& at, const std::string& key) {
        if (!v.is_string()) throw Fault(file_, at + ": \"" + key + "\" must be a text");
        return v.get<std::string>();
    }
    std::string ColourName(const json& v, const std::string& at, const std::string& key) {
        // No colour literal in a layout: a colour is a name of the theme, so one file recolours every screen.
        if (!v.is_string()) throw Fault(file_, at + ": \"" + key + "\" must name a colour of the theme");
        return v.get<std::string>();
    }

    const std::string& file_;
    const Theme& theme_;
};

// Appends the paths of e and then of its descendants, depth first. This must stay in step with
// what the kit builds, or Require would accept a binding whose object is not there. A part joined
// with a space stands beside the element in the path, one joined with '/' stands below it: a
// button "Play" in "Home" with a base and a text gives "Home/Play Base", "Home/Play" and
// "Home/Play/Label". A kind without a branch adds nothing itself, but its children are still
// followed.
void AddParts(const LayoutElement& e, const std::string& parent, std::vector<Layouts::Part>& out) {
    const std::string p = parent.empty() ? std::string() : parent + "/";
    const std::string self = p + e.name;
    // Each mask includes Object, so a binding that asks for no more than an element is met by
    // whatever part it finds.
    const unsigned image = Bit(UiNeed::Object) | Bit(UiNeed::Image);
    const unsigned object = Bit(UiNeed::Object);
    const unsigned text = object | Bit(UiNeed::Text);
    const std::string& k = e.kind;
    if (k == "rect" || k == "page")
        out.push_back({self, object});
    else if (k == "image" || k == "icon" || k == "star" || k == "backdrop" || k == "shade")
        out.push_back({self, image});
    else if (k == "text")
        out.push_back({self, text});
    else if (k == "button") {
        if (e.base.value_or(false)) out.push_back({self + " Base", image});
        out.push_back({self, image | Bit(UiNeed::Button)});
        if (e.text) out.push_back({self + "/Label", text});
    } else if (k == "bar") {
        // The fill is a child of its track but goes by the bar's own path.
        out.push_back({self + " Track", image});
        out.push_back({self, image});
    } else if (k == "slider") {
        out.push_back({self, image | Bit(UiNeed::Slider)});
        out.push_back({self + "/Track", image});
        out.push_back({self + "/Track/Fill", image});
        out.push_back({self + "/Handle", image});
    } else if (k == "toggle") {
        out.push_back({self, image | Bit(UiNeed::Toggle)});
        out.push_back({self + "/Box", image});
        out.push_back({self + "/Box/Check", image});
        out.push_back({self + "/Label", text});
    } else if (k == "pager") {
        out.push_back({self, image | Bit(UiNeed::Pager)});
        out.push_back({self + "/Content", object});
    } else if (k == "card") {
        out.push_back({self + " Shadow", image});
        out.push_back({self, image});
        out.push_back({self + "/Stripe", image});
    } else if (k == "box") {
        out.push_back({self + " Edge", image});
        out.push_back({self, image});
    } else if (k == "header") {
        out.push_back({self, image});
        out.push_back({self + "/Accent", image});
        out.push_back({self + "/Title", text});
        if (e.base.value_or(false)) out.push_back({self + "/Back Button Base", image});
        out.push_back({self + "/Back Button", image | Bit(UiNeed::Button)});
        out.push_back({self + "/Back Button/Label", text});
    } else if (k == "lock") {
        out.push_back({self, image});
        out.push_back({self + "/Padlock", image});
        // An empty text makes no caption here, whereas a button gets its label as soon as a text
        // is given, even an empty one.
        if (e.text && !e.text->empty()) out.push_back({self + "/Caption", text});
    } else if (k == "notice") {
        out.push_back({self, image});
        out.push_back({self + "/Text", text});
    }
    // Pages go under the pager's "Content", its other children directly under the pager. In a
    // pager "Levels", a page "One" has the path "Levels/Content/One" and a button "Next" has
    // "Levels/Next". Reader's messages leave "Content" out, so the path in a message can differ
    // from the one to bind.
    for (const LayoutElement& c : e.children)
        AddParts(c, k == "pager" && c.kind == "page" ? self + "/Content" : self, out);
}

// Matches whole names only: "Home/Google Card/Title" ends in "Title" and in "Google Card/Title",
// but not in "Card/Title", where a space stands before the tail instead of '/'. The size test
// comes first so that the index of that character cannot wrap below zero. An empty tail matches no
// element, as names are neither empty nor end in '/'.
bool PathEndsWith(const std::string& path, std::string_view tail) {
    if (path == tail) return true;
    return path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
           path[path.size() - tail.size() - 1] == '/';
}

} // namespace

// Reads the sections in whatever order they come and throws on the first fault, so a caller never
// gets a half-read layout.
Layout Layouts::Parse(std::string_view text, const std::string& file, const Theme& theme) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw Fault(file, std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw Fault(file, "must be an object with \"elements\"");
    Layout layout;
    layout.file = file;
    // The reader refers to layout.file, which therefore has to be set by now and stay unchanged
    // while elements are read.
    Reader reader(layout.file, theme);
    for (const auto& [key, v] : root.items()) {
        if (key == "elements") {
            if (!v.is_array()) throw Fault(file, "\"elements\" must be a list");
            int i = 0;
            for (const json& e : v)
                layout.elements.push_back(reader.Element(e, "element " + std::to_string(++i), false, ""));
        } else if (key == "templates") {
            if (!v.is_object()) throw Fault(file, "\"templates\" must map names to elements");
            for (const auto& [name, e] : v.items())
                layout.templates.emplace(name, reader.Element(e, "template \"" + name + "\"", false, ""));
        } else if (key == "comment") {
            // A note for whoever edits the file.
        } else {
            throw Fault(file, "unknown section \"" + key + "\"");
        }
    }
    // Even a file that holds just templates needs "elements", though the list may be empty.
    if (!root.contains("elements")) throw Fault(file, "has no \"elements\"");
    return layout;
}

Layouts Layouts::Load(const std::filesystem::path& uiDir, const Theme& theme) {
    Layouts all;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code overloads report a listing failure through ec instead of throwing, which ends
    // the loop and leads to the throw below. Subfolders are not entered.
    for (std::filesystem::directory_iterator it(uiDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->path().filename() != "theme.json") files.push_back(it->path());
    if (ec) throw std::runtime_error("ui: cannot list the layouts in " + uiDir.string() + ": " + ec.message());
    // A directory is listed in no fixed order; sorting makes the first fault reported the same on
    // each run.
    std::sort(files.begin(), files.end());
    // The plain file name, such as "home.json", becomes the key that Find and the bindings use.
    for (const auto& f : files) all.Add(Parse(ui_json::ReadFile(f), f.filename().string(), theme));
    return all;
}

// The pointer stays good while other layouts are added, as std::map does not move its nodes.
// Adding the same file again replaces the contents behind it.
const Layout* Layouts::Find(std::string_view file) const {
    auto it = layouts_.find(file);
    return it == layouts_.end() ? nullptr : &it->second;
}

const Layout& Layouts::Get(std::string_view file) const {
    if (const Layout* l = Find(file)) return *l;
    throw std::out_of_range("ui: no layout " + std::string(file));
}

std::vector<std::string> Layouts::Files() const {
    std::vector<std::string> files;
    for (const auto& [file, layout] : layouts_) files.push_back(file);
    return files;
}

void Layouts::Add(Layout layout) {
    // The key needs its own copy, because the layout that holds the name is moved from in the next
    // call.
    std::string file = layout.file;
    layouts_.insert_or_assign(std::move(file), std::move(layout));
}

// An unknown template gives an empty list, not an exception; Require tests for the template first
// to give a clearer message.
std::vector<Layouts::Part> Layouts::Parts(const Layout& layout, std::string_view templ) {
    std::vector<Part> parts;
    if (templ.empty()) {
        for (const LayoutElement& e : layout.elements) AddParts(e, "", parts);
    } else if (auto it = layout.templates.find(templ); it != layout.templates.end()) {
        AddParts(it->second, "", parts);
    }
    return parts;
}

// Goes through the bindings in order and stops at the first that fails: first the layout and
// template must exist, then exactly one part must match, then that part must carry the need.
void Layouts::Require(std::span<const UiBinding> bindings) const {
    for (const UiBinding& b : bindings) {
        const std::string file(b.layout);
        const std::string name(b.path);
        const Layout* layout = Find(b.layout);
        if (!layout) throw std::runtime_error(file + ": the layout is missing (the game builds a screen from it)");
        if (!b.templ.empty() && !layout->templates.contains(b.templ))
            throw std::runtime_error(file + ": no template \"" + std::string(b.templ) + "\", which the game makes");
        const std::string in = b.templ.empty() ? std::string() : " in template \"" + std::string(b.templ) + "\"";
        const std::vector<Part> parts = Parts(*layout, b.templ);
        // A template's own element is bound by the template's name alone.
        std::string_view path = b.path;
        std::string own;
        // own keeps the name alive that path views; it is assigned first, then viewed. An empty
        // path without a template stays empty, matches nothing and is reported as missing.
        if (path.empty() && !b.templ.empty()) path = own = layout->templates.find(b.templ)->second.name;
        const Part* found = nullptr;
        int count = 0;
        // Looks at all parts instead of stopping at the first match, since a second makes the
        // binding ambiguous. With "Google Card/Title" and "Guest Card/Title", the path "Title"
        // counts 2 and "Google Card/Title" counts 1. An exact match gets no preference over a
        // longer path with the same ending.
        for (const Part& p : parts)
            if (PathEndsWith(p.path, path)) {
                found = &p;
                ++count;
            }
        if (count == 0)
            throw std::runtime_error(file + ": no element \"" + name + "\"" + in + " (" + NeedName(b.need) +
                                     "), which the game binds to");
        if (count > 1)
            throw std::runtime_error(file + ": " + std::to_string(count) + " elements match \"" + name + "\"" + in +
                                     "; the game binds to one (give its path)");
        // One shared bit is enough: a button's part also carries Image, so it serves a binding
        // that needs an image.
        if (!(found->needs & Bit(b.need)))
            throw std::runtime_error(file + ": element \"" + name + "\"" + in + " must be " + NeedName(b.need));
    }
}

} // namespace content
