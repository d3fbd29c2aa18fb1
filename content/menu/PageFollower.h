#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {
class Image;
class Transform;
} // namespace engine
class LevelSelectScrollView;

namespace content {

/// Companion of a paged level view: lights the dot of the page the view is heading to, and pages the view
/// when keys or the gamepad move the selection onto a button of another page (so the selection never hides
/// off screen).
class PageFollower : public engine::Component {
  public:
    /// The pager (not owned).
    LevelSelectScrollView* pager = nullptr;
    /// The page rectangles, in order (not owned).
    std::vector<engine::Transform*> pages;
    /// One dot per page (not owned; may be empty).
    std::vector<engine::Image*> dots;
    /// Colours of the current page's dot and of the others.
    engine::Vec4 onColour{1.0f};
    engine::Vec4 offColour{1.0f, 1.0f, 1.0f, 0.3f};

    void OnLateStep() override;

  private:
    int shownPage = -1;
};

} // namespace content
