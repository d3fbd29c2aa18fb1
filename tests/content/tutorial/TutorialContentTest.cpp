/*
 * Checks the tutorial's content from its JSON tables to the objects built out of them. The fixture
 * loads the shipped tables and the interface layouts into one content object; its tests read those
 * tables, or instantiate the template in the test world and compare the result with the tables
 * entry by entry. The table tests need no fixture: they hand faulty text or a missing path to the
 * parser and look for a fragment in the exception's message.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/ui/UiContent.h"
#include "content/tutorial/TutorialContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/levels/Tutorial.h"
#include "game/levels/TutorialBox.h"
#include "tests/support/TestWorld.h"

namespace {

using Type = Tutorial::TutorialType;

class TutorialContentTest : public voltrun::WorldTest {
  protected:
    // The order of these members matters: they are initialised from top to bottom, and tutorial's
    // initialiser uses both assets and ui. Destruction runs the other way, so tutorial goes before
    // what it was loaded from.
    engine::AssetStore assets;
    std::shared_ptr<const content::UiContent> ui =
        std::make_shared<const content::UiContent>(content::UiContent::Load(engine::Paths::GameDataDir()));
    std::unique_ptr<content::TutorialContent> tutorial =
        content::TutorialContent::Load(assets, engine::Paths::GameDataDir(), ui);
};

} // namespace

TEST_F(TutorialContentTest, TheShippedStepsTeachEveryWayOfCompletingAStep) {
    const auto& steps = tutorial->tables().steps;
    ASSERT_GE(steps.size(), 2u);
    // Indexed by the enum's numeric value, so the step types must stay within 0 to 2; a further
    // type needs a larger array and a further check below.
    bool seen[3] = {};
    bool jump = false, ball = false;
    for (const auto& s : steps) {
        seen[static_cast<int>(s.type)] = true;
        // The conditional picks which flag to set. Any input other than Jump counts as the ball,
        // so a third control would need its own flag.
        if (s.type == Type::InputAction) (s.input == Tutorial::InputType::Jump ? jump : ball) = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_TRUE(jump && ball);
    EXPECT_EQ(steps.back().type, Type::InputAction) << "the last step only shows its text and the way on";
}

TEST_F(TutorialContentTest, TheTemplateCarriesTheStepsTheirBoxesAndTheInterface) {
    engine::GameObject& root = world().Instantiate(tutorial->tutorialTemplate());
    auto* t = root.GetComponent<Tutorial>();
    ASSERT_NE(t, nullptr);
    const auto& steps = tutorial->tables().steps;
    // Must stop the test when it fails, because the loop uses one index for both lists.
    ASSERT_EQ(t->tutorialData.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Tutorial::TutorialData& d = t->tutorialData[i];
        EXPECT_EQ(d.tutorialTextValue, steps[i].text);
        EXPECT_EQ(d.tutorialType, steps[i].type);
        ASSERT_EQ(d.tutorialBoxes.size(), steps[i].boxes.size()) << i;
        for (std::size_t b = 0; b < d.tutorialBoxes.size(); ++b) {
            engine::GameObject* box = d.tutorialBoxes[b];
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->activeSelf()) << box->name() << " waits hidden";
            EXPECT_EQ(box->transform().parent(), &root.transform());
            EXPECT_NE(box->GetComponent<TutorialBox>(), nullptr);
            auto* volume = box->GetComponent<engine::BoxCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->isTrigger());
            EXPECT_GT(volume->center().y, 0.0f) << "it stands on the floor";
            EXPECT_NE(box->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
            // An exact comparison: the table's position has to reach the box's transform
            // unaltered.
            EXPECT_EQ(box->transform().position(), steps[i].boxes[b].position);
        }
    }
    ASSERT_NE(t->tutorialText, nullptr);
    EXPECT_EQ(t->tutorialText->text(), steps.front().text);
    ASSERT_NE(t->nextLevelButton, nullptr);
    EXPECT_NE(t->nextLevelButton->GetComponent<engine::Button>(), nullptr);
    EXPECT_NE(t->nextLevelButton->GetComponentInParent<engine::Canvas>(), nullptr);
}

TEST_F(TutorialContentTest, TargetsAreCratesAndPlacesArePads) {
    engine::GameObject& root = world().Instantiate(tutorial->tutorialTemplate());
    auto* t = root.GetComponent<Tutorial>();
    for (const Tutorial::TutorialData& d : t->tutorialData)
        for (engine::GameObject* box : d.tutorialBoxes) {
            // Two cases are enough here, as the tables refuse an InputAction step that has boxes.
            // A box therefore belongs either to a ShootableTrigger or to a PlayerTrigger step.
            const bool target = d.tutorialType == Type::ShootableTrigger;
            // With a start position of 0, rfind can match only at the beginning, which makes this
            // a prefix test: "Target 1" gives 0, while "Old Target 1" gives npos.
            EXPECT_EQ(box->name().rfind(target ? "Target " : "Place ", 0), 0u) << box->name();
            EXPECT_EQ(box->transform().Find("Crate") != nullptr, target) << box->name();
            EXPECT_EQ(box->transform().Find("Pad") != nullptr, !target) << box->name();
        }
}

TEST(TutorialTables, BadTablesAreRefusedWithTheProblemNamed) {
    struct Case {
        const char* json;
        const char* says;
    };
    // Each row pairs a faulty document with words its message must hold. The last row is cut off
    // in the middle, so it is not JSON at all, and its message still has to mention the tutorial.
    const Case cases[] = {
        {R"({"steps": []})", "at least one step"},
        {R"({"steps": [{"text": "Go.", "type": "PlayerTrigger"}]})", "at least one box"},
        {R"({"steps": [{"text": "Go.", "type": "Dance"}]})", "unknown step type"},
        {R"({"steps": [{"text": "Go.", "type": "InputAction", "input": "Fly"}]})", "unknown control"},
        {R"({"steps": [{"text": "", "type": "InputAction"}]})", "text"},
        {R"({"steps": [{"text": "Go.", "type": "InputAction", "boxes": [{"position": [0, 0, 0]}]}]})", "no boxes"},
        {R"({"steps": [{"text": "Go.", "type": "ShootableTrigger", "boxes": [{"position": [0, 0]}]}]})",
         "three numbers"},
        {R"({"steps": [{"text": "Go.", "type": "ShootableTrigger", "boxes": [{"position": [0, 0, 1e9]}]}]})",
         "out of range"},
        {R"({"steps": [{"text": "Go.", "type": "PlayerTrigger", "boxes": [{"position": [0, 0, 0], "size": [1, 0, 1]}]}]})",
         "positive"},
        {R"([1, 2])", "object"},
        {R"({"steps": )", "tutorial"},
    };
    for (const Case& c : cases) {
        try {
            // Only std::runtime_error is caught below. The JSON library's own exceptions do not
            // derive from it, so a parse error that got out unwrapped would fail the test.
            content::TutorialTables::FromJson(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(TutorialTables, AMissingFileIsNamed) {
    try {
        content::TutorialTables::FromFile("/nonexistent/tutorial.json");
        ADD_FAILURE() << "read a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("tutorial.json"), std::string::npos) << e.what();
    }
}

TEST_F(TutorialContentTest, TheStandaloneTemplateOutlivesTheContentItCameFrom) {
    engine::Template standalone = content::TutorialContent::LoadTemplate(assets, engine::Paths::GameDataDir(), ui);
    // Destroyed before the template is first used, so the instance cannot lean on the content
    // object. The fixture's assets and ui stay alive.
    tutorial.reset();
    engine::GameObject& root = world().Instantiate(standalone);
    auto* t = root.GetComponent<Tutorial>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(root.name(), "Tutorial");
    EXPECT_GE(t->tutorialData.size(), 2u);
    EXPECT_FALSE(t->tutorialData.front().tutorialTextValue.empty());
}
