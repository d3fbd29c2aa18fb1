/*
 * Plays the tutorial through real input, trigger contacts and button clicks, and checks which step
 * it stands at after each. The base fixture lays out boxes from a short list of steps and moves
 * tagged bodies into them, and Do turns each Act into the matching contact, key or click. The
 * second fixture lets a classic level manager place the tutorial, to check that the next-level
 * button leads on to another variant. In both, a tutorial needs a frame after it is made before it
 * reacts, which is why the tests call Frames(1) before acting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "engine/core/Template.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/ClassicLevelManager.h"
#include "game/levels/Tutorial.h"
#include "game/levels/TutorialBox.h"
#include "game/progress/PlayerData.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/TestWorld.h"

namespace {

using Type = Tutorial::TutorialType;
using Input = Tutorial::InputType;

/// One step as the test lays it out: boxes at x = 10, 20, 30... along a row of their own (z = 10 × step).
struct StepSpec {
    const char* text;
    Type type;
    Input input = Input::Jump;
    int boxes = 0;
};

/// What drives a step on.
enum class Act { Drive, Shoot, Grenade, Sabre, JumpKey, BallKey, JumpButton, BallButton, Nothing };

// Holds a world with input and physics, two on-screen buttons, the robot's body and three kinds of
// projectile. The bodies wait far away from the boxes, so nothing touches a box until a test moves
// something into it.
class TutorialTest : public ::testing::Test {
  protected:
    // The modules outlive the world (declared before it).
    engine::InputModule input;
    engine::PhysicsWorld physics;
    voltrun::TestWorld tw;

    engine::Button* jumpButton = nullptr;
    engine::Button* ballButton = nullptr;
    engine::GameObject* robotBody = nullptr;
    engine::GameObject* bolt = nullptr;
    engine::GameObject* grenadeBlast = nullptr;
    engine::GameObject* blade = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* nextButton = nullptr;
    Tutorial* tutorial = nullptr;
    // Indexed by step, then by box. It is kept apart from the tutorial's own list, so the tests
    // see which boxes are active without asking the code under test.
    std::vector<std::vector<engine::GameObject*>> boxes;

    TutorialTest() {
        world().AddModule(&input);
        world().AddModule(&physics);
        // Without gravity the dynamic ball stays where it is parked or placed. Otherwise it would
        // fall out of a box before the contact is noticed.
        physics.SetGravity(engine::Vec3(0.0f));
        jumpButton = &MakeButton("Jump Button", "Jump Button");
        ballButton = &MakeButton("Toggle Ball Button", "Toggle Ball Button");
        // The robot's body: a dynamic ball far from every box, teleported into them.
        robotBody = &world().CreateObject("Ball");
        robotBody->SetTag("Player Body");
        robotBody->AddComponent<engine::Rigidbody>().SetUseGravity(false);
        robotBody->AddComponent<engine::SphereCollider>(0.5f);
        Park(*robotBody);
        bolt = &MakeShot("Blaster Bolt", "Bullet");
        grenadeBlast = &MakeShot("Explosion Range", "Grenade");
        blade = &MakeShot("Blade", "Light Sabre");
    }
    ~TutorialTest() override {
        // The objects go while both modules are still attached, so colliders and bodies are torn
        // down with their physics world in place. Only then are the modules taken out.
        world().DestroyAllObjects();
        world().RemoveModule(&physics);
        world().RemoveModule(&input);
    }

    engine::Engine& world() { return tw.world(); }
    engine::LogCapture& log() { return tw.log(); }

    // The tag matters more than the name, since the tutorial looks for its on-screen buttons by
    // tag.
    engine::Button& MakeButton(const char* name, const char* tag) {
        engine::GameObject& object = world().CreateObject(name);
        object.SetTag(tag);
        return object.AddComponent<engine::Button>();
    }
    // Builds a body that moves only when its position is set. The tag decides what the tutorial
    // takes it for, so the same helper also serves for an enemy.
    engine::GameObject& MakeShot(const char* name, const char* tag) {
        engine::GameObject& object = world().CreateObject(name);
        object.SetTag(tag);
        object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        object.AddComponent<engine::SphereCollider>(0.2f);
        Park(object);
        return object;
    }
    static void Park(engine::GameObject& object) {
        // Shared by all calls and tests and lowered by 10 each time: the first object is parked at
        // x = -110, the next at -120. Two parked bodies thus never meet, and z = -100 keeps them
        // away from the boxes, whose z is never below 0.
        static float x = -100.0f;
        x -= 10.0f;
        object.transform().SetPosition(engine::Vec3(x, 0.0f, -100.0f));
    }

    /// The tutorial object with its boxes, instruction text and next-level button, built as content does.
    Tutorial& Make(const std::vector<StepSpec>& steps) {
        // Starts again from empty rows, one for each step, because some tests call Make several
        // times and old pointers would lead to destroyed boxes.
        boxes.assign(steps.size(), {});
        engine::Template t{"Tutorial", true, [&](engine::GameObject& root) {
                               engine::Engine& w = root.engine();
                               Tutorial& tut = root.AddComponent<Tutorial>();
                               text = &w.CreateObject("Instruction", &root.transform()).AddComponent<engine::Text>();
                               nextButton = &w.CreateObject("Next Level Button", &root.transform());
                               nextButton->AddComponent<engine::Button>();
                               tut.tutorialText = text;
                               tut.nextLevelButton = nextButton;
                               for (std::size_t s = 0; s < steps.size(); ++s) {
                                   Tutorial::TutorialData data;
                                   data.tutorialTextValue = steps[s].text;
                                   data.tutorialType = steps[s].type;
                                   data.inputType = steps[s].input;
                                   for (int b = 0; b < steps[s].boxes; ++b) {
                                       engine::GameObject& box = w.CreateObject(
                                           "Box " + std::to_string(s) + "." + std::to_string(b), &root.transform());
                                       box.transform().SetPosition(BoxPosition(s, b));
                                       box.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f)).SetIsTrigger(true);
                                       box.AddComponent<TutorialBox>();
                                       // Every box starts hidden, so a box seen active later was
                                       // shown by the tutorial itself.
                                       box.SetActive(false);
                                       data.tutorialBoxes.push_back(&box);
                                       boxes[s].push_back(&box);
                                   }
                                   tut.tutorialData.push_back(std::move(data));
                               }
                           }};
        tutorial = world().Instantiate(t).GetComponent<Tutorial>();
        return *tutorial;
    }
    // Gives every box a spot of its own, 10 apart from its neighbours. Box 2 of step 1, for
    // example, stands at (30, 0, 10). A body in one box cannot reach another.
    static engine::Vec3 BoxPosition(std::size_t step, int box) {
        return engine::Vec3(10.0f * static_cast<float>(box + 1), 0.0f, 10.0f * static_cast<float>(step));
    }

    /// Puts a collider into the shown box (or anywhere else) and lets a physics step notice it.
    void Touch(engine::GameObject& collider, const engine::Vec3& where) {
        // The collider stays for three frames, so the contact is noticed, and is then parked again
        // so that it cannot linger in a box for the next action. The target was worked out before
        // the call, so the collider does not follow when the tutorial shows its next box.
        collider.transform().SetPosition(where);
        Frames(3);
        Park(collider);
        Frames(3);
    }
    // With no box shown it gives a point at z = 500, far beyond every row. Driving or shooting
    // during an input step then simply touches nothing.
    engine::Vec3 ShownBoxPosition() const {
        engine::GameObject* box = tutorial->ShownBox();
        return box ? box->transform().position() : engine::Vec3(0.0f, 0.0f, 500.0f);
    }
    void Frames(int n) { tw.Step(n); }

    // Keys are read by the tutorial during a frame, so a tap is followed by one. A click calls its
    // listeners at once and needs none. Contacts go through Touch, which runs its own frames.
    void Do(Act act) {
        engine::ScriptedInput& script = input.scripted();
        switch (act) {
        case Act::Drive:
            Touch(*robotBody, ShownBoxPosition());
            break;
        case Act::Shoot:
            Touch(*bolt, ShownBoxPosition());
            break;
        case Act::Grenade:
            Touch(*grenadeBlast, ShownBoxPosition());
            break;
        case Act::Sabre:
            Touch(*blade, ShownBoxPosition());
            break;
        case Act::JumpKey:
            script.TapButton("Jump");
            Frames(1);
            break;
        case Act::BallKey:
            script.TapButton("Toggle Ball Mode");
            Frames(1);
            break;
        case Act::JumpButton:
            jumpButton->Click();
            break;
        case Act::BallButton:
            ballButton->Click();
            break;
        case Act::Nothing:
            Frames(5);
            break;
        }
    }

    /// Index of the only active box of every step, or -1 when none is.
    std::vector<int> ActiveBoxes() const {
        std::vector<int> active;
        for (const auto& step : boxes) {
            // -1 stands for none so far. A second active box turns the value into 99, an index no
            // test expects, so two boxes shown at once fail the comparison instead of passing as
            // one of them.
            int shown = -1;
            for (std::size_t b = 0; b < step.size(); ++b)
                if (step[b]->activeSelf()) shown = shown == -1 ? static_cast<int>(b) : 99;
            active.push_back(shown);
        }
        return active;
    }
};

// Three pads, two targets, a ball step, a jump step and a closing step. Seven right actions lead
// from the first step to the last: 3 + 2 + 1 + 1.
const std::vector<StepSpec> COURSE = {
    {"Drive into the green pads.", Type::PlayerTrigger, Input::Jump, 3},
    {"Shoot the red targets.", Type::ShootableTrigger, Input::Jump, 2},
    {"Roll up into a ball.", Type::InputAction, Input::ToggleBall},
    {"Jump!", Type::InputAction, Input::Jump},
    {"Well done.", Type::InputAction, Input::Jump},
};

} // namespace

TEST_F(TutorialTest, StepsAdvanceOnlyOnTheirOwnInputOrTrigger) {
    Make(COURSE);
    Frames(1);
    struct Row {
        Act act;
        int step;
        int shownBox; // -1: none
        const char* text;
    };
    // Each row holds an action and the state expected after it. The rows build on each other, so
    // one that goes wrong usually upsets those below it; the row number in the message points to
    // the first.
    const Row rows[] = {
        {Act::Nothing, 0, 0, "Drive into the green pads."},
        {Act::Shoot, 0, 0, "Drive into the green pads."}, // a projectile in a place does nothing
        {Act::JumpKey, 0, 0, "Drive into the green pads."},
        {Act::Drive, 0, 1, "Drive into the green pads."},
        {Act::Drive, 0, 2, "Drive into the green pads."},
        {Act::Drive, 1, 0, "Shoot the red targets."},
        {Act::Drive, 1, 0, "Shoot the red targets."}, // the robot in a target does nothing
        {Act::Shoot, 1, 1, "Shoot the red targets."},
        {Act::Sabre, 2, -1, "Roll up into a ball."},
        {Act::JumpKey, 2, -1, "Roll up into a ball."},
        {Act::JumpButton, 2, -1, "Roll up into a ball."},
        {Act::BallKey, 3, -1, "Jump!"},
        {Act::BallButton, 3, -1, "Jump!"},
        {Act::JumpButton, 4, -1, "Well done."},
        {Act::JumpKey, 4, -1, "Well done."}, // the last step is never completed
    };
    int row = 0;
    for (const Row& r : rows) {
        Do(r.act);
        EXPECT_EQ(tutorial->currTutorialIndex, r.step) << "row " << row;
        // Only the boxes of the current step are looked at here; the test of the places below
        // compares all the rows.
        EXPECT_EQ(ActiveBoxes()[static_cast<std::size_t>(r.step)], r.shownBox) << "row " << row;
        EXPECT_EQ(text->text(), r.text) << "row " << row;
        ++row;
    }
    // Reaching the last step is enough to be done. The two jumps before this line left it at step
    // 4.
    EXPECT_TRUE(tutorial->IsDone());
    // Contacts are logged even when they do not count. The robot made three useful drives and one
    // into a target, which gives 4. The shot into a pad, the shot into a target and the sabre give
    // 3.
    EXPECT_EQ(log().Count("Hit Player"), 4);
    EXPECT_EQ(log().Count("Hit Shootable"), 3);
    EXPECT_TRUE(log().Contains("Hit Ball"));
    EXPECT_TRUE(log().Contains("Hit Blaster Bolt"));
    EXPECT_TRUE(log().Contains("Hit Blade"));
}

TEST_F(TutorialTest, PlacesOfAStepShowOneAtATimeInOrder) {
    Make({{"Places.", Type::PlayerTrigger, Input::Jump, 3}, {"Then.", Type::InputAction, Input::Jump}});
    Frames(1);
    EXPECT_EQ(ActiveBoxes(), (std::vector<int>{0, -1}));
    // Driving through a place that is not shown yet counts for nothing.
    Touch(*robotBody, BoxPosition(0, 2));
    EXPECT_EQ(tutorial->currBoxIndex, 0);
    // Each drive hides the box just reached and shows the next, and the third one below ends the
    // step.
    for (int expected : {1, 2}) {
        Do(Act::Drive);
        EXPECT_EQ(tutorial->currBoxIndex, expected);
        EXPECT_EQ(ActiveBoxes(), (std::vector<int>{expected, -1}));
    }
    Do(Act::Drive);
    EXPECT_EQ(tutorial->currTutorialIndex, 1);
    EXPECT_EQ(ActiveBoxes(), (std::vector<int>{-1, -1}));
}

TEST_F(TutorialTest, EveryProjectileOfThePlayerHitsATarget) {
    // Each kind of projectile gets a fresh tutorial with a single target, so one hit must finish
    // the step.
    for (Act act : {Act::Shoot, Act::Grenade, Act::Sabre}) {
        Make({{"Target.", Type::ShootableTrigger, Input::Jump, 1}, {"Done.", Type::InputAction, Input::Jump}});
        Frames(1);
        Do(act);
        EXPECT_EQ(tutorial->currTutorialIndex, 1) << static_cast<int>(act);
        // The old tutorial must be gone before the next is made, since the boxes of both would
        // stand at the same place.
        world().Destroy(tutorial->gameObject());
        Frames(1);
    }
}

TEST_F(TutorialTest, AJumpStepIgnoresTheBallControlAndTakesEitherJump) {
    for (Act jump : {Act::JumpKey, Act::JumpButton}) {
        Make({{"Jump.", Type::InputAction, Input::Jump}, {"Done.", Type::InputAction, Input::Jump}});
        Frames(1);
        EXPECT_TRUE(tutorial->checkingInput) << "a first input step waits like any other";
        // Both ball controls are tried while the step waits for a jump, and neither may move it on
        // or use up the jump that follows.
        Do(Act::BallKey);
        Do(Act::BallButton);
        EXPECT_EQ(tutorial->currTutorialIndex, 0);
        Do(jump);
        EXPECT_EQ(tutorial->currTutorialIndex, 1);
        // Two living tutorials would both listen to the same on-screen buttons, so the first is
        // removed before the next round.
        world().Destroy(tutorial->gameObject());
        Frames(1);
    }
}

TEST_F(TutorialTest, BallThenJumpPressedInOneFrameFinishBothSteps) {
    Make({{"Ball.", Type::InputAction, Input::ToggleBall},
          {"Jump.", Type::InputAction, Input::Jump},
          {"Done.", Type::InputAction, Input::Jump}});
    Frames(1);
    // Both taps are set before the single frame runs. The tutorial has to finish step 0 with the
    // ball tap and still find the jump for step 1 in that same frame, going from 0 to 2.
    input.scripted().TapButton("Toggle Ball Mode");
    input.scripted().TapButton("Jump");
    Frames(1);
    EXPECT_EQ(tutorial->currTutorialIndex, 2);
}

TEST_F(TutorialTest, TheNextLevelButtonAppearsWhenTheFifthOfFiveStepsBegins) {
    Make(COURSE);
    Frames(1);
    const Act course[] = {Act::Drive, Act::Drive, Act::Drive, Act::Shoot, Act::Shoot, Act::BallKey, Act::JumpKey};
    for (Act act : course) {
        // Checked before every action, so the button is known to be hidden right up to the
        // seventh, which begins the last step.
        EXPECT_FALSE(nextButton->activeSelf());
        EXPECT_FALSE(log().Contains("Tutorial Done"));
        Do(act);
    }
    EXPECT_EQ(tutorial->currTutorialIndex, 4);
    EXPECT_TRUE(nextButton->activeSelf());
    EXPECT_EQ(log().Count("Tutorial Done"), 1);
    // The figure reported for the run matches the index of the step reached, which counts from 0.
    EXPECT_EQ(engine::RunInfo::counts().at("tutorialStep"), 4);
}

TEST_F(TutorialTest, AOneStepTutorialOffersTheWayOnAtOnce) {
    Make({{"All there is.", Type::InputAction, Input::Jump}});
    // Making the object is not enough. The first frame begins the first step, which here is also
    // the last.
    EXPECT_FALSE(log().Contains("Tutorial Done")) << "nothing before the first frame";
    Frames(1);
    EXPECT_TRUE(nextButton->activeSelf());
    EXPECT_TRUE(log().Contains("Tutorial Done"));
}

TEST_F(TutorialTest, TwoBoltsInOneTargetInOneStepCountOnce) {
    Make({{"Targets.", Type::ShootableTrigger, Input::Jump, 2}, {"Done.", Type::InputAction, Input::Jump}});
    Frames(1);
    // Both bolts enter the same target together. If each counted, the second would also clear the
    // second target, and the step would end with index 1 instead of staying at 0.
    engine::GameObject& second = MakeShot("Second Bolt", "Bullet");
    // Copied before the hit, because ShownBoxPosition would give the next target once this one is
    // done.
    const engine::Vec3 target = ShownBoxPosition();
    bolt->transform().SetPosition(target);
    second.transform().SetPosition(target + engine::Vec3(0.3f, 0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(tutorial->currTutorialIndex, 0);
    EXPECT_EQ(tutorial->currBoxIndex, 1) << "the second target is still to be hit";
    EXPECT_EQ(log().Count("Hit Shootable"), 1);
}

TEST_F(TutorialTest, OtherCollidersAreIgnoredAndOnlyLogged) {
    Make({{"Place.", Type::PlayerTrigger, Input::Jump, 1}, {"Done.", Type::InputAction, Input::Jump}});
    Frames(1);
    // An enemy's tag on an otherwise ordinary body shows that it is the tag, and not the contact
    // alone, that completes a place.
    engine::GameObject& enemy = MakeShot("Creeper", "Zombie Agent");
    Touch(enemy, ShownBoxPosition());
    EXPECT_EQ(tutorial->currTutorialIndex, 0);
    EXPECT_TRUE(log().Contains("Hit Creeper"));
    EXPECT_FALSE(log().Contains("Hit Player"));
    EXPECT_FALSE(log().Contains("Hit Shootable"));
}

TEST_F(TutorialTest, LeavingTheSceneLetsGoOfTheOnScreenButtons) {
    Make(COURSE);
    Frames(1);
    // One listener on each button belongs to the tutorial, as nothing else in this world listens
    // to them. The count must return to 0 when it is destroyed, or a later click would call into a
    // dead object.
    EXPECT_EQ(jumpButton->onClick.listenerCount(), 1);
    EXPECT_EQ(ballButton->onClick.listenerCount(), 1);
    world().Destroy(tutorial->gameObject());
    Frames(1);
    EXPECT_EQ(jumpButton->onClick.listenerCount(), 0);
    EXPECT_EQ(ballButton->onClick.listenerCount(), 0);
    jumpButton->Click(); // nothing left to call
}

TEST_F(TutorialTest, MissingStepsOrButtonsAreReportedNotFatal) {
    // The fixture's jumpButton must not be used after this, so the test taps the key instead of
    // clicking. The frame lets the removal take effect before the tutorial looks for the button.
    world().Destroy(jumpButton->gameObject());
    Frames(1);
    Make({});
    Frames(2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Tutorial has no steps"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Tutorial: no button tagged \"Jump Button\" to listen to"));
    // With an empty list there is no current step to read, so a key and a drive must both pass
    // without touching it.
    Do(Act::JumpKey);
    Do(Act::Drive);
    EXPECT_EQ(tutorial->ShownBox(), nullptr);
    EXPECT_FALSE(nextButton->activeSelf());
}

TEST_F(TutorialTest, WaitingForAStepAllocatesNothing) {
    Make({{"Place.", Type::PlayerTrigger, Input::Jump, 1},
          {"Jump.", Type::InputAction, Input::Jump},
          {"Done.", Type::InputAction, Input::Jump}});
    // Lets the allocations of starting up pass before counting begins. The same is done again
    // after the step changes, so only the waiting itself is measured.
    Frames(5);
    voltrun::AllocCounter::Start();
    Frames(30); // a place waiting for the robot
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
    // Allocations made by changing steps are not counted, as the counter is stopped here.
    Do(Act::Drive);
    ASSERT_EQ(tutorial->currTutorialIndex, 1);
    Frames(5);
    voltrun::AllocCounter::Start();
    Frames(30); // a control step reading the named buttons every frame
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
}

namespace {

/// The tutorial as variant 0 of classic level 0: the level manager places it as the variant's enemy combo.
class TutorialLevelTest : public TutorialTest {
  protected:
    GameManager* gm = nullptr;
    PlayerData* pd = nullptr;
    ClassicLevelManager* level = nullptr;
    engine::Template tutorialCombo;

    TutorialLevelTest() {
        // Scenes 1 and 2 have empty builders. Loading one succeeds but brings no objects, so
        // StartLevel puts in what the level needs.
        for (int i : {1, 2}) world().scenes().Register(i, "Scene " + std::to_string(i), [](engine::Engine&) {});
        gm = &world().CreateObject("Game Manager").AddComponent<GameManager>();
        gm->levelData.assign(2, {0, 2, 2});
        PlayerDataConfig config;
        config.debugMode = true;
        config.numClassicLevels = 2;
        config.numLevelVariants = 9;
        config.demoLevels.assign(2, 1);
        config.skinsUnlocked.assign(7, 1);
        config.skinUnlockPrices.assign(7, 0);
        pd = &world().CreateObject("Player Data").AddComponent<PlayerData>(config);
        LoadingScreen::onInitialize.Raise();
    }

    // Loads the level first and then builds its contents by hand, because objects made before the
    // load would not survive it. The frame after LoadLevel carries the load out.
    void StartLevel() {
        gm->LoadLevel(LevelType::Classic, 0, 0);
        Frames(1);
        // The on-screen buttons belong to the level scene; make them again in it.
        jumpButton = &MakeButton("Jump Button", "Jump Button");
        ballButton = &MakeButton("Toggle Ball Button", "Toggle Ball Button");
        // Kept in a member because the level manager holds a pointer to it, which has to stay
        // valid after this method returns.
        tutorialCombo = {"Tutorial", true, [this](engine::GameObject& root) {
                             Tutorial& tut = root.AddComponent<Tutorial>();
                             nextButton = &root.engine().CreateObject("Next Level Button", &root.transform());
                             nextButton->AddComponent<engine::Button>();
                             tut.nextLevelButton = nextButton;
                             tut.tutorialData = {{"Jump.", Type::InputAction, Input::Jump, {}},
                                                 {"Done.", Type::InputAction, Input::Jump, {}}};
                         }};
        engine::Template essentials{"Classic Essentials", true, [this](engine::GameObject& root) {
                                        root.SetTag(std::string(LevelManagerBase::TAG));
                                        auto& lm = root.AddComponent<ClassicLevelManager>();
                                        lm.levelData.resize(1);
                                        lm.levelData[0].levelVariants.resize(1);
                                        lm.levelData[0].levelVariants[0] = {&tutorialCombo, 29};
                                    }};
        level = world().Instantiate(essentials).GetComponent<ClassicLevelManager>();
        // No frame has run since Instantiate, so the tutorial is found only if the level manager
        // placed it while being created. Otherwise this is null, which the test checks first.
        tutorial = world().FindComponent<Tutorial>();
    }
};

} // namespace

TEST_F(TutorialLevelTest, TheNextLevelButtonGoesOnToTheNextVariant) {
    StartLevel();
    ASSERT_NE(tutorial, nullptr) << "the level manager placed the tutorial";
    Frames(1);
    // The first of two steps is done, so the last begins and the button appears.
    Do(Act::JumpButton);
    ASSERT_TRUE(nextButton->activeSelf());
    nextButton->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(gm->CurrLevelType(), LevelType::Classic);
    EXPECT_EQ(gm->CurrLevelIndex(), 0);
    // The next variant after 0 is 2 here, not 1.
    EXPECT_EQ(gm->CurrLevelVariantIndex(), 2);
    // Taken after the click. The game manager's indices change at once, but the scene itself is
    // loaded in the next frame, so the count rises by one only then.
    const int loadsBefore = world().sceneLoadCount();
    Frames(1);
    EXPECT_EQ(world().sceneLoadCount(), loadsBefore + 1);
}

TEST_F(TutorialLevelTest, ANewPlayerHoldsTheTutorialAsAGoldWinWithTheNextVariantOpen) {
    // Nothing has been played or saved by this test, so these values come from the player data's
    // own start.
    EXPECT_EQ(pd->GetLevelWinType(0, 0), LevelWinType::Gold);
    EXPECT_TRUE(pd->CheckLevelVariantUnlocked(0, 0));
    EXPECT_TRUE(pd->CheckLevelVariantUnlocked(0, 2));
}

TEST_F(TutorialLevelTest, WithoutAClassicLevelManagerTheButtonOnlyReports) {
    // Uses the plain fixture's tutorial, so no level manager exists. The click must then report an
    // error and leave the chosen variant as it was.
    Make({{"Done.", Type::InputAction, Input::Jump}});
    Frames(1);
    nextButton->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Tutorial: no classic level manager to load the next level"));
    EXPECT_EQ(gm->CurrLevelVariantIndex(), 0);
}
