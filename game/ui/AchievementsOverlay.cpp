/*
 * Fills the achievements panel from a list that arrives through a callback. Show clears the panel,
 * raises `request` and asks the services; the answer goes to OnAchievements, which passes
 * achievements to Fill row by row and sets the summary, the status line and the scroll height.
 * `request`, `open` and `alive` together decide whether an answer still counts, so a late one
 * cannot touch a panel that was closed, reopened or destroyed meanwhile.
 */
#include "game/ui/AchievementsOverlay.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/AchievementsOverlayIcon.h"
#include "game/ui/ServiceOverlaysText.h"
#include "sdk/GameServices.h"
#include "sdk/Services.h"

engine::Selectable* AchievementsOverlay::DefaultSelection() const { return closeButton; }

void AchievementsOverlay::Show() {
    // Bound when first shown: the scene gives the panel its pieces after the component is made.
    if (!bound && closeButton) closeButton->onClick.AddListener<&AchievementsOverlay::Close>(this);
    bound = true;
    open = true;
    ++request;
    gameObject().SetActive(true);
    // Rows keep the contents of the previous list, so they stay hidden until Fill turns on the
    // ones it has rewritten.
    for (AchievementsOverlayRow& r : rows)
        if (r.root) r.root->SetActive(false);
    if (summaryText) summaryText->SetText("");
    sdk::Services* services = sdk::Services::Find(engine());
    if (!services) {
        loading = false;
        return ShowStatus("Achievements could not be loaded");
    }
    // Set before the request goes out, so that an answer given during the call itself would still
    // leave loading false.
    loading = true;
    ShowStatus("Loading...");
    services->gameServices().LoadAchievements(
        [this, weak = std::weak_ptr<int>(alive), asked = request](const std::vector<sdk::Achievement>& list) {
            // `alive` dies with the component, so expired() must be tested first: the other two
            // checks read members through `this`. Show, Close, Show takes request from 0 to 3, and
            // the answer to the first Show then fails because 1 != 3.
            if (weak.expired() || asked != request || !open) return;
            loading = false;
            OnAchievements(list);
        });
}

void AchievementsOverlay::Close() {
    open = false;
    loading = false;
    ++request;
    gameObject().SetActive(false);
}

void AchievementsOverlay::OnAchievements(const std::vector<sdk::Achievement>& list) {
    const std::size_t n = std::min(rows.size(), list.size());
    int unlocked = 0;
    // Counts the whole list, not just the rows: with 10 rows and 12 achievements the summary still
    // says "of 12".
    for (const sdk::Achievement& a : list) unlocked += a.isUnlocked ? 1 : 0;
    for (std::size_t i = 0; i < n; ++i) Fill(rows[i], list[i]);
    if (summaryText)
        summaryText->SetText(std::to_string(unlocked) + " of " + std::to_string(list.size()) + " unlocked");
    // An empty list is what a signed-out player gets.
    ShowStatus(list.empty() ? "No achievements to show" : "");
    if (scroll && scroll->content()) {
        engine::RectTransform& content = *scroll->content();
        // Only filled rows count towards the height: 7 rows at a pitch of 100 give 700. The size
        // is set before the scroll position, which is relative to it.
        content.SetSizeDelta({content.sizeDelta().x, rowPitch * static_cast<float>(n)});
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void AchievementsOverlay::Fill(AchievementsOverlayRow& row, const sdk::Achievement& a) {
    const bool hidden = !a.isRevealed && !a.isUnlocked;
    if (row.root) row.root->SetActive(true);
    if (row.background) row.background->SetColor(a.isUnlocked ? unlockedColour : lockedColour);
    if (row.icon)
        row.icon->SetState(a.isUnlocked ? AchievementsOverlayIcon::State::Unlocked
                           : hidden     ? AchievementsOverlayIcon::State::Hidden
                                        : AchievementsOverlayIcon::State::Locked);
    if (row.name) row.name->SetText(hidden ? "Hidden achievement" : a.name);
    if (row.description) row.description->SetText(hidden ? "Keep playing to reveal it." : a.description);
    // An unlocked achievement gets a full bar whatever its percentage says; otherwise 40 percent
    // becomes a fill of 0.4.
    const float done = a.isUnlocked ? 1.0f : static_cast<float>(std::clamp(a.percentCompleted, 0.0, 100.0) / 100.0);
    if (row.progressFill) row.progressFill->SetFillAmount(done);
    if (row.progress) {
        if (a.isIncremental && !hidden)
            row.progress->SetText(std::to_string(a.isUnlocked ? a.totalSteps : a.currentSteps) + " / " +
                                  std::to_string(a.totalSteps));
        else
            row.progress->SetText(ServiceOverlaysText::Percent(a.isUnlocked ? 100.0 : a.percentCompleted));
    }
    if (row.state) {
        if (a.isUnlocked) {
            const std::string when = ServiceOverlaysText::LocalDateTime(a.unlockedMs);
            row.state->SetText(when.empty() ? std::string("Unlocked") : "Unlocked " + when);
        } else {
            row.state->SetText(hidden ? "Hidden" : "Locked");
        }
    }
}

void AchievementsOverlay::ShowStatus(const char* text) {
    if (!statusText) return;
    statusText->SetText(text);
    statusText->gameObject().SetActive(text[0] != '\0');
}
