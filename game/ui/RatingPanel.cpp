/*
 * Decides once, on the panel's first frame, whether the panel stays up. Accepting opens the store
 * page and raises a flag. The next pause of the app then stores the rated mark, which hides the
 * panel on later loads too.
 */
#include "game/ui/RatingPanel.h"

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"

void RatingPanel::OnFirstFrame() {
    engine::SettingsStore& settings = engine().settings();
    // Returning here also leaves the counter as it is and the button unwired.
    if (settings.GetInt(RATED, 0) == 1) {
        engine::Log("Rated, disabled \n\n\n\n\n");
        gameObject().SetActive(false);
        return;
    }
    const int n = settings.GetInt(NUM_LOADS, 1);
    // A period below 1 would divide by zero; it means "every load".
    const int period = numLoadsBeforeRating < 1 ? 1 : numLoadsBeforeRating;
    // With a period of 5, loads 1 to 4 hide the panel and load 5 shows it.
    if (n % period == 0) {
        engine::Log("Ask Rating, numLoads: " + engine::Format::Int(n) + " \n\n\n\n\n");
        gameObject().SetActive(true);
    } else {
        engine::Log("Not Rated, numLoads: " + engine::Format::Int(n) + " \n\n\n\n\n");
        gameObject().SetActive(false);
    }
    // A counter that has reached the top stays there rather than wrapping to a negative count.
    settings.SetInt(NUM_LOADS, n < std::numeric_limits<int>::max() ? n + 1 : n);
    if (positiveButton) positiveButton->onClick.AddListener<&RatingPanel::LaunchPlayStore>(this);
}

void RatingPanel::LaunchPlayStore() {
    // Raised before the store opens, so that the pause that follows finds it set.
    waitingForRating = true;
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

void RatingPanel::OnAppPause(bool paused) {
    if (!paused || !waitingForRating) return;
    gameObject().SetActive(false);
    engine().settings().SetInt(RATED, 1);
}
