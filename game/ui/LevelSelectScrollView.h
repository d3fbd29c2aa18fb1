#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"

/// Pages a horizontal scroll view of levels left and right, one level per step, with a short eased scroll:
/// each frame of a scroll moves the view a growing share of the way from where it is to the target, and the
/// last frame lands on the target.
class LevelSelectScrollView : public engine::Component {
  public:
    /// Number of level pages in the scroll view. [>= 2]
    int numLevels = 2;
    /// Seconds of game time one scroll takes. [> 0]
    float scrollTime = 0.25f;
    /// Normalised distance of one page, 1 / (numLevels - 1); computed on the first frame.
    float scrollAmount = 1.0f;
    /// The scroll view on the same object; fetched on the first frame.
    engine::ScrollView* levelScrollRect = nullptr;
    /// Target normalised horizontal position: 0 the first page, 1 the last.
    float currScrollPosition = 0.0f;
    /// The running scroll, if any.
    engine::RoutineHandle scrollCoroutine;
    /// True while a scroll runs.
    bool scrolling = false;

    /// One page to the left (stays at the first page).
    void ScrollLeft();
    /// One page to the right (stays at the last page).
    void ScrollRight();
    /// The page the view is heading to, from 0.
    int TargetPage() const;

    /// Takes the scroll view and computes the page step.
    void OnFirstFrame() override;

  private:
    void ScrollBy(float amount);
    engine::Routine ScrollToPosition();
};
