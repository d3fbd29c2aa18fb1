/*
 * Checks which element is selected, and which callbacks and clicks follow, as keys, gamepad,
 * pointer and code act on a grid of four tiles. Every tile carries a SelectionLog and a Button
 * that write to the fixture's two lists, so selection and activation can be compared separately.
 * Keys and pad buttons take effect when the world steps, whereas Tap, Select and Navigate are
 * called directly. A selection made with the pointer behaves differently from one made with the
 * keyboard: Enter and the arrows leave it alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/SelectionListener.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

/// Records selection changes of its object, like a skin tile that counts repeated selections.
struct SelectionLog : Component, SelectionListener {
    // Tile sets this pointer straight after adding the component. It must be set before the object
    // is first selected or deselected, since both callbacks dereference it unchecked.
    std::vector<std::string>* events = nullptr;
    void OnSelect() override { events->push_back("select " + gameObject().name()); }
    void OnDeselect() override { events->push_back("deselect " + gameObject().name()); }
};

class SelectionTest : public uitest::UiTest {
  protected:
    // A 2×2 grid of tiles:  A B  (top row)
    //                       C D
    Button* a = nullptr;
    Button* b = nullptr;
    Button* c = nullptr;
    Button* d = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> clicked;

    Button* Tile(const char* name, Vec2 pos) {
        GameObject& o = Element(name, pos, Vec2(200, 200));
        o.AddComponent<SelectionLog>().events = &events;
        Button& button = o.AddComponent<Button>();
        // The lambda keeps the name pointer, not a copy of the text, so callers must pass a string
        // that outlives the button, such as a literal.
        button.onClick.AddListener([this, name] { clicked.push_back(name); });
        return &button;
    }
    void SetUp() override {
        a = Tile("A", Vec2(400, 800));
        b = Tile("B", Vec2(800, 800));
        c = Tile("C", Vec2(400, 400));
        d = Tile("D", Vec2(800, 400));
    }
    GameObject* selected() { return ui.eventSystem().currentSelectedGameObject(); }
    // Press and release each get a step of their own, so a second call with the same key counts as
    // a new press.
    void Key(KeyCode key) {
        input.SetKey(key, true);
        tw.Step();
        input.SetKey(key, false);
        tw.Step();
    }
};

} // namespace

TEST_F(SelectionTest, TabThenArrowKeysMoveTheSelectionAndEnterActivatesIt) {
    Key(KeyCode::Tab);
    EXPECT_EQ(selected(), &a->gameObject());
    Key(KeyCode::RightArrow);
    EXPECT_EQ(selected(), &b->gameObject());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(selected(), &d->gameObject());
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(selected(), &c->gameObject());
    Key(KeyCode::LeftArrow); // nothing further left: stays
    EXPECT_EQ(selected(), &c->gameObject());
    Key(KeyCode::Enter);
    EXPECT_EQ(clicked, (std::vector<std::string>{"C"}));
}

TEST_F(SelectionTest, TabWalksInReadingOrderAndWraps) {
    // With nothing selected the first Tab picks the top-left tile, and the fifth goes from D back
    // to A.
    const Button* order[] = {a, b, c, d, a};
    for (const Button* expected : order) {
        Key(KeyCode::Tab);
        EXPECT_EQ(selected(), &expected->gameObject());
    }
}

TEST_F(SelectionTest, TheGamepadDPadAndAWorkLikeArrowsAndEnter) {
    ui.eventSystem().SetFirstSelected(b);
    input.SetGamepadConnected(true);
    auto pad = [&](GamepadButton button) {
        input.SetGamepadButton(button, true);
        tw.Step();
        input.SetGamepadButton(button, false);
        tw.Step();
    };
    // With nothing selected yet, the first press only picks the starting element; it takes the
    // second press to move from B down to D.
    pad(GamepadButton::DPadDown); // starts at the screen's first element
    EXPECT_EQ(selected(), &b->gameObject());
    pad(GamepadButton::DPadDown);
    EXPECT_EQ(selected(), &d->gameObject());
    pad(GamepadButton::A);
    EXPECT_EQ(clicked, (std::vector<std::string>{"D"}));
}

TEST_F(SelectionTest, NavigationSkipsDisabledElements) {
    b->SetInteractable(false);
    a->Select();
    // Going right from A, C is no candidate because it has the same x as A, which leaves D once B
    // is disabled.
    ui.eventSystem().Navigate(1, 0);
    EXPECT_EQ(selected(), &d->gameObject()); // B is off; D is the nearest to the right
}

TEST_F(SelectionTest, PressingAnotherElementOrNothingDeselects) {
    ui.Tap(Vec2(400, 800));
    ui.Tap(Vec2(400, 800)); // the same tile again: stays selected, no new callbacks
    ui.Tap(Vec2(800, 800));
    ui.Tap(Vec2(1500, 100)); // empty space
    EXPECT_EQ(events, (std::vector<std::string>{"select A", "deselect A", "select B", "deselect B"}));
    EXPECT_EQ(selected(), nullptr);
    // Clicks are counted per tap, so A appears twice here although it was selected just once.
    EXPECT_EQ(clicked, (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(SelectionTest, EnterDoesNotActivateASelectionMadeByThePointer) {
    ui.Tap(Vec2(400, 800));
    Key(KeyCode::Enter);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(clicked, (std::vector<std::string>{"A"}));
    // The arrow key does not move a pointer-made selection either, so A stays selected instead of
    // C below it.
    EXPECT_EQ(selected(), &a->gameObject());
}

TEST_F(SelectionTest, ASelectedSliderUsesLeftAndRightItself) {
    auto& slider = Element("Slider", Vec2(1400, 800), Vec2(300, 40)).AddComponent<Slider>();
    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    slider.Select();
    // The slider uses up the move itself: in whole numbers one step takes it from 0 to 1, and the
    // selection stays. It leaves vertical moves to navigation, as the next call shows.
    EXPECT_TRUE(ui.eventSystem().Navigate(1, 0));
    EXPECT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(selected(), &slider.gameObject());
    ui.eventSystem().Navigate(0, -1);
    EXPECT_NE(selected(), &slider.gameObject());
}

TEST_F(SelectionTest, DestroyingTheSelectedObjectClearsTheSelection) {
    a->Select();
    tw->Destroy(a->gameObject());
    tw.Step();
    // The result is compared with null and not reached through a, whose object has been destroyed
    // by now.
    EXPECT_EQ(selected(), nullptr);
}
