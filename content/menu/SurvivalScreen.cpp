/*
 * Builds the survival level selection from the game's level table. Levels with a survival scene
 * are collected first, LevelPages then makes a pager with that many pages, and each page is filled
 * with record tiles, buttons and a signed-out notice. A SurvivalLevelSelect component on each page
 * receives those widgets and its level's index. The texts built here are placeholders, since no
 * records are read.
 */
#include "content/menu/SurvivalScreen.h"

#include <string>

#include "content/GameTables.h"
#include "content/UiFactory.h"
#include "content/menu/LevelPages.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shell/GameManager.h"
#include "game/ui/LevelSelectScrollView.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/SurvivalLevelSelect.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;
using Style = MenuStyle;

std::string Num(int n) { return engine::Format::Int(n); }

} // namespace

SurvivalScreen SurvivalScreen::Build(MenuContext& context, engine::Transform& parent) {
    SurvivalScreen s;
    std::vector<int> levels;
    // A scene index of NO_SCENE_INDEX or above means the level has no survival arena. The table
    // index is stored, not a running number: if levels 0 and 2 qualify, page 1 belongs to level 2
    // and its buttons are named "Arena 3".
    for (int i = 0; i < static_cast<int>(context.tables.game.levelData.size()); ++i)
        if (context.tables.game.levelData[static_cast<std::size_t>(i)].survivalLevelSceneIndex <
            GameManager::NO_SCENE_INDEX)
            levels.push_back(i);
    const LevelPages::Screen screen = LevelPages::MakeScreen(context, parent, "Survival Screen", "SURVIVAL",
                                                             static_cast<int>(levels.size()), Style::ORANGE);
    s.root = screen.root;
    s.backButton = screen.back;
    const LevelPages::Pager& p = screen.pager;
    s.pager = p.pager;
    s.leftArrow = p.left;
    s.rightArrow = p.right;

    engine::Button* first = nullptr;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const int level = levels[k];
        // Pages are addressed by k and levels by their table index; the two differ as soon as a
        // level has been left out.
        engine::Transform& page = *p.pages[k];
        const Vec4 colour = LevelPages::Colour(level);
        engine::Transform& c =
            LevelPages::Card(context, page, "Arena", level, Style::ORANGE, "Endless waves. Survive as long as you can.")
                .transform();

        // Two record tiles.
        engine::Text* values[2] = {};
        // The order matters: values[0] becomes the body count and values[1] the highest wave
        // further down.
        const char* captions[2] = {"BEST BODY COUNT", "HIGHEST WAVE"};
        for (int r = 0; r < 2; ++r) {
            // The tiles land at x -290 and 290; at 520 wide they leave a gap of 60.
            engine::GameObject& tile = MenuWidgets::Card(c, std::string(captions[r]) + " Tile", {520.0f, 250.0f},
                                                         {-290.0f + 580.0f * r, 50.0f}, colour, Style::PANEL_LIGHT);
            MenuWidgets::Label(tile.transform(), "Caption", captions[r], 32.0f, Style::TEXT_DIM, {500.0f, 50.0f},
                               {0.0f, 80.0f}, engine::TextAnchor::MiddleCenter, true);
            values[r] = &MenuWidgets::Label(tile.transform(), "Value", "0", 110.0f, Style::TEXT, {500.0f, 140.0f},
                                            {0.0f, -25.0f}, engine::TextAnchor::MiddleCenter, true);
        }
        engine::Button& play = MenuWidgets::Button(c, "Arena " + Num(level + 1) + " Play Button", "PLAY",
                                                   {420.0f, 120.0f}, {-230.0f, -220.0f}, Style::GREEN, 52.0f);
        engine::Button& board = MenuWidgets::Button(c, "Arena " + Num(level + 1) + " Leaderboard Button", "LEADERBOARD",
                                                    {420.0f, 120.0f}, {230.0f, -220.0f}, Style::BLUE, 40.0f);
        // Keeps the play button of the first page, where focus should start.
        if (!first) first = &play;
        engine::Text* noticeText = nullptr;
        // Notice hands its text back through the last argument, which is used right afterwards to
        // set the message and size.
        engine::GameObject& notice =
            MenuWidgets::Notice(c, "Signed Out Notice", {900.0f, 90.0f}, {0.0f, -120.0f}, Style::YELLOW, &noticeText);
        noticeText->SetText("Sign in to Google Play Games to see the leaderboard");
        noticeText->SetFontSize(32.0f);

        auto& select = page.gameObject().AddComponent<Main_Menu::SurvivalLevelSelect>();
        select.levelIndex = level;
        select.bodyCountText = values[0];
        select.highestWaveText = values[1];
        select.playButton = &play;
        select.leaderBoardButton = &board;
        select.signedOutPanel = &notice;
        s.pages.push_back(&select);
    }
    // With no survival levels there is no button to select, so the focus component is left out.
    if (first) s.root->AddComponent<ScreenFocus>().firstSelected = first;
    s.root->SetActive(false);
    return s;
}

} // namespace content
