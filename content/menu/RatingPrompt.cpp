/*
 * Builds the rating prompt from its layout, then adds the components that drive it. The rate
 * button serves as the panel's positive button and as the first selected one, while the back key
 * is tied to the later button, so both ways of declining end in the same listener.
 */
#include "content/menu/RatingPrompt.h"

#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/ui/BackKeyButton.h"
#include "game/ui/RatingPanel.h"
#include "game/ui/ScreenFocus.h"

namespace content {
namespace {

constexpr const char* RATING_LAYOUT = "rating.json";

constexpr UiBinding RATING_BINDINGS[] = {
    {RATING_LAYOUT, "", "Rating Panel", UiNeed::Object},
    {RATING_LAYOUT, "", "Rate Button", UiNeed::Button},
    {RATING_LAYOUT, "", "Later Button", UiNeed::Button},
};

} // namespace

std::span<const UiBinding> RatingPrompt::Bindings() { return RATING_BINDINGS; }

RatingPrompt RatingPrompt::Build(MenuContext& context, engine::Transform& parent) {
    RatingPrompt r;
    const LayoutView view = context.ui.Build(RATING_LAYOUT, parent);
    engine::GameObject& root = view.Object("Rating Panel");
    r.rateButton = &view.Get<engine::Button>("Rate Button");
    r.laterButton = &view.Get<engine::Button>("Later Button");
    engine::GameObject* panelObject = &root;
    // Captures the object's pointer rather than r, which is a local returned by value.
    r.laterButton->onClick.AddListener([panelObject] { panelObject->SetActive(false); });
    r.panel = &root.AddComponent<RatingPanel>();
    r.panel->positiveButton = r.rateButton;
    r.panel->numLoadsBeforeRating = 5;
    root.AddComponent<BackKeyButton>().button = r.laterButton;
    root.AddComponent<ScreenFocus>().firstSelected = r.rateButton;
    return r;
}

} // namespace content
