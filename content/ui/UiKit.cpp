/*
 * Turns layout elements into engine objects: a build walks the element tree, makes the objects
 * each kind consists of and returns a LayoutView through which code finds them by path. Builder
 * holds the state of one build, and its objects are all made by its Rect, which records their
 * paths in the view. Where an element may give a size or colour itself, that wins over its widget
 * style or the theme. A view can later build templates of its layout with Make, which goes back
 * through UiKit::BuildElement. MakeCanvas and AddPages create objects directly, so no view finds
 * those.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "content/ui/Layouts.h"
#include "content/ui/Theme.h"
#include "content/ui/UiKinds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;

// White with zero alpha: an image of this colour is not seen but still takes the pointer, which
// sliders, toggles and pagers rely on.
const Vec4 CLEAR{1.0f, 1.0f, 1.0f, 0.0f};
const Vec4 WHITE{1.0f};

// Any name not listed, an empty one and "middle-center" included, gives MiddleCenter.
engine::TextAnchor Alignment(std::string_view a) {
    using engine::TextAnchor;
    if (a == "upper-left") return TextAnchor::UpperLeft;
    if (a == "upper-center") return TextAnchor::UpperCenter;
    if (a == "upper-right") return TextAnchor::UpperRight;
    if (a == "middle-left") return TextAnchor::MiddleLeft;
    if (a == "middle-right") return TextAnchor::MiddleRight;
    if (a == "lower-left") return TextAnchor::LowerLeft;
    if (a == "lower-center") return TextAnchor::LowerCenter;
    if (a == "lower-right") return TextAnchor::LowerRight;
    return TextAnchor::MiddleCenter;
}

// Replaces each "{key}" in text by its value; with level = 3, "Arena {level} Play Button" becomes
// "Arena 3 Play Button". Marks without a substitution stay as they are.
std::string Substitute(std::string text, const UiSubstitutions& subs) {
    for (const auto& [key, value] : subs) {
        const std::string mark = "{" + key + "}";
        // The search goes on behind the inserted value, so a value that contains its own mark
        // cannot loop for ever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// Where an element's rectangle goes: anchors, pivot, size and the pivot's offset.
struct Placement {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    // Between separate anchors this is added to the span they enclose, so zero fills the parent
    // exactly and a negative size shrinks the rectangle.
    Vec2 size{0.0f};
    Vec2 at{0.0f};

    static Placement Of(const LayoutElement& e, const Vec2& at) {
        // A stretched element ignores at, its size and its anchors. Insets of left 10, bottom 20,
        // right 30 and top 40 give size (-40, -60) and offset (-10, -10): in a 400 by 300 parent
        // that is a 360 by 240 rectangle whose left edge lies at 200 - 10 - 180 = 10.
        if (e.stretch) {
            const Vec4& in = e.insets; // left, bottom, right, top
            return {Vec2(0.0f),
                    Vec2(1.0f),
                    Vec2(0.5f),
                    // Subtracting from zero keeps no insets at +0 rather than -0.
                    {0.0f - (in.x + in.z), 0.0f - (in.y + in.w)},
                    {(in.x - in.z) * 0.5f, (in.y - in.w) * 0.5f}};
        }
        // Each anchor corner falls back to the single anchor by itself, so an element may give
        // both, one or neither.
        return {e.anchorMin.value_or(e.anchor), e.anchorMax.value_or(e.anchor), e.pivot, e.size, at};
    }
    static Placement Centred(const Vec2& size, const Vec2& at = Vec2(0.0f)) {
        return {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), size, at};
    }
    static Placement Stretched() { return {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f)}; }
    // Returns a moved copy, so the same placement can still be used for the face after its shadow.
    Placement Moved(const Vec2& by) const {
        Placement p = *this;
        p.at += by;
        return p;
    }
    void Apply(engine::RectTransform& rect) const { rect.Set(anchorMin, anchorMax, pivot, size, at); }
};

} // namespace

// One build: the objects made so far with their paths, for the view.
struct UiKit::Builder {
    const UiKit& kit;
    const Theme& theme;
    const UiSubstitutions& subs;
    LayoutView& view;
    std::unordered_map<const engine::Transform*, std::string> paths;
    // The same paths with the layout's names as written, before substitution ("Arena {level} Play Button").
    std::unordered_map<const engine::Transform*, std::string> rawPaths;
    // The name of the element being built, as written in the layout; Rect compares against it to
    // tell the element's own object from the parts its kind adds.
    std::string rawName;

    // Joins name to the recorded path of parent: "Card" and "Title" give "Card/Title". The
    // transform a build starts from is never recorded, so the paths of top elements begin with
    // their own names.
    static std::string PathUnder(const std::unordered_map<const engine::Transform*, std::string>& in,
                                 const engine::Transform& parent, const std::string& name) {
        auto it = in.find(&parent);
        return it == in.end() || it->second.empty() ? name : it->second + "/" + name;
    }
    std::string PathUnder(const engine::Transform& parent, const std::string& name) const {
        return PathUnder(paths, parent, name);
    }
    // The one place where a build creates objects. It must run for a parent before its children,
    // since their paths are made from the parent's entry in both maps.
    engine::RectTransform& Rect(engine::Transform& parent, const std::string& name, const Placement& place) {
        engine::GameObject& object = parent.gameObject().engine().CreateObject(name, &parent);
        engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
        place.Apply(rect);
        const std::string path = PathUnder(parent, name);
        paths[&object.transform()] = path;
        view.objects_.emplace_back(path, &object);
        // Parts a kind adds keep their own names; an element's own object goes by its name as written too.
        const bool own = !rawName.empty() && Substitute(rawName, subs) == name;
        const std::string raw = PathUnder(rawPaths, parent, own ? rawName : name);
        rawPaths[&object.transform()] = raw;
        // A second entry is added when the names differ, so code can ask for "Arena {level} Play
        // Button" as well as "Arena 3 Play Button".
        if (raw != path) view.objects_.emplace_back(raw, &object);
        return rect;
    }
    // The caller has to decide about the pointer: decorative parts pass false so that presses
    // reach the image that carries the control.
    engine::Image& Image(engine::Transform& parent, const std::string& name, const Vec4& colour, const Placement& place,
                         bool raycast) {
        engine::Image& image = Rect(parent, name, place).gameObject().AddComponent<engine::Image>();
        image.SetColor(colour);
        image.SetRaycastTarget(raycast);
        return image;
    }
    engine::Text& Text(engine::Transform& parent, const std::string& name, std::string_view text, float size, bool bold,
                       const Vec4& colour, const Placement& place, engine::TextAnchor align) {
        engine::Text& label = Rect(parent, name, place).gameObject().AddComponent<engine::Text>();
        label.SetText(text);
        label.SetFontSize(size);
        const engine::Font::Style style = bold ? engine::Font::Style::Bold : engine::Font::Style::Regular;
        label.SetFontStyle(style);
        // A theme may name faces of its own; the game's own faces are the texts' default already.
        if (engine::Font* face = theme.FontOf(style); face && face != engine::Font::Default(style)) label.SetFont(face);
        label.SetAlignment(align);
        label.SetColor(colour);
        // Labels sit on buttons, bars and cards: the presses are meant for those.
        label.SetRaycastTarget(false);
        return label;
    }

    // A name that starts with "{" is filled in from the substitutions; others go straight to the
    // theme, which throws for an unknown one. The reference's alpha and shade still apply to a
    // substituted name, but not to the white fallback.
    Vec4 Resolve(const ColourRef& ref) const {
        if (ref.name.empty() || ref.name.front() != '{') return theme.Colour(ref);
        ColourRef given = ref;
        given.name = Substitute(ref.name, subs);
        if (theme.HasColour(given.name)) return theme.Colour(given);
        // The code gives these names from the theme's palettes; a layout that asks for one the code does not
        // give is drawn, plainly, rather than stopping the scene.
        engine::LogError(view.file_ + ": the colour " + ref.name + " of " + rawName + " was not given; drawn white");
        given.name.clear();
        return WHITE;
    }
    Vec4 Main(const LayoutElement& e, const Vec4& fallback) const { return e.colour ? Resolve(*e.colour) : fallback; }
    // The fallback is an argument and therefore evaluated before the lookup. When it is a
    // StyleColour call, the style must give that key even if the element overrides it.
    Vec4 Extra(const LayoutElement& e, std::string_view key, const Vec4& fallback) const {
        auto it = e.colours.find(key);
        return it == e.colours.end() ? fallback : Resolve(it->second);
    }
    // An element without a text counts as one with an empty text.
    std::string TextOf(const LayoutElement& e) const { return Substitute(e.text.value_or(""), subs); }

    // A button of style: its darker base (when base), the tinted image and, when label is given, its label.
    engine::Button& Button(engine::Transform& parent, const std::string& name, const std::string& style,
                           const Placement& place, const Vec4& colour, const std::optional<std::string>& label,
                           const LayoutElement* e, bool base, const std::optional<Vec2>& baseAt, bool raycast) {
        // The base is a sibling created before the face, not its child. With a height of 100 and a
        // depth of 0.08 it sits 8 units lower; baseAt replaces that position, but depth is read in
        // either case, so the style must give it whenever base is set.
        if (base) {
            const float depth = place.size.y * theme.Number(style, "depth");
            Placement under = place;
            under.at = baseAt.value_or(place.at + Vec2(0.0f, -depth));
            Image(parent, name + " Base", Shade(colour, theme.Number(style, "baseShade")), under, false);
        }
        engine::Image& background = Image(parent, name, colour, place, raycast);
        // A round or shaped face: the picture tinted by the button's colour.
        if (e && !e->icon.empty()) background.SetTexture(kit.art().Find(e->icon));
        engine::Button& button = background.gameObject().AddComponent<engine::Button>();
        button.SetTargetGraphic(&background);
        // Starts from the tints the button already has, so a style needs to list just those it
        // changes.
        engine::ColorBlock tints = button.colors();
        tints.normalColor = theme.Tint(style, "normal", tints.normalColor);
        tints.highlightedColor = theme.Tint(style, "highlighted", tints.highlightedColor);
        tints.selectedColor = theme.Tint(style, "selected", tints.selectedColor);
        tints.pressedColor = theme.Tint(style, "pressed", tints.pressedColor);
        tints.disabledColor = theme.Tint(style, "disabled", tints.disabledColor);
        button.SetColors(tints);
        // A resting tint other than white shows from the first frame.
        if (theme.Has(style, "normal")) button.UpdateTint();
        if (label) {
            // The label's size is a share of the button's height, capped by labelMax when that is
            // above zero, and a font size of the element overrides both. A height of 100 with
            // share 0.4 gives 40, a labelMax of 36 lowers it to 36, and a fontSize of 50 is then
            // taken as it is, past the cap.
            const float share = theme.Number(style, "labelShare");
            const float most = theme.Number(style, "labelMax", 0.0f);
            float size = place.size.y * share;
            if (most > 0.0f) size = std::min(size, most);
            if (e && e->fontSize > 0.0f) size = e->fontSize;
            const Vec4 ink = e ? Extra(*e, "textColour", theme.StyleColour(style, "labelColour"))
                               : theme.StyleColour(style, "labelColour");
            // The label's box is centred on the face and as large as the button unless the element
            // gives textSize or textAt.
            const Placement box = Placement::Centred(e && e->textSize ? *e->textSize : place.size,
                                                     e && e->textAt ? *e->textAt : Vec2(0.0f));
            Text(background.transform(), "Label", *label, size, e ? e->bold.value_or(true) : true, ink, box,
                 e ? Alignment(e->align) : engine::TextAnchor::MiddleCenter);
        }
        return button;
    }

    // Scales the three colour channels and keeps alpha: 0.5 times 0.6 gives 0.3, while 0.8 times
    // 1.5 would give 1.2 and is held at 1.
    static Vec4 Shade(const Vec4& c, float f) {
        auto k = [f](float v) { return v * f > 1.0f ? 1.0f : v * f; };
        return {k(c.r), k(c.g), k(c.b), c.a};
    }

    // Builds e under parent with its pivot at at; returns the object its children go under.
    engine::GameObject& Element(const LayoutElement& e, engine::Transform& parent, const Vec2& at) {
        const std::string name = Substitute(e.name, subs);
        // Has to be set before the first object of this element is made. Building children
        // overwrites it, so all parts of a kind are created before the loop over the children
        // starts.
        rawName = e.name;
        const Placement place = Placement::Of(e, at);
        const std::string& style = e.style;
        const std::string& k = e.kind;
        // The object the element is known by: it is returned, receives the children and is
        // switched off when the element starts inactive.
        engine::GameObject* self = nullptr;
        engine::Transform* childParent = nullptr;
        // Set for a pager alone, whose pages go into the scrolled row while its other children go
        // under the viewport and stay put.
        engine::Transform* pageRow = nullptr;

        if (k == "rect" || k == "page") {
            self = &Rect(parent, name, place).gameObject();
        } else if (k == "image") {
            self = &Image(parent, name, Main(e, WHITE), place, e.raycast.value_or(true)).gameObject();
        } else if (k == "icon" || k == "star") {
            engine::Image& icon = Image(parent, name, Main(e, WHITE), place, e.raycast.value_or(false));
            icon.SetTexture(kit.art().Find(e.icon));
            self = &icon.gameObject();
        } else if (k == "text") {
            // Without a text style the role "body" applies. A positive fontSize and a given bold
            // each override the role separately, so an element can change one and keep the other.
            const Theme::TextRole& role = theme.Text(e.textStyle.empty() ? "body" : e.textStyle);
            engine::Text& text =
                Text(parent, name, TextOf(e), e.fontSize > 0.0f ? e.fontSize : role.size, e.bold.value_or(role.bold),
                     Main(e, theme.Colour("text")), place, Alignment(e.align));
            // Text() has already turned the pointer off, so the flag is touched only when the
            // layout states it.
            if (e.raycast) text.SetRaycastTarget(*e.raycast);
            if (e.wrap) text.SetWrap(true);
            self = &text.gameObject();
        } else if (k == "button") {
            std::optional<std::string> label;
            // Without a text no label object is made at all, whereas an empty text still makes
            // one.
            if (e.text) label = TextOf(e);
            self = &Button(parent, name, style, place, Main(e, WHITE), label, &e, e.base.value_or(false), std::nullopt,
                           e.raycast.value_or(true))
                        .gameObject();
        } else if (k == "bar") {
            // The track takes the element's placement and the fill covers it completely; how much
            // of the bar shows is set by the fill amount, not by the fill's width.
            engine::Image& track =
                Image(parent, name + " Track", Extra(e, "trackColour", theme.Colour("track")), place, false);
            engine::Image& fill = Image(track.transform(), name, Main(e, WHITE), Placement::Stretched(), false);
            fill.SetType(engine::Image::Type::Filled);
            fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
            fill.SetFillOrigin(engine::Image::FillOrigin::Left);
            if (!style.empty() && theme.Has(style, "startFill")) fill.SetFillAmount(theme.Number(style, "startFill"));
            // The bar is found by its own name beside its track, as the layout names it.
            const std::string path = PathUnder(parent, name);
            const std::string raw = PathUnder(rawPaths, parent, e.name);
            // Replaces the path Rect recorded, which for a bar "Health" was "Health Track/Health",
            // so that children of the bar get paths under "Health". The longer path stays in the
            // view as a second way to the same object.
            paths[&fill.transform()] = path;
            rawPaths[&fill.transform()] = raw;
            view.objects_.emplace_back(path, &fill.gameObject());
            if (raw != path) view.objects_.emplace_back(raw, &fill.gameObject());
            self = &fill.gameObject();
        } else if (k == "slider") {
            const Vec2 size = place.size;
            // The whole rectangle takes the pointer; the visible track is a thinner strip through its middle.
            engine::Image& hit = Image(parent, name, CLEAR, place, true);
            // The strip's height is a share of the element's: 60 units with a trackShare of 0.2
            // give a track 12 high across the full width.
            engine::Image& track =
                Image(hit.transform(), "Track", Extra(e, "trackColour", theme.Colour("track")),
                      Placement::Centred({size.x, size.y * theme.Number(style, "trackShare")}), false);
            // Starts with zero width at the track's left edge and spans its height; it is then
            // given to the slider as its fill rectangle.
            engine::Image& fill =
                Image(track.transform(), "Fill", Main(e, WHITE),
                      {Vec2(0.0f), Vec2(0.0f, 1.0f), Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(0.0f)}, false);
            // The handle is a square sized from the height alone, so a wider slider keeps the same
            // knob.
            const float knob = size.y * theme.Number(style, "handleShare");
            engine::Image& handle =
                Image(hit.transform(), "Handle", Extra(e, "handleColour", WHITE),
                      {Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(knob), Vec2(0.0f)}, false);
            engine::Slider& slider = hit.gameObject().AddComponent<engine::Slider>();
            // State tints go to the handle, since the image on the slider's own object is
            // invisible.
            slider.SetTargetGraphic(&handle);
            slider.SetMinValue(e.min);
            slider.SetMaxValue(e.max);
            slider.SetFillRect(fill.rectTransform());
            slider.SetHandleRect(handle.rectTransform());
            slider.SetKeyStep(theme.Number(style, "keyStep"));
            self = &hit.gameObject();
        } else if (k == "toggle") {
            // The row's size comes from its parts, not from the element's size. A box of 40, a gap
            // of 10 and a label of 200 make it 250 wide: the box is centred at -125 + 20 = -105,
            // the label at 20 + 5 = 25, and the label's left edge at -75 lies 10 past the box's
            // right edge at -85.
            const float box = theme.Number(style, "box");
            const float gap = theme.Number(style, "gap");
            const float labelWidth = e.labelWidth > 0.0f ? e.labelWidth : theme.Number(style, "labelWidth");
            const float width = box + gap + labelWidth;
            Placement rowPlace = place;
            rowPlace.size = {width, box + theme.Number(style, "rowPad")};
            // The row is the toggle, so a tap on the label flips it too.
            engine::Image& row = Image(parent, name, CLEAR, rowPlace, true);
            engine::Image& frame = Image(row.transform(), "Box", Main(e, WHITE),
                                         Placement::Centred(Vec2(box), {-width * 0.5f + box * 0.5f, 0.0f}), false);
            engine::Image& check = Image(frame.transform(), "Check", Extra(e, "checkColour", WHITE),
                                         Placement::Centred(Vec2(box * theme.Number(style, "checkShare"))), false);
            Text(row.transform(), "Label", TextOf(e), theme.Number(style, "labelSize"), e.bold.value_or(false),
                 Extra(e, "textColour", theme.StyleColour(style, "labelColour")),
                 Placement::Centred({labelWidth, box}, {box * 0.5f + gap * 0.5f, 0.0f}),
                 engine::TextAnchor::MiddleLeft);
            engine::Toggle& toggle = row.gameObject().AddComponent<engine::Toggle>();
            // The tints act on the visible box, because the row itself is transparent; the check
            // is the graphic that shows the state.
            toggle.SetTargetGraphic(&frame);
            toggle.SetGraphic(&check);
            self = &row.gameObject();
        } else if (k == "pager") {
            // An invisible image gives the viewport its pointer area for drags between the pages' buttons.
            engine::Image& viewport = Image(parent, name, CLEAR, place, true);
            viewport.gameObject().AddComponent<engine::RectMask>();
            // The row is as wide as the pages of the layout together, and one page wide when there
            // are none, so that a pager to be filled by AddPages starts with a usable row.
            int pages = 0;
            for (const LayoutElement& c : e.children) pages += c.kind == "page" ? 1 : 0;
            // Anchor and pivot are at the left middle, so page offsets count from the row's left
            // edge: 0, one width, two widths.
            engine::RectTransform& row = Rect(viewport.transform(), "Content",
                                              {Vec2(0.0f, 0.5f),
                                               Vec2(0.0f, 0.5f),
                                               Vec2(0.0f, 0.5f),
                                               {place.size.x * static_cast<float>(std::max(pages, 1)), place.size.y},
                                               Vec2(0.0f)});
            engine::ScrollRect& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
            scroll.SetContent(&row);
            scroll.SetHorizontal(true);
            scroll.SetVertical(false);
            self = &viewport.gameObject();
            pageRow = &row.transform();
        } else if (k == "card") {
            // The shadow is a sibling made before the card, at the same size and moved by the
            // style's offset. As it is not a child of the card, it has a path of its own ending in
            // " Shadow".
            Image(parent, name + " Shadow", theme.StyleColour(style, "shadowColour"),
                  place.Moved(theme.Pair(style, "shadowOffset")), false);
            // Cards take presses so that a tap on a card's empty part does not reach what lies behind it.
            engine::Image& card = Image(parent, name, Extra(e, "bodyColour", theme.StyleColour(style, "bodyColour")),
                                        place, e.raycast.value_or(true));
            const float stripe = theme.Number(style, "stripeHeight");
            // Hangs from the middle of the card's top edge and reaches down by the stripe's
            // height; the element's main colour goes here, not on the body.
            Image(card.transform(), "Stripe", Main(e, WHITE),
                  {Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), {place.size.x, stripe}, Vec2(0.0f)}, false);
            self = &card.gameObject();
        } else if (k == "shade" || k == "backdrop") {
            // Both kinds fill their parent and ignore the element's placement. They differ in the
            // default colour: a shade takes it from its style, a backdrop is white and reads no
            // style.
            const Vec4 fill = k == "shade" ? Main(e, theme.StyleColour(style, "fillColour")) : Main(e, WHITE);
            // Takes the pointer with no receiver: a press on it reaches nothing behind.
            self = &Image(parent, name, fill, Placement::Stretched(), e.raycast.value_or(true)).gameObject();
        } else if (k == "box") {
            const float edge = theme.Number(style, "edgeWidth");
            Placement outer = place;
            // The edge width is added once to each dimension, so with a centred pivot a value of 4
            // shows 2 units on every side.
            outer.size += Vec2(edge);
            Image(parent, name + " Edge", theme.StyleColour(style, "edgeColour"), outer, false);
            self =
                &Image(parent, name, Main(e, theme.StyleColour(style, "fillColour")), place, e.raycast.value_or(false))
                     .gameObject();
        } else if (k == "header") {
            // A header ignores the element's placement: it spans the top of its parent at the
            // height its style gives. The element supplies the title's text and the accent's
            // colour.
            const float height = theme.Number(style, "height");
            engine::Image& bar = Image(parent, name, theme.StyleColour(style, "barColour"),
                                       {Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(0.5f, 1.0f), {0.0f, height}, Vec2(0.0f)},
                                       e.raycast.value_or(true));
            const float line = theme.Number(style, "accentHeight");
            Image(bar.transform(), "Accent", Main(e, WHITE),
                  {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f), {0.0f, line}, Vec2(0.0f)}, false);
            Text(bar.transform(), "Title", TextOf(e), theme.Number(style, "titleSize"), true,
                 theme.StyleColour(style, "titleColour"),
                 Placement::Centred(theme.Pair(style, "titleBox"), theme.Pair(style, "titleAt")),
                 engine::TextAnchor::MiddleCenter);
            const std::string& back = theme.String(style, "backStyle");
            // A stand-alone element that carries just the font size to Button; its text colour is
            // not set, so the label's ink comes from the button style.
            LayoutElement label;
            label.fontSize = theme.Number(style, "backFontSize");
            const Placement at{Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.5f), theme.Pair(style, "backSize"),
                               theme.Pair(style, "backAt")};
            // Two styles meet here: the header's gives size, position, colour and label, while the
            // button style named by backStyle gives the tints and the label's ink. The press is
            // handled by whoever finds "Back Button" in the view.
            Button(bar.transform(), "Back Button", back, at, theme.StyleColour(style, "backColour"),
                   theme.String(style, "backLabel"), &label, e.base.value_or(false), theme.Pair(style, "backBaseAt"),
                   true);
            self = &bar.gameObject();
        } else if (k == "lock") {
            engine::Image& cover = Image(parent, name, Main(e, theme.StyleColour(style, "fillColour")),
                                         Placement::Stretched(), e.raycast.value_or(true));
            const float padlock = e.iconSize;
            const std::string caption = TextOf(e);
            // The padlock is raised to make room for a caption and stays centred without one. With
            // an iconSize of 100 and a lift of 0.3 it moves up by 30.
            const float lift = caption.empty() ? 0.0f : padlock * theme.Number(style, "lift");
            const Vec4 dim = theme.StyleColour(style, "iconColour");
            Image(cover.transform(), "Padlock", dim, Placement::Centred(Vec2(padlock), {0.0f, lift}), false)
                .SetTexture(kit.art().padlock);
            // The caption's size, height and drop follow the padlock's size, but its width is in
            // plain units and its font never goes below captionMin: a padlock of 100 with share
            // 0.2 asks for 20, and a captionMin of 24 makes it 24.
            if (!caption.empty())
                Text(cover.transform(), "Caption", caption,
                     std::max(theme.Number(style, "captionMin"), padlock * theme.Number(style, "captionShare")),
                     e.bold.value_or(false), dim,
                     Placement::Centred(
                         {theme.Number(style, "captionWidth"), padlock * theme.Number(style, "captionHeight")},
                         {0.0f, -padlock * theme.Number(style, "captionDrop")}),
                     engine::TextAnchor::MiddleCenter);
            self = &cover.gameObject();
        } else if (k == "notice") {
            engine::Image& banner = Image(parent, name, Main(e, WHITE), place, e.raycast.value_or(false));
            // An explicit font size wins; otherwise the size is a share of the banner's height up
            // to textMax. A height of 120 with share 0.5 gives 60, which a textMax of 48 cuts to
            // 48.
            const float size = e.fontSize > 0.0f ? e.fontSize
                                                 : std::min(place.size.y * theme.Number(style, "textShare"),
                                                            theme.Number(style, "textMax"));
            Text(banner.transform(), "Text", TextOf(e), size, e.bold.value_or(true),
                 Extra(e, "textColour", theme.StyleColour(style, "textColour")), Placement::Centred(place.size),
                 engine::TextAnchor::MiddleCenter);
            self = &banner.gameObject();
        }
        if (!childParent) childParent = &self->transform();
        int page = 0;
        for (const LayoutElement& c : e.children) {
            if (pageRow && c.kind == "page") {
                const Vec2 size = place.size;
                // The layout's element is shared and constant, so a copy is changed. Whatever
                // placement the page states is replaced by the pager's size and a slot in the row:
                // in a pager 800 wide the pages start at 0, 800 and 1600. The counter advances for
                // pages alone, so other children between them leave no gap.
                LayoutElement sized = c;
                sized.anchor = Vec2(0.0f, 0.5f);
                sized.anchorMin.reset();
                sized.anchorMax.reset();
                sized.pivot = Vec2(0.0f, 0.5f);
                sized.stretch = false;
                sized.size = size;
                Element(sized, *pageRow, {size.x * static_cast<float>(page++), 0.0f});
            } else {
                Element(c, *childParent, c.at);
            }
        }
        // Comes after the children, so an element that starts hidden is still built in full and
        // can be found in the view.
        if (!e.active.value_or(UiKinds::ActiveByDefault(k))) self->SetActive(false);
        return *self;
    }
};

UiKit::UiKit(const Theme& theme, const Layouts& layouts, UiArt art) : theme_(theme), layouts_(layouts), art_(art) {}

engine::Vec4 UiKit::Colour(std::string_view name) const { return theme_.Colour(name); }

// Builds all top elements of a layout with one Builder, so that they share the view. The first one
// becomes the root; the others are reached by their paths. Layouts without elements give a view
// whose root() throws.
LayoutView UiKit::Build(std::string_view file, engine::Transform& parent, const UiSubstitutions& subs) const {
    const Layout& layout = layouts_.Get(file);
    LayoutView view(*this, layout);
    // Writes into view by reference, so the view has to be made first and outlive the builder.
    Builder build{*this, theme_, subs, view, {}, {}, {}};
    for (const LayoutElement& e : layout.elements) {
        engine::GameObject& object = build.Element(e, parent, e.at);
        if (!view.root_) view.root_ = &object;
    }
    return view;
}

// Builds a single element and its children at the given position instead of the element's own. The
// result is a new view with paths starting at that element, so copies of one template do not clash
// in a search.
LayoutView UiKit::BuildElement(const Layout& layout, const LayoutElement& element, engine::Transform& parent,
                               const UiSubstitutions& subs, const engine::Vec2& at) const {
    LayoutView view(*this, layout);
    Builder build{*this, theme_, subs, view, {}, {}, {}};
    view.root_ = &build.Element(element, parent, at);
    return view;
}

// The canvas scales from the reference resolution with the screen's size; a match of 0.5 weighs
// width and height equally.
engine::Canvas& UiKit::MakeCanvas(engine::Engine& world, std::string name, int sortingOrder) {
    engine::GameObject& object = world.CreateObject(std::move(name));
    object.AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(REFERENCE);
    canvas.SetScaleWithScreenSize(true);
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

// Adds count empty pages to a pager for code to fill, named from 1: the prefix "Levels" gives
// "Levels 1", "Levels 2". The result is in page order, and empty when the pager has no content row
// or count is not positive.
std::vector<engine::Transform*> UiKit::AddPages(engine::ScrollRect& pager, int count, std::string_view prefix) {
    std::vector<engine::Transform*> pages;
    engine::RectTransform* row = pager.content();
    const engine::Vec2 size = pager.viewport()->size();
    if (!row) return pages;
    // The row is resized before the pages go in: three pages in a viewport 800 wide make it 2400.
    // At least one width is kept, as when the layout itself has no pages.
    row->SetSizeDelta({size.x * static_cast<float>(std::max(count, 1)), size.y});
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = pager.gameObject().engine().CreateObject(
            std::string(prefix) + " " + std::to_string(i + 1), &row->transform());
        engine::RectTransform& page = object.AddComponent<engine::RectTransform>();
        // The same left-middle anchoring as for pages from a layout, so page i starts i widths
        // from the row's left edge.
        page.Set(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), size, {size.x * static_cast<float>(i), 0.0f});
        pages.push_back(&object.transform());
    }
    return pages;
}

// Keeps pointers to the kit and the layout for later Make calls, so both must outlive the view.
LayoutView::LayoutView(const UiKit& kit, const Layout& layout) : kit_(&kit), layout_(&layout), file_(layout.file) {}

// Finds an element by its full path or by the end of it from a "/" on: "Title" matches
// "Card/Title" but not "Card/Subtitle". No match gives null; several different objects throw
// std::logic_error, since picking one would hide a mistake in the path.
engine::GameObject* LayoutView::Find(std::string_view path) const {
    std::vector<engine::GameObject*> found;
    for (const auto& [p, object] : objects_) {
        const bool match =
            p == path || (p.size() > path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
                          p[p.size() - path.size() - 1] == '/');
        // One object can have several entries, such as its name before and after substitution or a
        // bar's two paths, and must count once.
        if (match && std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
    }
    const std::size_t count = found.size();
    if (count > 1)
        throw std::logic_error(file_ + ": " + std::to_string(count) + " elements match \"" + std::string(path) +
                               "\"; give its path");
    return count ? found[0] : nullptr;
}

// For elements the caller cannot do without: where Find gives null this throws std::out_of_range.
// An ambiguous path throws from Find as before.
engine::GameObject& LayoutView::Object(std::string_view path) const {
    if (engine::GameObject* o = Find(path)) return *o;
    throw std::out_of_range(file_ + ": no element \"" + std::string(path) + "\" was built");
}

engine::GameObject& LayoutView::root() const {
    if (!root_) throw std::out_of_range(file_ + ": the layout built nothing");
    return *root_;
}

// Builds one copy of a template and returns its own view; this view does not learn of the new
// objects, so the caller keeps the result.
LayoutView LayoutView::Make(std::string_view templ, engine::Transform& parent, const UiSubstitutions& subs, int index,
                            int count) const {
    auto it = layout_->templates.find(templ);
    if (it == layout_->templates.end()) throw std::out_of_range(file_ + ": no template \"" + std::string(templ) + "\"");
    const LayoutElement& e = it->second;
    engine::Vec2 at = e.at;
    // A listed place for the index wins over spacing. Otherwise spacing sets the copies out evenly
    // around the template's position: with a spacing of 200 and a count of 3 the offsets are -200,
    // 0 and 200, with a count of 2 they are -100 and 100. With neither, the copy stays at the
    // template's own position.
    if (index >= 0 && static_cast<std::size_t>(index) < e.places.size())
        at = e.places[static_cast<std::size_t>(index)];
    else if (e.spacing)
        at += *e.spacing * (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f);
    return kit_->BuildElement(*layout_, e, parent, subs, at);
}

} // namespace content
