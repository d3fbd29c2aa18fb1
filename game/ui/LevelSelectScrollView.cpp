/*
 * Keeps a normalised target, moves it one page per call and lets a routine ease the scroll view
 * towards it. OnFirstFrame has to run first, as it finds the view and computes the step.
 */
#include "game/ui/LevelSelectScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

void LevelSelectScrollView::OnFirstFrame() {
    levelScrollRect = GetComponent<engine::ScrollView>();
    // A single page has nowhere to go; a step of 1 keeps the position at 0 or 1 instead of dividing by zero.
    scrollAmount = numLevels > 1 ? 1.0f / static_cast<float>(numLevels - 1) : 1.0f;
}

void LevelSelectScrollView::ScrollLeft() { ScrollBy(-scrollAmount); }

void LevelSelectScrollView::ScrollRight() { ScrollBy(scrollAmount); }

int LevelSelectScrollView::TargetPage() const {
    // Rounding absorbs float error from repeated steps: with 4 pages, 0.6667 × 3 gives page 2.
    return static_cast<int>(std::lround(currScrollPosition * static_cast<float>(numLevels > 1 ? numLevels - 1 : 0)));
}

void LevelSelectScrollView::ScrollBy(float amount) {
    currScrollPosition = engine::Math::Clamp(currScrollPosition + amount, 0.0f, 1.0f);
    // Two routines would pull the same view at once. The flag is cleared by hand, since a stopped
    // routine does not reach its last line.
    if (scrolling) StopRoutine(scrollCoroutine);
    scrolling = false;
    scrollCoroutine = StartRoutine(ScrollToPosition());
}

engine::Routine LevelSelectScrollView::ScrollToPosition() {
    scrolling = true;
    float elapsed = 0.0f;
    while (elapsed < scrollTime) {
        elapsed += engine::Time::deltaTime();
        if (levelScrollRect) {
            const float from = levelScrollRect->horizontalNormalizedPosition();
            // With scrollTime 0.25 and frames of 0.1 s, t is 0.4, 0.8 and 1, taking a view from 0
            // through 0.4 and 0.88 to 1.
            const float t = engine::Math::Clamp01(elapsed / scrollTime);
            levelScrollRect->SetHorizontalNormalizedPosition(engine::Math::Lerp(from, currScrollPosition, t));
        }
        co_await engine::WaitFrames{1};
    }
    scrolling = false;
}
