/*
 * Builds the full-screen advert panel: a framed video area with headline and slogan, a progress
 * bar and caption beneath it, and labels with a skip button above. The AdvertOverlay component on
 * the backdrop receives the parts that change while an advert runs, namely the video, the bar, the
 * countdown, the test label and the skip button. Playback and timing are not handled here, and the
 * panel is inactive when Build returns.
 */
#include "content/overlays/AdvertScreen.h"

#include "content/overlays/OverlayStyle.h"
#include "content/overlays/OverlayWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AdvertOverlay.h"
#include "game/ui/AdvertOverlayVideo.h"

namespace content {
namespace {

using engine::Vec2;
using S = OverlayStyle;

constexpr Vec2 VIDEO_SIZE{1280.0f, 720.0f};
constexpr Vec2 VIDEO_CENTRE{0.0f, 40.0f};

} // namespace

AdvertOverlay& AdvertScreen::Build(engine::Transform& canvas) {
    engine::Image& backdrop = OverlayWidgets::Backdrop(canvas, "Advert Overlay", S::ADVERT_BACKDROP);
    engine::GameObject& panel = backdrop.gameObject();
    engine::Transform& t = panel.transform();
    AdvertOverlay& overlay = panel.AddComponent<AdvertOverlay>();

    // The frame is 12 units larger than the video in both directions and is drawn before it, so a
    // border of 6 units remains visible on each side.
    OverlayWidgets::Image(t, "Advert Frame", S::EDGE, VIDEO_SIZE + Vec2(12.0f), VIDEO_CENTRE);
    engine::RectTransform& screen = OverlayWidgets::Rect(t, "Advert Video", VIDEO_SIZE, VIDEO_CENTRE);
    // Clips what is drawn inside the video area to its rectangle, including the headline and
    // slogan, which are its children.
    screen.gameObject().AddComponent<engine::RectMask>();
    overlay.video = &screen.gameObject().AddComponent<AdvertOverlayVideo>();
    overlay.video->SetRaycastTarget(false);
    engine::Transform& v = screen.transform();
    OverlayWidgets::Label(v, "Advert Headline", "VOLTRUN", 120.0f, S::TEXT, {1200.0f, 140.0f}, {0.0f, 260.0f},
                          engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    OverlayWidgets::Label(v, "Advert Slogan", "Roll in. Power up. Scrap them all.", 44.0f, S::GOLD, {1200.0f, 60.0f},
                          {0.0f, 170.0f}, engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);

    // Placed from the video's lower edge: 40 - 360 - 22 = -342. The bar is 12 high, so 16 units
    // stay free between it and the video.
    overlay.progressFill = &OverlayWidgets::Bar(t, "Advert Progress", S::TRACK, S::GOLD, {VIDEO_SIZE.x, 12.0f},
                                                {0.0f, VIDEO_CENTRE.y - VIDEO_SIZE.y * 0.5f - 22.0f});
    // The side texts line up with the video, which spans x -640 to 640: this box starts at -240 -
    // 400 = -640 and the countdown ends at 420 + 220 = 640. A new video width means moving them
    // too.
    OverlayWidgets::Label(t, "Advert Caption", "Watch to the end to triple your XP", S::SMALL_SIZE + 4.0f, S::TEXT_DIM,
                          {800.0f, 60.0f}, {-240.0f, -400.0f}, engine::TextAnchor::MiddleLeft);
    overlay.countdownText =
        &OverlayWidgets::Label(t, "Advert Countdown", "", 48.0f, S::TEXT, {440.0f, 70.0f}, {420.0f, -400.0f},
                               engine::TextAnchor::MiddleRight, engine::Font::Style::Bold);

    OverlayWidgets::Label(t, "Advert Label", "Advert", S::SMALL_SIZE, S::TEXT_DIM, {300.0f, 60.0f}, {-490.0f, 460.0f},
                          engine::TextAnchor::MiddleLeft);
    // The object is stored rather than the text, because the wording is fixed and just its
    // visibility can vary.
    overlay.testLabel = &OverlayWidgets::Label(t, "Advert Test Label", "Test advert", S::SMALL_SIZE, S::GOLD,
                                               {300.0f, 60.0f}, {-300.0f, 460.0f}, engine::TextAnchor::MiddleLeft)
                             .gameObject();
    overlay.skipButton =
        &OverlayWidgets::Button(t, "Advert Skip Button", "Skip", {220.0f, 72.0f}, {530.0f, 460.0f}, S::SKIP);
    panel.SetActive(false);
    return overlay;
}

} // namespace content
