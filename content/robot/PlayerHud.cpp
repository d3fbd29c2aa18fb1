/*
 * Builds the in-play interface from its layout and wires it to the components that drive it. Build
 * picks or makes the parent, instantiates the layout, then collects pointers to the health pieces,
 * sticks and buttons in a PlayerHud. The two helpers prepare one control apiece and add its label
 * to the shared list. Those pointers then go to MobileControls, which places the controls, and to
 * MobileControlsVisibility, before the controls' overlay is switched off.
 */
#include "content/robot/PlayerHud.h"

#include "content/ui/UiKit.h"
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

// These names must stay in step with the lookups in Build and its helpers. The helpers compose
// some of them: "Left Joystick" also leads to "Left Joystick/Handle" and "Left Joystick Label", so
// renaming a control means renaming its companions too.
constexpr UiBinding BINDINGS[] = {
    {PlayerHud::LAYOUT, "", "Health Bar", UiNeed::Image},
    {PlayerHud::LAYOUT, "", "Health Text", UiNeed::Text},
    {PlayerHud::LAYOUT, "", "Mobile Controls", UiNeed::Object},
    {PlayerHud::LAYOUT, "", "Left Joystick", UiNeed::Image},
    {PlayerHud::LAYOUT, "", "Left Joystick/Handle", UiNeed::Object},
    {PlayerHud::LAYOUT, "", "Left Joystick Label", UiNeed::Object},
    {PlayerHud::LAYOUT, "", "Right Joystick", UiNeed::Image},
    {PlayerHud::LAYOUT, "", "Right Joystick/Handle", UiNeed::Object},
    {PlayerHud::LAYOUT, "", "Right Joystick Label", UiNeed::Object},
    {PlayerHud::LAYOUT, "", "Toggle Ball Button", UiNeed::Button},
    {PlayerHud::LAYOUT, "", "Toggle Ball Button Label", UiNeed::Object},
    {PlayerHud::LAYOUT, "", "Jump Button", UiNeed::Button},
    {PlayerHud::LAYOUT, "", "Jump Button Label", UiNeed::Object},
};

// How far a stick's handle travels from its centre, in canvas units: the whole throw of the axes.
constexpr float STICK_TRAVEL = 110.0f;

// A stick of the layout, writing the two named axes.
engine::OnScreenJoystick& Stick(PlayerHud& hud, const LayoutView& view, const std::string& name, const char* horizontal,
                                const char* vertical, engine::RectTransform*& rectOut) {
    // The layout supplies only the picture and the handle; the component that turns touches into
    // axis values is added here.
    engine::GameObject& object = view.Object(name);
    engine::OnScreenJoystick& stick = object.AddComponent<engine::OnScreenJoystick>();
    stick.SetAxisNames(horizontal, vertical);
    stick.SetMovementRange(STICK_TRAVEL);
    stick.SetHandle(view.Object(name + "/Handle").GetComponent<engine::RectTransform>());
    // The label is looked up by the control's own name plus " Label", not as a child path like the
    // handle, and joins the list that Build passes to the layout component.
    hud.controlLabels.push_back(&view.Object(name + " Label"));
    rectOut = object.GetComponent<engine::RectTransform>();
    return stick;
}

// A button of the layout, tagged for the robot's assembly to find.
engine::Button& RoundButton(PlayerHud& hud, const LayoutView& view, const std::string& name,
                            engine::RectTransform*& rectOut) {
    engine::Button& button = view.Get<engine::Button>(name);
    // The tag is the element's name itself, so renaming the element in the layout also changes the
    // tag that the robot's assembly looks for.
    button.gameObject().SetTag(name);
    hud.controlLabels.push_back(&view.Object(name + " Label"));
    rectOut = button.GetComponent<engine::RectTransform>();
    return button;
}

} // namespace

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const UiBinding> PlayerHud::Bindings() { return BINDINGS; }

PlayerHud PlayerHud::Build(engine::Engine& world, engine::Transform* parent, const UiKit& kit) {
    PlayerHud hud;
    // Without a parent, a canvas is made and parent is pointed at it, so the rest of the function
    // is the same for both cases. With a parent given, hud.canvas stays null.
    if (!parent) {
        engine::GameObject& object = world.CreateObject("Player Interface");
        object.AddComponent<engine::RectTransform>();
        hud.canvas = &object.AddComponent<engine::Canvas>();
        hud.canvas->SetReferenceResolution(UiKit::REFERENCE);
        // An order of 5 keeps these pieces beneath the service overlays, whose canvas uses 100.
        hud.canvas->SetSortingOrder(5);
        parent = &object.transform();
    }

    // The bottom-left corner holds the health: the top of the screen belongs to the level's own bars, clock and
    // pause button.
    const LayoutView view = kit.Build(LAYOUT, *parent);
    hud.healthBar = &view.Get<engine::Image>("Health Bar");
    hud.healthText = &view.Get<engine::Text>("Health Text");

    hud.mobileControls = &view.Object("Mobile Controls");
    // These four calls fill the rectangles and, in the order left stick, right stick, form button,
    // jump button, the label list. They must run before the layout component is given either.
    hud.leftJoystick = &Stick(hud, view, "Left Joystick", "Horizontal", "Vertical", hud.leftJoystickTransform);
    hud.rightJoystick =
        &Stick(hud, view, "Right Joystick", "Look Horizontal", "Look Vertical", hud.rightJoystickTransform);
    hud.toggleBallButton = &RoundButton(hud, view, "Toggle Ball Button", hud.ballTransform);
    hud.jumpButton = &RoundButton(hud, view, "Jump Button", hud.jumpTransform);

    hud.layout = &hud.mobileControls->AddComponent<MobileControls>();
    hud.layout->leftJoystickTransform = hud.leftJoystickTransform;
    hud.layout->rightJoystickTransform = hud.rightJoystickTransform;
    hud.layout->ballTransform = hud.ballTransform;
    hud.layout->jumpTransform = hud.jumpTransform;
    hud.layout->controlLabels = hud.controlLabels;
    // Placed now from the stored settings (or the game's defaults), so that nothing shows at the centre before
    // the layout's first frame.
    const GameManager* game = GameManager::instance;
    // Comes after the layout's fields are set, because those rectangles and labels are what it
    // places. With no GameManager the controls get scale 1, joystick height 0.2 and width 0.35,
    // button distance 0.2 and visible labels.
    hud.layout->UpdateSettings(game ? game->GetControlsScale() : 1.0f, game ? game->GetJoystickHeight() : 0.2f,
                               game ? game->GetJoystickWidth() : 0.35f, game ? game->GetButtonDistance() : 0.2f,
                               game ? game->CanShowControlLabels() : true);
    hud.visibility = &hud.mobileControls->AddComponent<MobileControlsVisibility>();
    // Only the four controls are listed; their labels are separate elements and are not handed
    // over here.
    hud.visibility->controls = {&hud.leftJoystickTransform->gameObject(), &hud.rightJoystickTransform->gameObject(),
                                &hud.ballTransform->gameObject(), &hud.jumpTransform->gameObject()};
    // Hidden last, once the controls are wired and placed, so that showing the overlay later needs
    // no further set-up here.
    hud.mobileControls->SetActive(false);
    // The struct holds plain pointers to scene objects, so copies of it refer to the same pieces
    // and own none of them.
    return hud;
}

} // namespace content
