/*
 * Turns the level count of the progress table into a paged screen of stage buttons. LevelPages
 * makes the frame first (root, pager, arrows, back button and pages), then Build fills each page
 * with a card, six buttons and a lock made from templates of the same layout. The elements go as
 * raw pointers into LevelButton and LevelSelect components, and those components go out in the
 * returned struct.
 */
#include "content/menu/ClassicScreen.h"

#include <string>

#include "content/GameTables.h"
#include "content/menu/LevelPages.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelect.h"
#include "game/ui/LevelSelectScrollView.h"
#include "game/ui/ScreenFocus.h"

namespace content {
namespace {

constexpr const char* CLASSIC_LAYOUT = "classic.json";

constexpr UiBinding CLASSIC_BINDINGS[] = {
    {CLASSIC_LAYOUT, "", "Classic Screen", UiNeed::Object},
    {CLASSIC_LAYOUT, "Level Card", "", UiNeed::Object},
    {CLASSIC_LAYOUT, "Stage Button", "", UiNeed::Button},
    {CLASSIC_LAYOUT, "Stage Button", "Bronze Star", UiNeed::Object},
    {CLASSIC_LAYOUT, "Stage Button", "Silver Star", UiNeed::Object},
    {CLASSIC_LAYOUT, "Stage Button", "Gold Star", UiNeed::Object},
    {CLASSIC_LAYOUT, "Stage Button", "Locked", UiNeed::Object},
    {CLASSIC_LAYOUT, "First Level Lock", "", UiNeed::Object},
    {CLASSIC_LAYOUT, "Level Lock", "", UiNeed::Object},
};

std::string Num(int n) { return engine::Format::Int(n); }

} // namespace

// Returned by value because the list is joined on the call: the shared page elements first, then
// this screen's own.
std::vector<UiBinding> ClassicScreen::Bindings() {
    std::vector<UiBinding> all = LevelPages::Bindings(CLASSIC_LAYOUT);
    all.insert(all.end(), std::begin(CLASSIC_BINDINGS), std::end(CLASSIC_BINDINGS));
    return all;
}

ClassicScreen ClassicScreen::Build(MenuContext& context, engine::Transform& parent) {
    ClassicScreen s;
    const int levels = context.tables.progress.numClassicLevels;
    const LevelPages::Screen screen = LevelPages::MakeScreen(context, parent, CLASSIC_LAYOUT, levels);
    const LayoutView& view = screen.view;
    s.root = screen.root;
    s.backButton = screen.back;
    s.pager = screen.pager;
    s.leftArrow = screen.left;
    s.rightArrow = screen.right;

    // The stage whose win opens the next level.
    int unlockStage = 1;
    // The table holds a variant, while the card shows a stage number, so the variant is looked up
    // in STAGE_VARIANTS: variant 5 sits at index 3 and gives stage 4. A variant that is not among
    // the six leaves stage 1.
    for (int i = 0; i < 6; ++i)
        if (STAGE_VARIANTS[i] == context.tables.progress.nextClassicLevelUnlockIndex) unlockStage = i + 1;

    for (int level = 0; level < levels; ++level) {
        engine::Transform& page = *screen.pages[static_cast<std::size_t>(level)];
        // Levels count from 0 in code and from 1 on screen, so the plain index is already the
        // number of the level before: index 2 shows level 3 with previous 2.
        const UiSubstitutions page_{{"level", Num(level + 1)},
                                    {"name", LevelPages::Name(context, level)},
                                    {"accent", LevelPages::ColourName(context, level)},
                                    {"unlock", Num(unlockStage)},
                                    {"previous", Num(level)}};
        engine::Transform& card = view.Make("Level Card", page, page_).root().transform();

        std::vector<Main_Menu::LevelButton*> stages;
        for (int i = 0; i < 6; ++i) {
            UiSubstitutions stage = page_;
            stage.emplace_back("stage", Num(i + 1));
            const LayoutView button = view.Make("Stage Button", card, stage, i, 6);
            auto& lb = button.root().AddComponent<Main_Menu::LevelButton>();
            lb.levelIndex = level;
            // The button shows its position but plays a variant: the last one reads 6 and carries
            // variant 8.
            lb.levelVariantIndex = STAGE_VARIANTS[i];
            lb.bronzeStarPanel = &button.Object("Bronze Star");
            lb.silverStarPanel = &button.Object("Silver Star");
            lb.goldStarPanel = &button.Object("Gold Star");
            lb.lockedPanel = &button.Object("Locked");
            stages.push_back(&lb);
        }
        s.stages.push_back(stages);

        auto& select = page.gameObject().AddComponent<Main_Menu::LevelSelect>();
        select.levelIndex = level;
        // The first level has nothing to finish first; the others name the stage of the level before.
        select.lockedPanel = &view.Make(level == 0 ? "First Level Lock" : "Level Lock", card, page_).root();
        s.pages.push_back(&select);
    }
    // With no levels there is no first button to focus, and the indexing below would run past the
    // end.
    if (!s.stages.empty())
        s.root->AddComponent<ScreenFocus>().firstSelected = s.stages[0][0]->GetComponent<engine::Button>();
    s.root->SetActive(false);
    return s;
}

} // namespace content
