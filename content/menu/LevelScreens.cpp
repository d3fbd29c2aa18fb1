/*
 * Builds the menu's two level selections, classic and survival, as object trees under a given
 * parent. Both builders take the same path: a stretched root with a backdrop and header, a shared
 * pager that makes the pages, arrows and dots, then one card of widgets per page. The game
 * components put on the pages and stage buttons are given their level index and pointers to the
 * widgets they work with. The returned structs hold plain pointers into the scene. Both roots are
 * switched off at the end, so a caller has to activate a screen to show it.
 */
#include "content/menu/LevelScreens.h"

#include <string>

#include "content/GameTables.h"
#include "content/UiFactory.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/PageFollower.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/GameManager.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/LevelSelectScrollView.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/SurvivalLevelSelect.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;
using Style = MenuStyle;

// The arrows and page dots are placed by hand around this size, so changing it means moving them
// too. The cards, 1360 by 700, are 140 narrower and 60 lower than the view.
const Vec2 VIEW{1500.0f, 760.0f};
// Indexed by level % 6, as LEVEL_NAMES is, so a seventh level (index 6) starts again with the
// first colour and name.
const Vec4 LEVEL_COLOURS[6] = {Style::CYAN, Style::GREEN, Style::YELLOW, Style::ORANGE, Style::PINK, Style::PURPLE};
const char* LEVEL_NAMES[6] = {"SCRAPYARD", "NEON DOCKS", "SAND PIT", "FOUNDRY", "CRYO VAULT", "THE CORE"};

std::string Num(int n) { return engine::Format::Int(n); }

// A full-screen backdrop, so the 3D stage does not show through the selection.
void Backdrop(engine::Transform& root, const Vec4& accent) {
    engine::Image& back = UiFactory::MakeImage(root, "Backdrop", Style::INK, Vec2(0.0f));
    back.rectTransform()->StretchToParent();
    // Neither the backdrop nor its bands are raycast targets, which keeps this decoration out of
    // pointer hit tests.
    back.SetRaycastTarget(false);
    // Broad diagonal-looking bands of the screen's colour give the backdrop some depth.
    for (int i = 0; i < 3; ++i) {
        // Each band is thinner, higher and a little stronger than the one before: heights 140,
        // 110, 80 at y -380, -320, -260 with alpha 0.05, 0.07, 0.09.
        engine::Image& band =
            UiFactory::MakeImage(back.transform(), "Band " + Num(i), Style::Alpha(accent, 0.05f + 0.02f * i),
                                 {2600.0f, 140.0f - 30.0f * i}, {0.0f, -380.0f + 60.0f * i});
        band.SetRaycastTarget(false);
    }
}

// The parts of one paged view that the builders still need after MakePager returns. The pointers
// are borrowed from the scene, and pages is in page order.
struct Pager {
    engine::ScrollRect* scroll = nullptr;
    LevelSelectScrollView* pager = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    std::vector<engine::Transform*> pages;
};

// A paged view with arrow buttons beside it and dots under it.
Pager MakePager(MenuContext& context, engine::Transform& root, int count, const Vec4& accent) {
    Pager p;
    p.scroll = &UiFactory::MakePager(root, "Level Pages", VIEW, {0.0f, -40.0f}, count);
    // Object names count from 1 while p.pages counts from 0; the builders index it by the
    // zero-based position.
    for (int i = 0; i < count; ++i)
        p.pages.push_back(&UiFactory::MakePage(*p.scroll, "Page " + Num(i + 1), i).transform());
    p.pager = &p.scroll->gameObject().AddComponent<LevelSelectScrollView>();
    // Has to equal the number of pages made above and of dots made below.
    p.pager->numLevels = count;
    p.pager->scrollTime = 0.3f;
    // At x 830 and 110 wide, an arrow begins at 775, just clear of the view's edge at 750. Its y
    // matches the view's centre, -40.
    p.left = &MenuWidgets::Button(root, "Scroll Left Button", "<", {110.0f, 160.0f}, {-830.0f, -40.0f}, accent, 70.0f);
    p.right = &MenuWidgets::Button(root, "Scroll Right Button", ">", {110.0f, 160.0f}, {830.0f, -40.0f}, accent, 70.0f);
    LevelSelectScrollView* pager = p.pager;
    // The listeners capture the component pointer by value. Capturing p by reference would dangle,
    // as p is a local that is returned from here.
    p.left->onClick.AddListener([pager] { pager->ScrollLeft(); });
    p.right->onClick.AddListener([pager] { pager->ScrollRight(); });
    PageFollower& follower = root.gameObject().AddComponent<PageFollower>();
    follower.pager = p.pager;
    // Copied rather than moved, because the builders go on to fill p.pages.
    follower.pages = p.pages;
    follower.onColour = accent;
    follower.offColour = Style::Alpha(Style::TEXT_DIM, 0.35f);
    const float gap = 44.0f;
    // Centres the row of dots whatever the count: four dots 44 apart sit at x -66, -22, 22 and 66.
    // They all start in the off colour, and the follower holds them in page order.
    for (int i = 0; i < count; ++i)
        follower.dots.push_back(&UiFactory::MakeIcon(root, "Page Dot " + Num(i + 1), context.art.disc,
                                                     follower.offColour, {24.0f, 24.0f},
                                                     {(static_cast<float>(i) - (count - 1) * 0.5f) * gap, -455.0f}));
    return p;
}

} // namespace

// Fills one page per classic level, each with six stage buttons. The outer index of the returned
// stages is the level and the inner one the position on the card, not the variant index.
ClassicScreen ClassicScreen::Build(MenuContext& context, engine::Transform& parent) {
    ClassicScreen s;
    engine::RectTransform& rootRect = UiFactory::MakeStretched(parent, "Classic Screen");
    s.root = &rootRect.gameObject();
    engine::Transform& root = rootRect.transform();
    Backdrop(root, Style::CYAN);
    s.backButton = &MenuWidgets::Header(root, "CLASSIC", Style::CYAN);

    const int levels = context.tables.progress.numClassicLevels;
    Pager p = MakePager(context, root, levels, Style::CYAN);
    s.pager = p.pager;
    s.leftArrow = p.left;
    s.rightArrow = p.right;

    // The stage whose win opens the next level.
    int unlockStage = 1;
    // Turns the unlocking variant index into the stage number players see, which is its position
    // in STAGE_VARIANTS plus one. If no entry matches, the number stays 1.
    for (int i = 0; i < 6; ++i)
        if (STAGE_VARIANTS[i] == context.tables.progress.nextClassicLevelUnlockIndex) unlockStage = i + 1;

    for (int level = 0; level < levels; ++level) {
        engine::Transform& page = *p.pages[static_cast<std::size_t>(level)];
        const Vec4 colour = LEVEL_COLOURS[level % 6];
        engine::GameObject& card = MenuWidgets::Card(page, "Level Card", {1360.0f, 700.0f}, {0.0f, 0.0f}, colour);
        MenuWidgets::Label(card.transform(), "Level Title", "LEVEL " + Num(level + 1), 70.0f, colour, {640.0f, 90.0f},
                           {-330.0f, 285.0f}, engine::TextAnchor::MiddleLeft, true);
        MenuWidgets::Label(card.transform(), "Level Name", LEVEL_NAMES[level % 6], 40.0f, Style::TEXT_DIM,
                           {640.0f, 60.0f}, {330.0f, 285.0f}, engine::TextAnchor::MiddleRight, true);
        MenuWidgets::Label(card.transform(), "Hint", "Clear every bot. Beat the clock for a better medal.", 30.0f,
                           Style::TEXT_DIM, {1200.0f, 50.0f}, {0.0f, 222.0f});

        std::vector<Main_Menu::LevelButton*> stages;
        for (int i = 0; i < 6; ++i) {
            // Position and variant are separate: the button shows i + 1, but the stage it stands
            // for is STAGE_VARIANTS[i].
            const int variant = STAGE_VARIANTS[i];
            // Three columns by two rows. Stage 5 (i = 4) is in column 1 of the lower row, at x 0,
            // y -170.
            const Vec2 at{-420.0f + 420.0f * static_cast<float>(i % 3), i < 3 ? 70.0f : -170.0f};
            engine::Button& button =
                MenuWidgets::Button(card.transform(), "Level " + Num(level + 1) + " Stage " + Num(i + 1) + " Button",
                                    "", {340.0f, 200.0f}, at, MenuStyle::Shade(colour, 0.8f));
            engine::Transform& b = button.transform();
            MenuWidgets::Label(b, "Stage Number", Num(i + 1), 84.0f, Style::INK, {200.0f, 110.0f}, {-80.0f, 12.0f},
                               engine::TextAnchor::MiddleCenter, true);
            MenuWidgets::Label(b, "Stage Caption", "STAGE", 26.0f, Style::Alpha(Style::INK, 0.8f), {200.0f, 40.0f},
                               {-80.0f, -62.0f}, engine::TextAnchor::MiddleCenter, true);
            // The medal slot: an empty star outline shows where a medal will go.
            UiFactory::MakeIcon(b, "Medal Slot", context.art.star, Style::Alpha(Style::INK, 0.25f), {120.0f, 120.0f},
                                {90.0f, 5.0f});
            // These two indexes identify the stage; the menu pilot also finds its button by them,
            // not by the object's name.
            auto& lb = button.gameObject().AddComponent<Main_Menu::LevelButton>();
            lb.levelIndex = level;
            lb.levelVariantIndex = variant;
            // The three stars share the medal slot's position and size, so they cover one another
            // if more than one is shown.
            lb.bronzeStarPanel =
                &MenuWidgets::Star(b, context.art, "Bronze Star", Style::BRONZE, 120.0f, {90.0f, 5.0f});
            lb.silverStarPanel =
                &MenuWidgets::Star(b, context.art, "Silver Star", Style::SILVER, 120.0f, {90.0f, 5.0f});
            lb.goldStarPanel = &MenuWidgets::Star(b, context.art, "Gold Star", Style::GOLD, 120.0f, {90.0f, 5.0f});
            lb.lockedPanel = &MenuWidgets::Lock(b, context.art, "", 90.0f);
            stages.push_back(&lb);
        }
        s.stages.push_back(stages);

        auto& select = page.gameObject().AddComponent<Main_Menu::LevelSelect>();
        select.levelIndex = level;
        // level is zero-based, so Num(level) is the displayed number of the level before: the page
        // titled LEVEL 3 has level 2 and asks for a stage of level 2. The first page has no level
        // before it and just says LOCKED.
        select.lockedPanel = &MenuWidgets::Lock(
            card.transform(), context.art,
            level == 0 ? "LOCKED" : "Finish stage " + Num(unlockStage) + " of level " + Num(level) + " to unlock",
            160.0f);
        s.pages.push_back(&select);
    }
    // Every entry of stages has six buttons, so a non-empty list is enough to make [0][0] valid.
    // With no classic levels there is nothing to focus.
    if (!s.stages.empty())
        root.gameObject().AddComponent<ScreenFocus>().firstSelected = s.stages[0][0]->GetComponent<engine::Button>();
    // Switched off only after the whole tree is in place; the home screen's button turns it on.
    s.root->SetActive(false);
    return s;
}

// Fills one page per level that has a survival scene, so page positions and level indexes can
// differ.
SurvivalScreen SurvivalScreen::Build(MenuContext& context, engine::Transform& parent) {
    SurvivalScreen s;
    engine::RectTransform& rootRect = UiFactory::MakeStretched(parent, "Survival Screen");
    s.root = &rootRect.gameObject();
    engine::Transform& root = rootRect.transform();
    Backdrop(root, Style::ORANGE);
    s.backButton = &MenuWidgets::Header(root, "SURVIVAL", Style::ORANGE);

    std::vector<int> levels;
    // Keeps the indexes of levels whose survival scene lies below the NO_SCENE_INDEX marker. If
    // only levels 0 and 2 have one, levels is {0, 2} and two pages are made.
    for (int i = 0; i < static_cast<int>(context.tables.game.levelData.size()); ++i)
        if (context.tables.game.levelData[static_cast<std::size_t>(i)].survivalLevelSceneIndex <
            GameManager::NO_SCENE_INDEX)
            levels.push_back(i);
    Pager p = MakePager(context, root, static_cast<int>(levels.size()), Style::ORANGE);
    s.pager = p.pager;
    s.leftArrow = p.left;
    s.rightArrow = p.right;

    engine::Button* first = nullptr;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const int level = levels[k];
        // Pages go by k; titles, colours and the component's levelIndex go by level. In the
        // example of levels 0 and 2, the second page reads ARENA 3.
        engine::Transform& page = *p.pages[k];
        const Vec4 colour = LEVEL_COLOURS[level % 6];
        engine::GameObject& card =
            MenuWidgets::Card(page, "Arena Card", {1360.0f, 700.0f}, {0.0f, 0.0f}, Style::ORANGE);
        engine::Transform& c = card.transform();
        MenuWidgets::Label(c, "Arena Title", "ARENA " + Num(level + 1), 70.0f, Style::ORANGE, {640.0f, 90.0f},
                           {-330.0f, 285.0f}, engine::TextAnchor::MiddleLeft, true);
        MenuWidgets::Label(c, "Arena Name", LEVEL_NAMES[level % 6], 40.0f, Style::TEXT_DIM, {640.0f, 60.0f},
                           {330.0f, 285.0f}, engine::TextAnchor::MiddleRight, true);
        MenuWidgets::Label(c, "Hint", "Endless waves. Survive as long as you can.", 30.0f, Style::TEXT_DIM,
                           {1200.0f, 50.0f}, {0.0f, 222.0f});

        // Two record tiles.
        engine::Text* values[2] = {};
        const char* captions[2] = {"BEST BODY COUNT", "HIGHEST WAVE"};
        for (int r = 0; r < 2; ++r) {
            // The tiles sit at x -290 and 290; at 520 wide they leave a gap of 60 between them.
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
        // Remembers the first arena's play button for the screen's focus. It stays null when no
        // level has a survival scene, and then no ScreenFocus is added.
        if (!first) first = &play;
        engine::Text* noticeText = nullptr;
        engine::GameObject& notice =
            MenuWidgets::Notice(c, "Signed Out Notice", {900.0f, 90.0f}, {0.0f, -120.0f}, Style::YELLOW, &noticeText);
        // Notice returns the panel and hands its text back through the last argument, which is
        // used here without a null check.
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
    if (first) root.gameObject().AddComponent<ScreenFocus>().firstSelected = first;
    s.root->SetActive(false);
    return s;
}

} // namespace content
