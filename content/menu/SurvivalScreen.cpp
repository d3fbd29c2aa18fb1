/*
 * Builds one page for each level that has a survival scene and gathers the pages into a screen
 * with a pager, arrows and a back button. LevelPages makes the frame and the pages; Build then
 * fills each page with an arena card and adds a SurvivalLevelSelect that holds the card's texts
 * and buttons. Bindings joins the rows of LevelPages with those of the card in the same way.
 */
#include "content/menu/SurvivalScreen.h"

#include <string>

#include "content/GameTables.h"
#include "content/menu/LevelPages.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/GameManager.h"
#include "game/ui/LevelSelectScrollView.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/SurvivalLevelSelect.h"

namespace content {
namespace {

constexpr const char* SURVIVAL_LAYOUT = "survival.json";

constexpr UiBinding SURVIVAL_BINDINGS[] = {
    {SURVIVAL_LAYOUT, "", "Survival Screen", UiNeed::Object},
    {SURVIVAL_LAYOUT, "Arena Card", "BEST BODY COUNT Tile/Value", UiNeed::Text},
    {SURVIVAL_LAYOUT, "Arena Card", "HIGHEST WAVE Tile/Value", UiNeed::Text},
    {SURVIVAL_LAYOUT, "Arena Card", "Arena {level} Play Button", UiNeed::Button},
    {SURVIVAL_LAYOUT, "Arena Card", "Arena {level} Leaderboard Button", UiNeed::Button},
    {SURVIVAL_LAYOUT, "Arena Card", "Signed Out Notice", UiNeed::Object},
};

} // namespace

// Returned by value, not as a span over a constant table, because the list is put together at run
// time.
std::vector<UiBinding> SurvivalScreen::Bindings() {
    std::vector<UiBinding> all = LevelPages::Bindings(SURVIVAL_LAYOUT);
    all.insert(all.end(), std::begin(SURVIVAL_BINDINGS), std::end(SURVIVAL_BINDINGS));
    return all;
}

SurvivalScreen SurvivalScreen::Build(MenuContext& context, engine::Transform& parent) {
    SurvivalScreen s;
    std::vector<int> levels;
    // Keeps the indices of the levels that have a survival scene. If only the first and last of
    // four have one, levels is {0, 3} and two pages are made.
    for (int i = 0; i < static_cast<int>(context.tables.game.levelData.size()); ++i)
        if (context.tables.game.levelData[static_cast<std::size_t>(i)].survivalLevelSceneIndex <
            GameManager::NO_SCENE_INDEX)
            levels.push_back(i);
    const LevelPages::Screen screen =
        LevelPages::MakeScreen(context, parent, SURVIVAL_LAYOUT, static_cast<int>(levels.size()));
    const LayoutView& view = screen.view;
    s.root = screen.root;
    s.backButton = screen.back;
    s.pager = screen.pager;
    s.leftArrow = screen.left;
    s.rightArrow = screen.right;

    engine::Button* first = nullptr;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // k counts pages while level indexes the tables: in that example page 1 holds level 3. Its
        // card is labelled 4, counting from 1, but levelIndex stays 3.
        const int level = levels[k];
        engine::Transform& page = *screen.pages[k];
        const LayoutView card = view.Make("Arena Card", page,
                                          {{"level", engine::Format::Int(level + 1)},
                                           {"name", LevelPages::Name(context, level)},
                                           {"accent", LevelPages::ColourName(context, level)}});
        engine::Button& play = card.Get<engine::Button>("Arena {level} Play Button");
        if (!first) first = &play;

        auto& select = page.gameObject().AddComponent<Main_Menu::SurvivalLevelSelect>();
        select.levelIndex = level;
        select.bodyCountText = &card.Get<engine::Text>("BEST BODY COUNT Tile/Value");
        select.highestWaveText = &card.Get<engine::Text>("HIGHEST WAVE Tile/Value");
        select.playButton = &play;
        select.leaderBoardButton = &card.Get<engine::Button>("Arena {level} Leaderboard Button");
        select.signedOutPanel = &card.Object("Signed Out Notice");
        s.pages.push_back(&select);
    }
    // Without a survival level there is no play button to select, so no ScreenFocus is added.
    if (first) s.root->AddComponent<ScreenFocus>().firstSelected = first;
    s.root->SetActive(false);
    return s;
}

} // namespace content
