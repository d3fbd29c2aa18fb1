/*
 * Follows control and sound settings from the settings screen to the places that use them. A
 * slider or toggle passes its value to the game or audio manager, control changes are announced
 * through the static GameManager::onControlSettingsChanged, and both the screen's small preview
 * and a MobileControls overlay lay out their controls again. The fixture builds both layouts from
 * the same ControlSet, so one formula gives the expected positions and just the size of the area
 * differs. Components are wired by hand after they are added, so the tests run a frame before they
 * look at the result.
 */
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/MobileControls.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/ui/MenuFixture.h"

namespace {

// The four controls and two labels of one control layout, in an area whose pivot is its bottom centre.
struct ControlSet {
    engine::RectTransform* area = nullptr;
    engine::RectTransform* left = nullptr;
    engine::RectTransform* right = nullptr;
    engine::RectTransform* ball = nullptr;
    engine::RectTransform* jump = nullptr;
    std::vector<engine::GameObject*> labels;
};

class SettingsTest : public menu_test::MenuTest {
  protected:
    ControlSet Controls(const std::string& name, engine::Vec2 size) {
        ControlSet set;
        engine::GameObject& area = Element(name, engine::Vec2(0.0f), size);
        set.area = area.GetComponent<engine::RectTransform>();
        // Pivot and control anchors share the bottom centre, so a control's local position reads
        // directly as its offset from there: x is negative on the left half, and y is the height
        // above the lower edge.
        set.area->SetPivot(engine::Vec2(0.5f, 0.0f));
        // Each pair holds the address of a member, so the loop can create a control and store it
        // in the set in one pass.
        for (auto [slot, control] : {std::pair{&set.left, "Left Joystick"},
                                     {&set.right, "Right Joystick"},
                                     {&set.ball, "Ball Button"},
                                     {&set.jump, "Jump Button"}}) {
            *slot =
                Element(control, engine::Vec2(0.0f), engine::Vec2(150.0f), &area).GetComponent<engine::RectTransform>();
            (*slot)->SetAnchors(engine::Vec2(0.5f, 0.0f));
        }
        // The labels are children of the left stick and the jump button, but the tests read their
        // own active flags, so hiding a parent would not count as hiding a label.
        set.labels = {&Element("Move Label", engine::Vec2(0.0f), engine::Vec2(50.0f), &set.left->gameObject()),
                      &Element("Jump Label", engine::Vec2(0.0f), engine::Vec2(50.0f), &set.jump->gameObject())};
        // Returning a copy is fine because the pointers refer to world objects, not to the set
        // itself.
        return set;
    }

    engine::Slider& MakeSlider(const std::string& name, float min, float max) {
        engine::Slider& s =
            Element(name, engine::Vec2(0.0f), engine::Vec2(300.0f, 40.0f)).AddComponent<engine::Slider>();
        s.SetMinValue(min);
        s.SetMaxValue(max);
        return s;
    }

    // The ranges matter to the expectations: music and effects end at -36, well above the stored
    // silence of -80, and the height, width and distance sliders work in fractions of the area's
    // size.
    SettingsPanel& Panel(ControlSet& preview) {
        SettingsPanel& p = Element("Settings").AddComponent<SettingsPanel>();
        p.musicSlider = &MakeSlider("Music", -36.0f, 0.0f);
        p.sfxSlider = &MakeSlider("SFX", -36.0f, 0.0f);
        p.controlScaleSlider = &MakeSlider("Scale", 0.5f, 1.5f);
        p.joystickHeightSlider = &MakeSlider("Height", 0.1f, 0.5f);
        p.joystickWidthSlider = &MakeSlider("Width", 0.0f, 0.45f);
        p.buttonDistanceSlider = &MakeSlider("Distance", 0.1f, 0.4f);
        // The label toggle is operated by Tap and sits away from the sliders at the origin; the 30
        // FPS toggle is switched directly through SetIsOn.
        engine::GameObject& labels = Element("Labels", engine::Vec2(0.0f, -300.0f));
        labels.AddComponent<engine::Image>();
        p.controlLabelsToggle = &labels.AddComponent<engine::Toggle>();
        p.fpsToggle30 = &Element("30").AddComponent<engine::Toggle>();
        p.fpsToggle60 = &Element("60").AddComponent<engine::Toggle>();
        p.previewRectTransform = preview.area;
        p.leftJoystickTransform = preview.left;
        p.rightJoystickTransform = preview.right;
        p.ballTransform = preview.ball;
        p.jumpTransform = preview.jump;
        p.controlLabels = preview.labels;
        return p;
    }

    MobileControls& Overlay(ControlSet& set) {
        // The component sits on the area's own object, so destroying the area takes it along.
        MobileControls& m = set.area->gameObject().AddComponent<MobileControls>();
        m.leftJoystickTransform = set.left;
        m.rightJoystickTransform = set.right;
        m.ballTransform = set.ball;
        m.jumpTransform = set.jump;
        m.controlLabels = set.labels;
        return m;
    }

    static engine::Vec2 At(const engine::RectTransform* rt) { return engine::Vec2(rt->localPosition()); }
};

// Compares each axis with a hundredth of a unit to spare, because the expected values come from
// float products such as 1920 * 0.35.
void ExpectNear(engine::Vec2 got, engine::Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

} // namespace

TEST_F(SettingsTest, TheLayoutRuleOnAFullHdScreen) {
    gm->SetJoystickWidth(0.35f);
    gm->SetJoystickHeight(0.2f);
    gm->SetButtonDistance(0.2f);
    ControlSet set = Controls("Overlay", engine::Vec2(1920.0f, 1080.0f));
    MobileControls& overlay = Overlay(set);
    tw.Step();
    EXPECT_EQ(overlay.targetResolution, engine::Vec2(1920.0f, 1080.0f));
    // Width 0.35 puts the sticks 1920 * 0.35 = 672 to either side of x = 1, giving -671 and 673;
    // height 0.2 gives y = 1080 * 0.2 = 216. The button distance is a share of the height too,
    // again 216: the ball button sits that far left of the right stick, 673 - 216 = 457, and the
    // jump button that far above it, 216 + 216 = 432.
    ExpectNear(At(set.left), {-671.0f, 216.0f});
    ExpectNear(At(set.right), {673.0f, 216.0f});
    ExpectNear(At(set.ball), {457.0f, 216.0f});
    ExpectNear(At(set.jump), {673.0f, 432.0f});
    // No width puts both sticks on top of each other at x = 1.
    gm->SetJoystickWidth(0.0f);
    // No frame runs after the setter, so the overlay has to move within the call itself.
    ExpectNear(At(set.left), {1.0f, 216.0f});
    ExpectNear(At(set.right), {1.0f, 216.0f});
}

TEST_F(SettingsTest, OpeningTheScreenFillsItFromTheStoreAndWritesNothing) {
    am->SetMusicVolume(-12.0f);
    am->SetSFXVolume(-50.0f); // silence, stored as -80
    gm->SetControlsScale(1.3f);
    gm->SetShowControlLabels(false);
    gm->Set30Fps(true);
    // Saving first clears the pending changes of the setters above, so a dirty flag or a newer
    // file time afterwards points to the opening of the screen.
    world().settings().Save();
    const auto before = std::filesystem::last_write_time(world().settings().file());
    ControlSet preview = Controls("Preview", engine::Vec2(480.0f, 270.0f));
    SettingsPanel& panel = Panel(preview);
    tw.Step();
    // Two checks are needed: the flag reveals a value changed in memory, the file time a change
    // already saved.
    EXPECT_FALSE(world().settings().dirty());
    EXPECT_EQ(std::filesystem::last_write_time(world().settings().file()), before);
    EXPECT_FLOAT_EQ(panel.musicSlider->value(), -12.0f);
    // The stored -80 is clamped to the slider's minimum of -36. If filling the slider sent that
    // value back to the audio manager, merely opening the screen would count as a change.
    EXPECT_FLOAT_EQ(panel.sfxSlider->value(), -36.0f); // silence shows as the lowest position
    EXPECT_FLOAT_EQ(panel.controlScaleSlider->value(), 1.3f);
    EXPECT_FLOAT_EQ(panel.joystickWidthSlider->value(), gm->joystickWidth);
    EXPECT_FALSE(panel.controlLabelsToggle->isOn());
    EXPECT_TRUE(panel.fpsToggle30->isOn());
    EXPECT_EQ(panel.targetResolution, engine::Vec2(480.0f, 270.0f));
    EXPECT_FALSE(preview.labels[0]->activeSelf());
    // The scale reaches the preview in the first frame, without a slider being moved.
    EXPECT_FLOAT_EQ(preview.left->transform().localScale().x, 1.3f);
}

TEST_F(SettingsTest, EveryControlForwardsItsValue) {
    ControlSet preview = Controls("Preview", engine::Vec2(480.0f, 270.0f));
    SettingsPanel& panel = Panel(preview);
    tw.Step();
    panel.musicSlider->SetValue(-20.0f);
    // -35.5 lies inside the slider's range but so near its lower end that it is taken as silence:
    // GetSFXVolume gives -80, while the music's -20 goes through unchanged.
    panel.sfxSlider->SetValue(-35.5f);
    panel.joystickHeightSlider->SetValue(0.3f);
    panel.buttonDistanceSlider->SetValue(0.25f);
    // Just the 30 toggle is touched; switching it off alone must give a target of 60.
    panel.fpsToggle30->SetIsOn(false);
    EXPECT_FLOAT_EQ(am->GetMusicVolume(), -20.0f);
    EXPECT_FLOAT_EQ(am->GetSFXVolume(), -80.0f);
    EXPECT_FLOAT_EQ(gm->GetJoystickHeight(), 0.3f);
    EXPECT_FLOAT_EQ(gm->GetButtonDistance(), 0.25f);
    EXPECT_FALSE(gm->Get30Fps());
    EXPECT_EQ(world().targetFrameRate(), 60);
    // The preview is laid out against its own rectangle.
    ExpectNear(At(preview.left), {1.0f - 480.0f * gm->GetJoystickWidth(), 270.0f * 0.3f});
    // The left stick is at y = 270 * 0.3 = 81 and the jump button at 270 * (0.3 + 0.25) = 148.5.
    // Laid out against a height of 1080, the button would land at 594.
    ExpectNear(At(preview.jump), {1.0f + 480.0f * gm->GetJoystickWidth(), 270.0f * (0.3f + 0.25f)});
}

TEST_F(SettingsTest, OneChangeMovesThePreviewAndAnOpenOverlayInTheSameFrame) {
    ControlSet level = Controls("Level Controls", engine::Vec2(1920.0f, 1080.0f));
    Overlay(level);
    ControlSet preview = Controls("Preview", engine::Vec2(480.0f, 270.0f));
    SettingsPanel& panel = Panel(preview);
    tw.Step();
    panel.controlScaleSlider->SetValue(1.2f);
    // No step comes between the slider and these checks: both layouts must have followed before
    // SetValue returns.
    EXPECT_FLOAT_EQ(preview.right->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(level.right->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(level.ball->transform().localScale().y, 1.2f);

    // Labels off hide every label of both; the next level starts without them.
    Tap(panel.controlLabelsToggle->gameObject());
    EXPECT_FALSE(gm->CanShowControlLabels());
    for (engine::GameObject* label : preview.labels) EXPECT_FALSE(label->activeSelf());
    for (engine::GameObject* label : level.labels) EXPECT_FALSE(label->activeSelf());
    // Built after the labels were switched off, this layout gets no event for that change; it must
    // read the setting by the end of its first frame.
    ControlSet next = Controls("Next Level Controls", engine::Vec2(1920.0f, 1080.0f));
    Overlay(next);
    tw.Step();
    for (engine::GameObject* label : next.labels) EXPECT_FALSE(label->activeSelf());

    // Keys move a selected slider too.
    ui.eventSystem().SetFirstSelected(panel.joystickWidthSlider);
    Key(engine::KeyCode::Tab);
    // Read after the Tab, so a value that key may have altered does not count.
    const float width = gm->GetJoystickWidth();
    // With the selection cleared, the arrow key picks the first-selected slider instead of moving
    // on from another element.
    ui.eventSystem().SetSelectedGameObject(nullptr);
    Key(engine::KeyCode::DownArrow); // starts on the width slider
    Key(engine::KeyCode::RightArrow);
    EXPECT_GT(gm->GetJoystickWidth(), width);
    // The expected y is the control's own, so only x is tested here.
    ExpectNear(At(level.right), {1.0f + 1920.0f * gm->GetJoystickWidth(), At(level.right).y});
}

TEST_F(SettingsTest, DestroyedScreensStopFollowingTheSettings) {
    ControlSet preview = Controls("Preview", engine::Vec2(480.0f, 270.0f));
    SettingsPanel& panel = Panel(preview);
    ControlSet level = Controls("Level Controls", engine::Vec2(1920.0f, 1080.0f));
    Overlay(level);
    tw.Step();
    // One subscription from the panel and one from the overlay. The event is static, so it
    // outlives both objects, and a leftover entry would point at a destroyed component.
    EXPECT_EQ(GameManager::onControlSettingsChanged.count(), 2);
    world().Destroy(panel.gameObject());
    world().Destroy(level.area->gameObject());
    // Destruction is given a frame to finish before the count is read.
    tw.Step();
    EXPECT_EQ(GameManager::onControlSettingsChanged.count(), 0);
    // A change with both gone must go through without touching them.
    gm->SetControlsScale(0.8f);
}
