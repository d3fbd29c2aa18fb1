/*
 * Checks that faulty interface data is refused with a message a designer can act on, naming the
 * file, the entry and the fault. Three parameterised suites each feed one kind of input: layout
 * text to the parser, an edited copy of the theme to the whole loader, and a binding to the game's
 * own layouts. All of them run through one helper that turns the exception into its text, so a
 * case is just an input and the expected words. A last test checks the opposite, that the menu's
 * real bindings hold.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "content/menu/MainMenu.h"
#include "content/ui/Layouts.h"
#include "content/ui/Theme.h"
#include "content/ui/UiContent.h"
#include "engine/core/Paths.h"
#include "tests/content/ui/DataCopy.h"

namespace {

using content::Layouts;
using content::Theme;
using content::UiBinding;
using content::UiNeed;

// Layouts are parsed against a theme, since the colour names in them are looked up there: "cyan"
// passes and "cyann" is refused. The layout cases use the game's real theme for this.
const Theme& GameTheme() {
    // Loaded on the first call and kept for later ones in the same process. If loading throws, the
    // variable stays uninitialised and the next call tries again.
    static const Theme theme =
        Theme::FromFile(engine::Paths::GameDataDir() / "ui" / "theme.json", engine::Paths::GameDataDir() / "fonts");
    return theme;
}

// The message a refusal gives, or "accepted".
template <class F> std::string Refusal(F read) {
    // Only std::runtime_error counts as a refusal; an exception of another kind passes through and
    // fails the test. When nothing is thrown, the result "accepted" matches none of the expected
    // messages, so the case fails and shows that word.
    try {
        read();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "accepted";
}

// One faulty layout. The name becomes the end of the test's name, so it may hold only letters and
// digits and must be unique within the suite.
struct LayoutCase {
    const char* name;
    const char* text;
    const char* message;
};

class LayoutRefusal : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

// A layout a designer got wrong is refused with the file and the element named, before anything is built.
TEST_P(LayoutRefusal, NamesTheFileTheElementAndTheFault) {
    const LayoutCase& c = GetParam();
    // The file name is only a label for the messages: the layout comes from the text, and no
    // bad.json is read.
    const std::string message = Refusal([&] { Layouts::Parse(c.text, "bad.json", GameTheme()); });
    // A substring is enough, so the parser may add detail after the expected words, such as where
    // the JSON broke off.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
}

// Each row aims at a single fault. The button rows about a text colour or a style carry a valid
// colour, because a button without one is a fault of its own. An element without a usable name is
// called by its position, counted from 1, so the first one in the list is "element 1".
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutRefusal,
    ::testing::Values(
        LayoutCase{"NotJson", R"({"elements": [)", "bad.json: not valid JSON"},
        LayoutCase{"NoElements", R"({"templates": {}})", "bad.json: has no \"elements\""},
        LayoutCase{"UnknownSection", R"({"elements": [], "extras": 1})", "bad.json: unknown section \"extras\""},
        LayoutCase{"UnknownKind", R"({"elements": [{"kind": "knob", "name": "A"}]})",
                   "bad.json: element \"A\": unknown kind \"knob\""},
        LayoutCase{"NoName", R"({"elements": [{"kind": "rect"}]})", "bad.json: element 1 has no \"name\""},
        LayoutCase{"AChildWithoutAKind",
                   R"({"elements": [{"kind": "rect", "name": "A", "children": [{"name": "B"}]}]})",
                   "bad.json: element \"A\", child 1 has no \"kind\""},
        LayoutCase{"AColourLiteral", R"({"elements": [{"kind": "image", "name": "A", "colour": [1, 0, 0, 1]}]})",
                   "bad.json: element \"A\": \"colour\" must name a colour of the theme"},
        LayoutCase{"AnUnknownColour", R"({"elements": [{"kind": "image", "name": "A", "colour": "cyann"}]})",
                   "bad.json: element \"A\": unknown colour \"cyann\""},
        LayoutCase{"AnUnknownTextColour",
                   R"({"elements": [{"kind": "button", "name": "A", "colour": "cyan", "textColour": "inky"}]})",
                   "bad.json: element \"A\": unknown colour \"inky\" in \"textColour\""},
        LayoutCase{"AMisspeltField", R"({"elements": [{"kind": "image", "name": "A", "colur": "cyan"}]})",
                   "bad.json: element \"A\": unknown field \"colur\""},
        LayoutCase{"AnUnknownStyle",
                   R"({"elements": [{"kind": "button", "name": "A", "colour": "cyan", "style": "fancy"}]})",
                   "bad.json: element \"A\": unknown style \"fancy\""},
        LayoutCase{"AStyleOfAnotherKind",
                   R"({"elements": [{"kind": "button", "name": "A", "colour": "cyan", "style": "card"}]})",
                   "bad.json: element \"A\": style \"card\" is for elements of kind \"card\""},
        LayoutCase{"AnUnknownIcon", R"({"elements": [{"kind": "icon", "name": "A", "icon": "heart"}]})",
                   "bad.json: element \"A\": unknown icon \"heart\""},
        LayoutCase{"AnUnknownTextStyle", R"({"elements": [{"kind": "text", "name": "A", "textStyle": "huge"}]})",
                   "bad.json: element \"A\": unknown text style \"huge\""},
        LayoutCase{"AnUnknownAlignment", R"({"elements": [{"kind": "text", "name": "A", "align": "left"}]})",
                   "bad.json: element \"A\": unknown alignment \"left\""},
        LayoutCase{"ASizeThatIsNoPair", R"({"elements": [{"kind": "rect", "name": "A", "size": [10]}]})",
                   "bad.json: element \"A\": \"size\" must be a list of 2 numbers"},
        LayoutCase{"AButtonWithoutItsColour", R"({"elements": [{"kind": "button", "name": "A"}]})",
                   "bad.json: element \"A\": a button needs a \"colour\""},
        LayoutCase{"APageOutsideAPager", R"({"elements": [{"kind": "page", "name": "A"}]})",
                   "bad.json: element \"A\": a page must be a child of a pager"},
        LayoutCase{"ANameWithASlash", R"({"elements": [{"kind": "rect", "name": "A/B"}]})",
                   "bad.json: element 1: a name may not hold '/'"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// One fault, written as a change to the parsed theme, so that everything the edit leaves alone
// stays valid. The name follows the same rule as in the layout cases.
struct ThemeCase {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* message;
};

class ThemeRefusal : public ::testing::TestWithParam<ThemeCase> {};

} // namespace

// The theme is the game's own, edited once: each fault a designer could make in it is refused with its entry.
TEST_P(ThemeRefusal, NamesTheEntryAndTheFault) {
    const ThemeCase& c = GetParam();
    // A fresh copy for each case, removed when the test ends, so one case's edit cannot reach
    // another case or the game's own data.
    ui_test::DataCopy data;
    data.Edit("ui/theme.json", c.edit);
    // Loads the whole interface and not the theme alone, because a fault in the theme may come to
    // light only in a layout: dropping the colour "google" is reported against home.json.
    const std::string message = Refusal([&] { content::UiContent::Load(data.path()); });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
}

// Some faults are reported where a name is used and not where it went missing: without the style
// "menu-button", the message points at the header whose "backStyle" refers to it. The palette row
// replaces the third entry, as the index starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Theme, ThemeRefusal,
    ::testing::Values(
        ThemeCase{"AColourPartAboveOne",
                  [](nlohmann::json& t) {
                      // Only the second part is wrong; 0.1, 0.9 and 1.0 lie within the allowed
                      // range, whose ends are included.
                      t["colours"]["cyan"] = {0.1, 2.0, 0.9, 1.0};
                  },
                  "theme.json: colours.cyan must have every part in [0, 1]"},
        ThemeCase{"AStyleWithoutAMeasureItsKindNeeds",
                  [](nlohmann::json& t) { t["widgets"]["card"].erase("stripeHeight"); },
                  "theme.json: widgets.card: has no \"stripeHeight\""},
        ThemeCase{"AStyleColourTheThemeLacks",
                  [](nlohmann::json& t) { t["widgets"]["card"]["shadowColour"] = "smoke"; },
                  "theme.json: widgets.card: \"shadowColour\" names an unknown colour \"smoke\""},
        ThemeCase{"AFontOutsideTheFontsFolder", [](nlohmann::json& t) { t["fonts"]["bold"] = "../../etc/passwd"; },
                  "theme.json: fonts.bold must be a plain file name in the fonts folder"},
        ThemeCase{"AFontThatIsMissing", [](nlohmann::json& t) { t["fonts"]["regular"] = "Missing.ttf"; },
                  "theme.json: fonts.regular: no font file \"Missing.ttf\""},
        ThemeCase{"APaletteOfAnUnknownColour", [](nlohmann::json& t) { t["palettes"]["levels"][2] = "mauve"; },
                  "theme.json: palettes.levels names an unknown colour \"mauve\""},
        ThemeCase{"AHeaderWhoseBackButtonStyleIsGone", [](nlohmann::json& t) { t["widgets"].erase("menu-button"); },
                  "theme.json: widgets.header: \"backStyle\" must name a button style"},
        ThemeCase{"ALayoutUsingAColourTheThemeDropped", [](nlohmann::json& t) { t["colours"].erase("google"); },
                  "home.json: element \"Home Screen/Home Buttons/Google Card/Title\": unknown colour \"google\""}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The binding lists the layout file, the template, the element and the kind needed. An empty
// template means the layout's own elements, and an empty element asks for the template itself.
struct BindingCase {
    const char* name;
    UiBinding binding;
    const char* message;
};

class BindingRefusal : public ::testing::TestWithParam<BindingCase> {};

} // namespace

// The code's bindings are checked against the game's own layouts: what a binding lacks is named.
TEST_P(BindingRefusal, NamesTheLayoutAndTheElement) {
    const BindingCase& c = GetParam();
    const content::UiContent ui = content::UiContent::Load(engine::Paths::GameDataDir());
    // Passes a pointer and a count of 1, a view of this single binding, so that no other binding
    // can cause the refusal.
    const std::string message = Refusal([&] { ui.layouts.Require({&c.binding, 1}); });
    // Compared in full, unlike in the other two suites, so any change to the wording must be made
    // in the rows below too.
    EXPECT_EQ(message, c.message);
}

// These rows depend on the shipped layouts. The one for "Title" expects exactly 3 matches in
// home.json, so adding or removing an element of that name there changes the message. "Tagline"
// must exist without being a button; if it were gone, the refusal would be the one for a missing
// element.
INSTANTIATE_TEST_SUITE_P(
    Bindings, BindingRefusal,
    ::testing::Values(
        BindingCase{"AMissingElement",
                    {"home.json", "", "Exit Button", UiNeed::Button},
                    "home.json: no element \"Exit Button\" (a button), which the game binds to"},
        BindingCase{"AMissingLayout",
                    {"shop.json", "", "Buy Button", UiNeed::Button},
                    "shop.json: the layout is missing (the game builds a screen from it)"},
        BindingCase{"AMissingTemplate",
                    {"classic.json", "Medal", "", UiNeed::Object},
                    "classic.json: no template \"Medal\", which the game makes"},
        BindingCase{"AMissingPartOfATemplate",
                    {"classic.json", "Stage Button", "Platinum Star", UiNeed::Object},
                    "classic.json: no element \"Platinum Star\" in template \"Stage Button\" (an element), which the "
                    "game binds to"},
        BindingCase{"ANameHeldTwice",
                    {"home.json", "", "Title", UiNeed::Text},
                    "home.json: 3 elements match \"Title\"; the game binds to one (give its path)"},
        BindingCase{"AnElementOfTheWrongKind",
                    {"home.json", "", "Tagline", UiNeed::Button},
                    "home.json: element \"Tagline\" must be a button"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every binding of the menu's code holds for the game's own layouts, and a name held twice is bound by its path.
TEST(Bindings, TheGamesOwnLayoutsHaveEveryElementTheirScreensBind) {
    const content::UiContent ui = content::UiContent::Load(engine::Paths::GameDataDir());
    EXPECT_NO_THROW(ui.layouts.Require(content::MainMenu::Bindings()));
    // The end of a path is enough to single out an element: this matches "Home Screen/Home
    // Buttons/Google Card/Title", while "Title" alone is refused as ambiguous in the cases above.
    const UiBinding byPath{"home.json", "", "Google Card/Title", UiNeed::Text};
    EXPECT_NO_THROW(ui.layouts.Require({&byPath, 1}));
}
