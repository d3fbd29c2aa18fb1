#include "content/menu/ControlsScreen.h"

#include <string>

#include "content/UiFactory.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ControlsPanel.h"
#include "game/ui/ScreenFocus.h"

namespace content {
namespace {

using engine::Vec2;
using Style = MenuStyle;

constexpr float ROW_STEP = 64.0f;
constexpr float FIRST_ROW = 300.0f;
constexpr float SLOT_WIDTH = 250.0f;
constexpr float SLOT_HEIGHT = 54.0f;
// Column centres: two key slots, then two gamepad slots.
constexpr float SLOT_X[4] = {-200.0f, 70.0f, 400.0f, 670.0f};

engine::Text* LabelOf(engine::Button& button) {
    engine::Transform* label = button.transform().Find("Label");
    return label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

} // namespace

ControlsScreen ControlsScreen::Build(MenuContext& context, engine::Transform& parent) {
    (void)context;
    ControlsScreen s;
    engine::RectTransform& rootRect = UiFactory::MakeStretched(parent, "Controls Screen");
    s.root = &rootRect.gameObject();
    engine::Transform& root = rootRect.transform();
    engine::Image& backdrop = UiFactory::MakeImage(root, "Backdrop", Style::INK, Vec2(0.0f));
    backdrop.rectTransform()->StretchToParent();
    backdrop.SetRaycastTarget(false);
    s.backButton = &MenuWidgets::Header(root, "CONTROLS", Style::PURPLE);

    ControlsPanel& panel = root.gameObject().AddComponent<ControlsPanel>();
    s.panel = &panel;

    engine::GameObject& card =
        MenuWidgets::Card(root, "Bindings Card", {1760.0f, 840.0f}, {0.0f, -50.0f}, Style::PURPLE);
    engine::Transform& c = card.transform();
    MenuWidgets::Label(c, "Keys Caption", "KEYBOARD", 32.0f, Style::PURPLE, {520.0f, 50.0f},
                       {(SLOT_X[0] + SLOT_X[1]) * 0.5f, FIRST_ROW + 72.0f}, engine::TextAnchor::MiddleCenter, true);
    MenuWidgets::Label(c, "Buttons Caption", "GAMEPAD", 32.0f, Style::PURPLE, {520.0f, 50.0f},
                       {(SLOT_X[2] + SLOT_X[3]) * 0.5f, FIRST_ROW + 72.0f}, engine::TextAnchor::MiddleCenter, true);

    engine::Button* first = nullptr;
    for (int a = 0; a < engine::INPUT_ACTION_COUNT; ++a) {
        const auto action = static_cast<engine::InputAction>(a);
        const std::string name(engine::InputBindings::Name(action));
        const float y = FIRST_ROW - ROW_STEP * static_cast<float>(a);
        MenuWidgets::Label(c, name + " Caption", name, 30.0f, Style::TEXT, {480.0f, SLOT_HEIGHT}, {-570.0f, y},
                           engine::TextAnchor::MiddleLeft, true);
        ControlsPanel::Row row;
        row.action = action;
        for (int slot = 0; slot < engine::InputBindings::SLOTS; ++slot) {
            const auto i = static_cast<std::size_t>(slot);
            engine::Button& key =
                MenuWidgets::Button(c, name + " Key " + std::to_string(slot + 1), ControlsPanel::EMPTY_SLOT,
                                    {SLOT_WIDTH, SLOT_HEIGHT}, {SLOT_X[slot], y}, Style::PANEL_LIGHT, 26.0f, false);
            engine::Button& pad =
                MenuWidgets::Button(c, name + " Button " + std::to_string(slot + 1), ControlsPanel::EMPTY_SLOT,
                                    {SLOT_WIDTH, SLOT_HEIGHT}, {SLOT_X[2 + slot], y}, Style::PANEL_LIGHT, 26.0f, false);
            row.keyButtons[i] = &key;
            row.keyTexts[i] = LabelOf(key);
            row.padButtons[i] = &pad;
            row.padTexts[i] = LabelOf(pad);
            if (!first) first = &key;
        }
        panel.rows.push_back(row);
    }
    const float bottom = FIRST_ROW - ROW_STEP * static_cast<float>(engine::INPUT_ACTION_COUNT);
    panel.hintText = &MenuWidgets::Label(c, "Hint", ControlsPanel::IDLE_HINT, 28.0f, Style::TEXT_DIM, {1100.0f, 44.0f},
                                         {-250.0f, bottom - 20.0f}, engine::TextAnchor::MiddleLeft);
    panel.resetButton = &MenuWidgets::Button(c, "Reset Controls Button", "RESET TO DEFAULTS", {420.0f, 70.0f},
                                             {600.0f, bottom - 20.0f}, Style::RED, 30.0f);

    root.gameObject().AddComponent<ScreenFocus>().firstSelected = first;
    s.root->SetActive(false);
    return s;
}

} // namespace content
