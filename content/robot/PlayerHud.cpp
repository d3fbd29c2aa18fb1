#include "content/robot/PlayerHud.h"

#include <string>

#include "content/robot/HudWidgets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/GameManager.h"
#include "game/ui/MobileControls.h"
#include "game/ui/MobileControlsVisibility.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 FRAME{0.05f, 0.07f, 0.11f, 0.75f};
const Vec4 STICK{0.8f, 0.9f, 1.0f, 0.22f};
const Vec4 KNOB{0.85f, 0.95f, 1.0f, 0.6f};
const Vec4 BUTTON{0.18f, 0.85f, 0.95f, 0.45f};
const Vec4 LABEL{0.92f, 0.95f, 1.0f, 0.9f};

engine::Image& Picture(engine::RectTransform& rect, const Vec4& colour, engine::Texture* texture) {
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(colour);
    image.SetTexture(texture);
    return image;
}

engine::Text& Label(engine::Transform& parent, std::string name, const char* text, float size) {
    engine::RectTransform& rect = HudWidgets::Rect(parent, std::move(name));
    rect.StretchToParent();
    return HudWidgets::Label(rect, text, size, LABEL);
}

// A control anchored at the overlay's pivot (the bottom centre of the screen), so that its local position is
// the layout's coordinate.
engine::RectTransform& Control(engine::Transform& overlay, std::string name, float size) {
    engine::RectTransform& rect = HudWidgets::Rect(overlay, std::move(name));
    rect.Set(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(size), Vec2(0.0f));
    return rect;
}

engine::OnScreenJoystick& Stick(PlayerHud& hud, engine::Transform& overlay, const char* name, const char* label,
                                const char* horizontal, const char* vertical, engine::Texture* disc,
                                engine::RectTransform*& rectOut) {
    engine::RectTransform& rect = Control(overlay, name, 280.0f);
    Picture(rect, STICK, disc);
    engine::RectTransform& knob = HudWidgets::Rect(rect.transform(), "Handle");
    knob.Set(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(120.0f), Vec2(0.0f));
    Picture(knob, KNOB, disc).SetRaycastTarget(false);
    engine::OnScreenJoystick& stick = rect.gameObject().AddComponent<engine::OnScreenJoystick>();
    stick.SetAxisNames(horizontal, vertical);
    stick.SetMovementRange(110.0f);
    stick.SetHandle(&knob);
    engine::RectTransform& caption = HudWidgets::Rect(rect.transform(), std::string(name) + " Label");
    caption.Set(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(280.0f, 44.0f), Vec2(0.0f, -8.0f));
    Label(caption.transform(), "Text", label, 30.0f);
    hud.controlLabels.push_back(&caption.gameObject());
    rectOut = &rect;
    return stick;
}

engine::Button& RoundButton(PlayerHud& hud, engine::Transform& overlay, const char* name, const char* tag,
                            const char* label, engine::Texture* disc, engine::RectTransform*& rectOut) {
    engine::RectTransform& rect = Control(overlay, name, 150.0f);
    rect.gameObject().SetTag(tag);
    engine::Image& image = Picture(rect, BUTTON, disc);
    engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    engine::RectTransform& caption = HudWidgets::Rect(rect.transform(), std::string(name) + " Label");
    caption.StretchToParent();
    Label(caption.transform(), "Text", label, 36.0f);
    hud.controlLabels.push_back(&caption.gameObject());
    rectOut = &rect;
    return button;
}

} // namespace

PlayerHud PlayerHud::Build(engine::Engine& world, engine::Transform* parent, engine::Texture* disc) {
    PlayerHud hud;
    if (!parent) {
        engine::GameObject& object = world.CreateObject("Player Interface");
        object.AddComponent<engine::RectTransform>();
        hud.canvas = &object.AddComponent<engine::Canvas>();
        hud.canvas->SetReferenceResolution(Vec2(1920.0f, 1080.0f));
        hud.canvas->SetSortingOrder(5);
        parent = &object.transform();
    }

    // The bottom-left corner: the top of the screen belongs to the level's own bars, clock and pause button.
    engine::RectTransform& panel = HudWidgets::Rect(*parent, "Health Panel");
    panel.Set(Vec2(0.0f), Vec2(0.0f), Vec2(0.0f), Vec2(440.0f, 60.0f), Vec2(30.0f, 30.0f));
    Picture(panel, FRAME, nullptr).SetRaycastTarget(false);
    engine::RectTransform& bar = HudWidgets::Rect(panel.transform(), "Health Bar");
    bar.Set(Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(-12.0f, -12.0f), Vec2(0.0f));
    hud.healthBar = &Picture(bar, Vec4(0.2f, 0.85f, 0.3f, 1.0f), nullptr);
    hud.healthBar->SetType(engine::Image::Type::Filled);
    hud.healthBar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    hud.healthBar->SetFillOrigin(engine::Image::FillOrigin::Left);
    hud.healthBar->SetRaycastTarget(false);
    engine::RectTransform& text = HudWidgets::Rect(panel.transform(), "Health Text");
    text.StretchToParent();
    hud.healthText = &HudWidgets::Label(text, "100 | 100", 34.0f, Vec4(1.0f));

    engine::RectTransform& overlay = HudWidgets::Rect(*parent, "Mobile Controls");
    overlay.Set(Vec2(0.0f), Vec2(1.0f), Vec2(0.5f, 0.0f), Vec2(0.0f), Vec2(0.0f));
    hud.mobileControls = &overlay.gameObject();
    hud.leftJoystick = &Stick(hud, overlay.transform(), "Left Joystick", "MOVE", "Horizontal", "Vertical", disc,
                              hud.leftJoystickTransform);
    hud.rightJoystick = &Stick(hud, overlay.transform(), "Right Joystick", "AIM", "Look Horizontal", "Look Vertical",
                               disc, hud.rightJoystickTransform);
    hud.toggleBallButton = &RoundButton(hud, overlay.transform(), "Toggle Ball Button", "Toggle Ball Button", "BALL",
                                        disc, hud.ballTransform);
    hud.jumpButton =
        &RoundButton(hud, overlay.transform(), "Jump Button", "Jump Button", "JUMP", disc, hud.jumpTransform);

    hud.layout = &hud.mobileControls->AddComponent<MobileControls>();
    hud.layout->leftJoystickTransform = hud.leftJoystickTransform;
    hud.layout->rightJoystickTransform = hud.rightJoystickTransform;
    hud.layout->ballTransform = hud.ballTransform;
    hud.layout->jumpTransform = hud.jumpTransform;
    hud.layout->controlLabels = hud.controlLabels;
    // Placed now from the stored settings (or the game's defaults), so that nothing shows at the centre before
    // the layout's first frame.
    const GameManager* game = GameManager::instance;
    hud.layout->UpdateSettings(game ? game->GetControlsScale() : 1.0f, game ? game->GetJoystickHeight() : 0.2f,
                               game ? game->GetJoystickWidth() : 0.35f, game ? game->GetButtonDistance() : 0.2f,
                               game ? game->CanShowControlLabels() : true);
    hud.visibility = &hud.mobileControls->AddComponent<MobileControlsVisibility>();
    hud.visibility->controls = {&hud.leftJoystickTransform->gameObject(), &hud.rightJoystickTransform->gameObject(),
                                &hud.ballTransform->gameObject(), &hud.jumpTransform->gameObject()};
    hud.mobileControls->SetActive(false);
    return hud;
}

} // namespace content
