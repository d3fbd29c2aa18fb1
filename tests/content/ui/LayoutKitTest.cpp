#include <gtest/gtest.h>

#include <string>

#include "content/ui/Layouts.h"
#include "content/ui/UiContent.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TestWorld.h"

namespace {

using content::Layouts;
using content::LayoutView;
using content::UiNeed;

class LayoutKit : public voltrun::WorldTest {
  protected:
    const content::UiContent ui = content::UiContent::Load(engine::Paths::GameDataDir());
    const content::UiKit kit{ui.theme, ui.layouts};
    engine::Transform& canvas = content::UiKit::MakeCanvas(world(), "Canvas").transform();

    static bool Carries(const engine::GameObject& o, UiNeed need) {
        switch (need) {
        case UiNeed::Object:
            return o.GetComponent<engine::RectTransform>() != nullptr;
        case UiNeed::Image:
            return o.GetComponent<engine::Image>() != nullptr;
        case UiNeed::Text:
            return o.GetComponent<engine::Text>() != nullptr;
        case UiNeed::Button:
            return o.GetComponent<engine::Button>() != nullptr;
        case UiNeed::Slider:
            return o.GetComponent<engine::Slider>() != nullptr;
        case UiNeed::Toggle:
            return o.GetComponent<engine::Toggle>() != nullptr;
        case UiNeed::Pager:
            return o.GetComponent<engine::ScrollRect>() != nullptr;
        }
        return false;
    }
    // Every object the start-up check counts on is built, carrying what the check says it carries.
    void ExpectParts(const LayoutView& view, const content::Layout& layout, const std::string& templ) {
        for (const Layouts::Part& part : Layouts::Parts(layout, templ)) {
            const engine::GameObject* o = view.Find(part.path);
            ASSERT_NE(o, nullptr) << layout.file << " " << templ << ": " << part.path << " was not built";
            for (UiNeed need : {UiNeed::Object, UiNeed::Image, UiNeed::Text, UiNeed::Button, UiNeed::Slider,
                                UiNeed::Toggle, UiNeed::Pager}) {
                if (part.needs & (1u << static_cast<unsigned>(need))) {
                    EXPECT_TRUE(Carries(*o, need)) << layout.file << ": " << part.path;
                }
            }
        }
    }
};

} // namespace

// What the start-up check of bindings trusts is what the kit builds, for every layout and template of the game.
TEST_F(LayoutKit, EveryLayoutAndTemplateBuildsThePartsTheCheckCountsOn) {
    for (const std::string& file : ui.layouts.Files()) {
        const content::Layout& layout = ui.layouts.Get(file);
        ExpectParts(kit.Build(file, canvas), layout, "");
        for (const auto& [name, element] : layout.templates)
            ExpectParts(kit.BuildElement(layout, element, canvas, {{"accent", "cyan"}}, element.at), layout, name);
    }
}

// The same for one element of every kind, as the screens to come will use them.
TEST_F(LayoutKit, EveryKindBuildsThePartsTheCheckCountsOn) {
    const content::Layout layout = Layouts::Parse(R"({"elements": [
        {"kind": "rect", "name": "Group", "stretch": true, "insets": [10, 20, 30, 40], "children": [
          {"kind": "image", "name": "Picture", "colour": "panel", "size": [100, 50]},
          {"kind": "icon", "name": "Mark", "icon": "gear", "size": [40, 40]},
          {"kind": "text", "name": "Words", "text": "HELLO", "textStyle": "small", "wrap": true},
          {"kind": "button", "name": "Plain", "colour": "blue", "text": "GO", "style": "overlay-button"},
          {"kind": "button", "name": "Pressable", "colour": "green", "text": "GO"},
          {"kind": "bar", "name": "Health", "colour": "green", "style": "overlay-bar", "size": [300, 20]},
          {"kind": "slider", "name": "Volume", "colour": "cyan", "size": [400, 60], "min": 0, "max": 10},
          {"kind": "toggle", "name": "Vibrate", "colour": "panel-light", "checkColour": "cyan", "text": "VIBRATE"},
          {"kind": "pager", "name": "Pages", "size": [600, 300], "children": [
            {"kind": "page", "name": "First"}, {"kind": "page", "name": "Second"}]},
          {"kind": "card", "name": "Panel", "colour": "yellow", "size": [300, 200], "children": [
            {"kind": "lock", "name": "Locked", "iconSize": 80, "text": "LOCKED"},
            {"kind": "star", "name": "Gold Star", "icon": "star", "colour": "gold", "size": [60, 60]},
            {"kind": "notice", "name": "Notice", "colour": "yellow", "text": "Signed out", "size": [280, 60]}]},
          {"kind": "shade", "name": "Dim"},
          {"kind": "backdrop", "name": "Cover", "colour": "backdrop"},
          {"kind": "box", "name": "Frame", "size": [500, 300]},
          {"kind": "header", "name": "Header", "text": "TITLE", "colour": "orange"}]}]})",
                                                  "kinds.json", ui.theme);
    content::Layouts one;
    one.Add(layout);
    const content::UiKit onlyKinds{ui.theme, one};
    const LayoutView view = onlyKinds.Build("kinds.json", canvas);
    ExpectParts(view, layout, "");
    // Shown by the code when they apply.
    for (const char* hidden : {"Locked", "Gold Star", "Notice"})
        EXPECT_FALSE(view.Object(hidden).activeSelf()) << hidden;
    // Pages sit side by side in the pager's row, each the view's size.
    const auto* second = view.Object("Pages/Content/Second").GetComponent<engine::RectTransform>();
    EXPECT_EQ(second->anchoredPosition(), engine::Vec2(600.0f, 0.0f));
    EXPECT_EQ(second->sizeDelta(), engine::Vec2(600.0f, 300.0f));
    EXPECT_EQ(view.Object("Pages/Content").GetComponent<engine::RectTransform>()->sizeDelta(),
              engine::Vec2(1200.0f, 300.0f));
    // Insets keep their edges in from the parent's.
    const auto* group = view.Object("Group").GetComponent<engine::RectTransform>();
    EXPECT_EQ(group->canvasRect().min(), engine::Vec2(10.0f, 20.0f));
    EXPECT_EQ(view.Get<engine::Slider>("Volume").maxValue(), 10.0f);
    EXPECT_EQ(view.Get<engine::Image>("Health").fillAmount(), 0.0f);
    EXPECT_TRUE(view.Get<engine::Text>("Words").wrap());
}

// Copies of a template take their numbers, colours and places from the code that makes them.
TEST_F(LayoutKit, ATemplatesCopiesTakeTheirSubstitutionsAndPlaces) {
    const LayoutView view = kit.Build("classic.json", canvas);
    engine::Transform& page = view.Object("Level Pages").transform();
    const LayoutView stage =
        view.Make("Stage Button", page, {{"level", "2"}, {"stage", "5"}, {"accent", "green"}}, 4, 6);
    engine::GameObject& button = stage.root();
    EXPECT_EQ(button.name(), "Level 2 Stage 5 Button");
    EXPECT_EQ(&stage.Object("Level {level} Stage {stage} Button"), &button);
    EXPECT_EQ(button.GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vec2(0.0f, -170.0f));
    const engine::Vec4 green = ui.theme.Colour("green");
    EXPECT_EQ(button.GetComponent<engine::Image>()->color(),
              engine::Vec4(green.r * 0.8f, green.g * 0.8f, green.b * 0.8f, green.a));
    EXPECT_EQ(stage.Get<engine::Text>("Stage Number").text(), "5");
    // The darker base sits under the button, a tenth of its height lower.
    EXPECT_EQ(stage.Object("Level 2 Stage 5 Button Base").GetComponent<engine::RectTransform>()->anchoredPosition(),
              engine::Vec2(0.0f, -190.0f));

    // Dots of a row of four are centred on the template's place, spaced by its spacing.
    for (int i = 0; i < 4; ++i) {
        const LayoutView dot = view.Make("Page Dot", canvas, {{"n", std::to_string(i + 1)}}, i, 4);
        EXPECT_EQ(dot.root().name(), "Page Dot " + std::to_string(i + 1));
        EXPECT_EQ(dot.root().GetComponent<engine::RectTransform>()->anchoredPosition(),
                  engine::Vec2(-66.0f + 44.0f * static_cast<float>(i), -455.0f));
    }
}

// A name a layout holds more than once is found by its path; asked for alone it is a fault of the code.
TEST_F(LayoutKit, ANameHeldTwiceIsFoundByItsPath) {
    const LayoutView view = kit.Build("home.json", canvas);
    EXPECT_EQ(view.Get<engine::Text>("Google Card/Title").text(), "PLAY GAMES");
    EXPECT_EQ(view.Get<engine::Text>("Facebook Card/Title").text(), "FACEBOOK");
    EXPECT_THROW(view.Find("Title"), std::logic_error);
    EXPECT_EQ(view.Find("Exit Button"), nullptr);
    EXPECT_THROW(view.Object("Exit Button"), std::out_of_range);
    EXPECT_THROW(view.Get<engine::Button>("Tagline"), std::out_of_range);
    // A bar is found by its name, though its fill hangs under its track.
    EXPECT_EQ(view.Get<engine::Image>("Player Badge/XP Bar").type(), engine::Image::Type::Filled);
}
