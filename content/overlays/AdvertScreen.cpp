/*
 * Builds the advert panel from its layout and returns the overlay component wired to the elements
 * it drives. The layout holds the frame, bar, texts and button, while the moving picture is a
 * graphic added in code. Element names must agree between the layout, the binding table and the
 * building code.
 */
#include "content/overlays/AdvertScreen.h"

#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/ui/AdvertOverlay.h"
#include "game/ui/AdvertOverlayVideo.h"

namespace content {
namespace {

// The video is needed only as an Object because Build adds its graphic itself; the test label is
// an Object because the overlay is given the whole element, not its text.
constexpr UiBinding ADVERT_BINDINGS[] = {
    {AdvertScreen::LAYOUT, "", "Advert Overlay", UiNeed::Object},
    {AdvertScreen::LAYOUT, "", "Advert Video", UiNeed::Object},
    {AdvertScreen::LAYOUT, "", "Advert Progress", UiNeed::Image},
    {AdvertScreen::LAYOUT, "", "Advert Countdown", UiNeed::Text},
    {AdvertScreen::LAYOUT, "", "Advert Test Label", UiNeed::Object},
    {AdvertScreen::LAYOUT, "", "Advert Skip Button", UiNeed::Button},
};

} // namespace

std::span<const UiBinding> AdvertScreen::Bindings() { return ADVERT_BINDINGS; }

AdvertOverlay& AdvertScreen::Build(const UiKit& kit, engine::Transform& canvas) {
    const LayoutView view = kit.Build(LAYOUT, canvas);
    AdvertOverlay& overlay = view.Object("Advert Overlay").AddComponent<AdvertOverlay>();
    // The moving "video" is drawn by its own graphic, clipped to the frame's inside.
    engine::GameObject& screen = view.Object("Advert Video");
    screen.AddComponent<engine::RectMask>();
    overlay.video = &screen.AddComponent<AdvertOverlayVideo>();
    // The picture is for looking at only, so it is kept from being a target for the pointer.
    overlay.video->SetRaycastTarget(false);
    overlay.progressFill = &view.Get<engine::Image>("Advert Progress");
    overlay.countdownText = &view.Get<engine::Text>("Advert Countdown");
    overlay.testLabel = &view.Object("Advert Test Label");
    overlay.skipButton = &view.Get<engine::Button>("Advert Skip Button");
    return overlay;
}

} // namespace content
