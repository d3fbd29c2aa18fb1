/*
 * Fills the control screen with one row per input action, made in a loop from a row template. The
 * buttons and labels of a row are gathered into a ControlsPanel::Row and stored in the panel,
 * which also gets the hint and the reset button. No listener is set here: the panel is given the
 * elements, and the caller gets the panel, the root and the back button.
 */
#include "content/menu/ControlsScreen.h"

#include <string>

#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ControlsPanel.h"
#include "game/ui/ScreenFocus.h"

namespace content {
namespace {

constexpr const char* CONTROLS_LAYOUT = "controls.json";
constexpr const char* ROW = "Action Row";
// A row's slots: two keys, then two gamepad buttons.
constexpr const char* KEY_SLOTS[engine::InputBindings::SLOTS] = {"{action} Key 1", "{action} Key 2"};
// The names keep their {action} placeholder when they are looked up, because the row they are
// asked of was made with that action's name. Both arrays need SLOTS entries: a missing one would
// be null, and a std::string cannot be made from that.
constexpr const char* PAD_SLOTS[engine::InputBindings::SLOTS] = {"{action} Button 1", "{action} Button 2"};

constexpr UiBinding CONTROLS_BINDINGS[] = {
    {CONTROLS_LAYOUT, "", "Controls Screen", UiNeed::Object},
    {CONTROLS_LAYOUT, "", "Header/Back Button", UiNeed::Button},
    {CONTROLS_LAYOUT, "", "Action Rows", UiNeed::Object},
    {CONTROLS_LAYOUT, "", "Hint", UiNeed::Text},
    {CONTROLS_LAYOUT, "", "Reset Controls Button", UiNeed::Button},
    {CONTROLS_LAYOUT, ROW, "{action} Key 1", UiNeed::Button},
    {CONTROLS_LAYOUT, ROW, "{action} Key 1/Label", UiNeed::Text},
    {CONTROLS_LAYOUT, ROW, "{action} Key 2", UiNeed::Button},
    {CONTROLS_LAYOUT, ROW, "{action} Key 2/Label", UiNeed::Text},
    {CONTROLS_LAYOUT, ROW, "{action} Button 1", UiNeed::Button},
    {CONTROLS_LAYOUT, ROW, "{action} Button 1/Label", UiNeed::Text},
    {CONTROLS_LAYOUT, ROW, "{action} Button 2", UiNeed::Button},
    {CONTROLS_LAYOUT, ROW, "{action} Button 2/Label", UiNeed::Text},
};

} // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const UiBinding> ControlsScreen::Bindings() { return CONTROLS_BINDINGS; }

ControlsScreen ControlsScreen::Build(MenuContext& context, engine::Transform& parent) {
    ControlsScreen s;
    const LayoutView view = context.ui.Build(CONTROLS_LAYOUT, parent);
    s.root = &view.Object("Controls Screen");
    s.backButton = &view.Get<engine::Button>("Header/Back Button");

    ControlsPanel& panel = s.root->AddComponent<ControlsPanel>();
    s.panel = &panel;
    engine::Transform& rows = view.Object("Action Rows").transform();
    engine::Button* first = nullptr;
    // Counts through the enum by value, so the actions must run from 0 without gaps up to
    // INPUT_ACTION_COUNT.
    for (int a = 0; a < engine::INPUT_ACTION_COUNT; ++a) {
        const auto action = static_cast<engine::InputAction>(a);
        const std::string name(engine::InputBindings::Name(action));
        const LayoutView row = view.Make(ROW, rows, {{"action", name}}, a, engine::INPUT_ACTION_COUNT);
        ControlsPanel::Row bound;
        bound.action = action;
        for (int slot = 0; slot < engine::InputBindings::SLOTS; ++slot) {
            const auto i = static_cast<std::size_t>(slot);
            const std::string key = KEY_SLOTS[slot], pad = PAD_SLOTS[slot];
            bound.keyButtons[i] = &row.Get<engine::Button>(key);
            bound.keyTexts[i] = &row.Get<engine::Text>(key + "/Label");
            bound.padButtons[i] = &row.Get<engine::Button>(pad);
            bound.padTexts[i] = &row.Get<engine::Text>(pad + "/Label");
            // Keeps the first key slot of the first action, where the focus starts.
            if (!first) first = bound.keyButtons[i];
        }
        panel.rows.push_back(bound);
    }
    panel.hintText = &view.Get<engine::Text>("Hint");
    panel.resetButton = &view.Get<engine::Button>("Reset Controls Button");

    s.root->AddComponent<ScreenFocus>().firstSelected = first;
    s.root->SetActive(false);
    return s;
}

} // namespace content
