/*
 * Keeps the advert panel in step with the house advert, which holds the time and count-down
 * itself. Show and OnFrameStep fetch the advert anew through HouseAdvertOf and hand it to Follow,
 * which copies its state to the video, bar and label. Skip ends the advert and then hides the
 * panel, while Close only hides it.
 */
#include "game/ui/AdvertOverlay.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AdvertOverlayVideo.h"
#include "game/ui/ServiceOverlaysText.h"
#include "sdk/HouseAdvert.h"
#include "sdk/Services.h"

engine::Selectable* AdvertOverlay::DefaultSelection() const { return skipButton; }

sdk::HouseAdvert* AdvertOverlay::HouseAdvertOf(engine::Engine& world) {
    // Looked up every time: the services may replace their advert backend, which takes the advert with it.
    sdk::Services* services = sdk::Services::Find(world);
    sdk::LocalAdverts* adverts = services ? services->localAdverts() : nullptr;
    return adverts ? &adverts->houseAdvert() : nullptr;
}

void AdvertOverlay::Show() {
    // Bound when first shown: the scene gives the panel its pieces after the component is made.
    if (!bound && skipButton) skipButton->onClick.AddListener<&AdvertOverlay::Skip>(this);
    bound = true;
    open = true;
    // Forgets the last advert's number, so the first Follow writes the label even if the new
    // count-down starts at that same number.
    shownCountdown = -1;
    gameObject().SetActive(true);
    const sdk::HouseAdvert* advert = HouseAdvertOf(engine());
    if (testLabel) testLabel->SetActive(advert && advert->testMode());
    if (advert) Follow(*advert);
}

void AdvertOverlay::Close() {
    open = false;
    gameObject().SetActive(false);
}

void AdvertOverlay::Skip() {
    if (sdk::HouseAdvert* advert = HouseAdvertOf(engine())) advert->Skip();
    Close();
}

void AdvertOverlay::OnFrameStep() {
    if (!open) return;
    // Once the advert stops showing, the panel keeps its last picture until Close is called.
    if (const sdk::HouseAdvert* advert = HouseAdvertOf(engine()); advert && advert->isShowing()) Follow(*advert);
}

void AdvertOverlay::Follow(const sdk::HouseAdvert& advert) {
    if (video) video->SetTime(advert.elapsed());
    // 3 of 12 seconds fill 0.25; a duration of zero shows a full bar instead of dividing by it.
    if (progressFill)
        progressFill->SetFillAmount(advert.duration() > 0.0f ? advert.elapsed() / advert.duration() : 1.0f);
    const int left = advert.countdown();
    // The number stays the same for many frames, so the label is formatted and set only when it
    // changes.
    if (left == shownCountdown || !countdownText) return;
    shownCountdown = left;
    std::array<char, 32> label{};
    const std::size_t n = ServiceOverlaysText::Countdown(left, label);
    countdownText->SetText(std::string_view(label.data(), n));
}
