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
