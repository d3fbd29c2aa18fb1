/*
 * Each late step, first steers the pager toward the page that holds a navigated selection, then
 * recolours the dots if the target page has changed.
 */
#include "content/menu/PageFollower.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/ui/LevelSelectScrollView.h"

namespace content {

void PageFollower::OnLateStep() {
    if (!pager) return;
    if (engine::UiModule* ui = engine::UiModule::Current()) {
        engine::EventSystem& events = ui->eventSystem();
        engine::GameObject* selected = events.currentSelectedGameObject();
        if (selected && events.selectedByNavigation()) {
            for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
                if (!pages[static_cast<std::size_t>(i)] ||
                    !selected->transform().IsChildOf(*pages[static_cast<std::size_t>(i)]))
                    continue;
                const int target = pager->TargetPage();
                // At most one scroll call per step; a selection further away is caught up on in
                // later steps.
                if (i > target) pager->ScrollRight();
                if (i < target) pager->ScrollLeft();
                break;
            }
        }
    }
    const int page = pager->TargetPage();
    // shownPage starts at -1, so the first pass colours the dots even for page 0.
    if (page == shownPage) return;
    shownPage = page;
    for (int i = 0; i < static_cast<int>(dots.size()); ++i)
        if (dots[static_cast<std::size_t>(i)])
            dots[static_cast<std::size_t>(i)]->SetColor(i == page ? onColour : offColour);
}

} // namespace content
