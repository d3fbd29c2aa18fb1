/*
 * Builds the classic mode's level pages from the progress table and the shared menu helpers.
 * LevelPages supplies the root, the back button and a pager with a page per level; the loop then
 * puts a card with six stage buttons on each page and gives every button's LevelButton its level,
 * variant, stars and lock. Each page also gets a LevelSelect with a lock for the whole level. The
 * returned struct only points at these objects.
 */
#include "content/menu/ClassicScreen.h"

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
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/LevelSelectScrollView.h"
#include "game/ui/ScreenFocus.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;
using Style = MenuStyle;

std::string Num(int n) { return engine::Format::Int(n); }

} // namespace

ClassicScreen ClassicScreen::Build(MenuContext& context, engine::Transform& parent) {
    ClassicScreen s;
    const int levels = context.tables.progress.numClassicLevels;
    const LevelPages::Screen screen =
        LevelPages::MakeScreen(context, parent, "Classic Screen", "CLASSIC", levels, Style::CYAN);
    s.root = screen.root;
    s.backButton = screen.back;
    const LevelPages::Pager& p = screen.pager;
    s.pager = p.pager;
    s.leftArrow = p.left;
    s.rightArrow = p.right;

    // The stage whose win opens the next level.
    int unlockStage = 1;
    // Turns the unlocking variant into the stage number shown to the player: variant 5 sits at
    // index 3, so the lock captions say stage 4. A variant that is not among the played ones
    // leaves the number at 1.
    for (int i = 0; i < 6; ++i)
        if (STAGE_VARIANTS[i] == context.tables.progress.nextClassicLevelUnlockIndex) unlockStage = i + 1;

    for (int level = 0; level < levels; ++level) {
        engine::Transform& page = *p.pages[static_cast<std::size_t>(level)];
        const Vec4 colour = LevelPages::Colour(level);
        engine::GameObject& card =
            LevelPages::Card(context, page, "Level", level, colour, "Clear every bot. Beat the clock for a better medal.");

        std::vector<Main_Menu::LevelButton*> stages;
        for (int i = 0; i < 6; ++i) {
            const int variant = STAGE_VARIANTS[i];
            // Three columns 420 apart in two rows: index 4 falls in column 1 of the lower row, so
            // x is 0 and y is -170.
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
            auto& lb = button.gameObject().AddComponent<Main_Menu::LevelButton>();
            lb.levelIndex = level;
            // The button carries the variant, not the stage number on its face: stage 5 stands for
            // variant 6.
            lb.levelVariantIndex = variant;
            // The three stars share the medal slot's position and size, so a shown star lies on
            // the outline.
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
        // level counts from 0, so Num(level) is the shown number of the level before: the page
        // with index 2, shown as level 3, asks for level 2. The first page has no level before it
        // and gets a plain caption.
        select.lockedPanel = &MenuWidgets::Lock(
            card.transform(), context.art,
            level == 0 ? "LOCKED" : "Finish stage " + Num(unlockStage) + " of level " + Num(level) + " to unlock",
            160.0f);
        s.pages.push_back(&select);
    }
    // Without classic levels there is no first stage to index, so no ScreenFocus is added.
    if (!s.stages.empty())
        s.root->AddComponent<ScreenFocus>().firstSelected = s.stages[0][0]->GetComponent<engine::Button>();
    s.root->SetActive(false);
    return s;
}

} // namespace content
