/*
 * Assembles the rating prompt under one stretched root that holds the shade, the card and the
 * components that run it. Hiding the root therefore hides the whole prompt, which is what the
 * later button does. The back key is tied to that same button, and focus starts on the rate
 * button. Those components are added last, once the buttons they point at exist.
 */
#include "content/menu/RatingPrompt.h"

#include <string>

#include "content/UiFactory.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BackKeyButton.h"
#include "game/ui/RatingPanel.h"
#include "game/ui/ScreenFocus.h"

namespace content {
namespace {
using engine::Vec2;
using Style = MenuStyle;
} // namespace

RatingPrompt RatingPrompt::Build(MenuContext& context, engine::Transform& parent) {
    RatingPrompt r;
    engine::RectTransform& rootRect = UiFactory::MakeStretched(parent, "Rating Panel");
    MenuWidgets::Shade(rootRect.transform(), "Shade");
    engine::GameObject& card =
        MenuWidgets::Card(rootRect.transform(), "Rating Card", {820.0f, 440.0f}, Vec2(0.0f), Style::YELLOW);
    engine::Transform& c = card.transform();
    // The centres run from -180 to 180, so the row is centred on the card; stars 80 wide at steps
    // of 90 leave gaps of 10.
    for (int i = 0; i < 5; ++i)
        UiFactory::MakeIcon(c, "Star " + std::to_string(i + 1), context.art.star, Style::GOLD, {80.0f, 80.0f},
                            {-180.0f + 90.0f * static_cast<float>(i), 140.0f});
    MenuWidgets::Label(c, "Question", "ENJOYING VOLTRUN?", 56.0f, Style::TEXT, {780.0f, 80.0f}, {0.0f, 40.0f},
                       engine::TextAnchor::MiddleCenter, true);
    MenuWidgets::Label(c, "Ask", "A rating on the store helps a lot!", 32.0f, Style::TEXT_DIM, {780.0f, 50.0f},
                       {0.0f, -25.0f});
    r.rateButton =
        &MenuWidgets::Button(c, "Rate Button", "RATE NOW", {320.0f, 100.0f}, {-180.0f, -130.0f}, Style::YELLOW, 40.0f);
    // Dark ink, to stay readable on the yellow face.
    if (engine::Transform* l = r.rateButton->transform().Find("Label"))
        l->gameObject().GetComponent<engine::Text>()->SetColor(Style::INK);
    r.laterButton =
        &MenuWidgets::Button(c, "Later Button", "LATER", {320.0f, 100.0f}, {180.0f, -130.0f}, Style::GREY, 40.0f);
    engine::GameObject* panelObject = &rootRect.gameObject();
    // Captures the root's pointer by value rather than r, a local that is gone by the time the
    // button is pressed.
    r.laterButton->onClick.AddListener([panelObject] { panelObject->SetActive(false); });
    r.panel = &rootRect.gameObject().AddComponent<RatingPanel>();
    r.panel->positiveButton = r.rateButton;
    r.panel->numLoadsBeforeRating = 5;
    rootRect.gameObject().AddComponent<BackKeyButton>().button = r.laterButton;
    rootRect.gameObject().AddComponent<ScreenFocus>().firstSelected = r.rateButton;
    return r;
}

} // namespace content
