/*
 * Builds the customisation screen by pairing rows of the progress and skin tables with elements
 * made from layout templates. WeaponCard and StepCells do this for the weapons, the health row
 * reuses StepCells, and a loop in Build makes a frame, a tile and a notice for each skin. The
 * elements are stored as raw pointers in the panel components (WeaponInfoPanel,
 * CustomizeButtonOptions, SkinInfoPanel); buying and equipping are not handled here. Order matters
 * throughout, since a table row, its cells and its entry in the returned lists are matched by
 * index.
 */
#include "content/menu/CustomiseScreen.h"

#include <string>

#include "content/GameTables.h"
#include "content/menu/SkinPreviewFrame.h"
#include "content/menu/XpLevelText.h"
#include "content/robot/RobotContent.h"
#include "content/ui/Theme.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BackKeyButton.h"
#include "game/ui/CustomizeButtonOptions.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/SkinInfoPanel.h"
#include "game/ui/WeaponInfoPanel.h"

namespace content {
namespace {

constexpr const char* CUSTOMISE_LAYOUT = "customise.json";
constexpr const char* WEAPON_CARD = "Weapon Card";
constexpr const char* STEP_CELL = "Step Cell";
constexpr const char* SKIN_FRAME = "Skin Frame";
constexpr const char* SKIN_TILE = "Skin Tile";
constexpr const char* SKIN_NOTICE = "Skin Notice";
// Sets how many tiles are made whatever the tables hold; the skin textures, colours and prices are
// looked up by the same index and may be shorter.
constexpr int SKIN_COUNT = 7;
// The weapons' names on their cards, by WeaponName; their colours are the theme's "weapons" palette.
constexpr const char* WEAPON_TITLES[3] = {"BLASTER", "GRENADE LAUNCHER", "LIT SABRE"};

// The paths used in Build, WeaponCard and StepCells must match these rows, placeholders included,
// since the lookups pass names such as {title} Card unreplaced.
constexpr UiBinding CUSTOMISE_BINDINGS[] = {
    {CUSTOMISE_LAYOUT, "", "Customise Screen", UiNeed::Object},
    {CUSTOMISE_LAYOUT, "", "Header/Back Button", UiNeed::Button},
    {CUSTOMISE_LAYOUT, "", "XP Strip", UiNeed::Object},
    {CUSTOMISE_LAYOUT, "", "XP Level", UiNeed::Text},
    {CUSTOMISE_LAYOUT, "", "XP Bar", UiNeed::Image},
    {CUSTOMISE_LAYOUT, "", "XP Text", UiNeed::Text},
    {CUSTOMISE_LAYOUT, "", "Upgrades Available", UiNeed::Text},
    {CUSTOMISE_LAYOUT, "", "Weapon Cards", UiNeed::Object},
    {CUSTOMISE_LAYOUT, "", "HEALTH Steps", UiNeed::Object},
    {CUSTOMISE_LAYOUT, "", "HEALTH Upgrade Button", UiNeed::Button},
    {CUSTOMISE_LAYOUT, "", "Health Card/Upgrade Notice", UiNeed::Image},
    {CUSTOMISE_LAYOUT, "", "Health Card/Upgrade Notice/Text", UiNeed::Text},
    {CUSTOMISE_LAYOUT, "", "Skins Card", UiNeed::Object},
    {CUSTOMISE_LAYOUT, "", "Skin Notices", UiNeed::Object},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "{title} Card", UiNeed::Object},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "LEFT Hand Button", UiNeed::Button},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "RIGHT Hand Button", UiNeed::Button},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "LEFT Equipped", UiNeed::Object},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "RIGHT Equipped", UiNeed::Object},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "LEFT Hand Button/Lock", UiNeed::Object},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "RIGHT Hand Button/Lock", UiNeed::Object},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "FIRE RATE Steps", UiNeed::Object},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "FIRE RATE Upgrade Button", UiNeed::Button},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "DAMAGE Steps", UiNeed::Object},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "DAMAGE Upgrade Button", UiNeed::Button},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "Stats Locked", UiNeed::Object},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "Upgrade Notice", UiNeed::Image},
    {CUSTOMISE_LAYOUT, WEAPON_CARD, "Upgrade Notice/Text", UiNeed::Text},
    {CUSTOMISE_LAYOUT, STEP_CELL, "{row} Step {n}/Value", UiNeed::Text},
    {CUSTOMISE_LAYOUT, SKIN_FRAME, "Skin Frame {n}", UiNeed::Image},
    {CUSTOMISE_LAYOUT, SKIN_TILE, "Skin {n} Button", UiNeed::Button},
    {CUSTOMISE_LAYOUT, SKIN_TILE, "Locked", UiNeed::Object},
    {CUSTOMISE_LAYOUT, SKIN_NOTICE, "Skin Notice {n}", UiNeed::Image},
    {CUSTOMISE_LAYOUT, SKIN_NOTICE, "Skin Notice {n}/Text", UiNeed::Text},
};

// The singular is used for exactly one: 1 gives 1 PT, 0 gives 0 PTS and 3 gives 3 PTS.
std::string Points(int points) { return engine::Format::Int(points) + (points == 1 ? " PT" : " PTS"); }

// The step cells of a row, made under its "<row> Steps" holder.
std::vector<engine::Text*> StepCells(const LayoutView& view, const LayoutView& holder, const std::string& row,
                                     int count) {
    std::vector<engine::Text*> cells;
    // Two views are needed because the cell template is made from the whole layout's view while
    // the holder may sit in a card. Looking the holder up in that card finds this weapon's FIRE
    // RATE Steps rather than another's; the health row passes the layout view for both.
    engine::Transform& parent = holder.Object(row + " Steps").transform();
    // The cells are numbered from 1 but stored from 0, so cells[i] is the text for upgrade value
    // i: with a count of 3 the names run from Step 1 to Step 3.
    for (int i = 0; i < count; ++i)
        cells.push_back(&view.Make(STEP_CELL, parent, {{"row", row}, {"n", engine::Format::Int(i + 1)}}, i, count)
                             .Get<engine::Text>("{row} Step {n}/Value"));
    return cells;
}

WeaponInfoPanel& WeaponCard(MenuContext& context, const LayoutView& view, engine::Transform& cards, int weaponIndex,
                            int count) {
    const WeaponData& data = context.tables.progress.weaponData[static_cast<std::size_t>(weaponIndex)];
    // The title, colour and unlock level follow the weapon's name, not its place in the table, so
    // reordering the rows moves whole cards. The remainder keeps the value inside the three-entry
    // arrays: 4 would give 1.
    const int kind = static_cast<int>(data.weaponName) % 3;
    const std::vector<std::string>& palette = context.ui.theme().Palette("weapons");
    // A palette with fewer colours than weapons is reused from its start: with two colours, kind 2
    // takes colour 0.
    const std::string accent = palette[static_cast<std::size_t>(kind) % palette.size()];
    // A level index counted from 0; the panel gets it as it is, and the card's text gets one more,
    // so index 1 reads as 2.
    const int unlock = CustomiseScreen::UNLOCK_LEVELS[kind];
    const LayoutView card = view.Make(WEAPON_CARD, cards,
                                      {{"title", WEAPON_TITLES[kind]},
                                       {"accent", accent},
                                       {"price", Points(context.tables.progress.weaponUpgradePrice)},
                                       {"unlock", engine::Format::Int(unlock + 1)}},
                                      weaponIndex, count);
    WeaponInfoPanel& panel = card.Object("{title} Card").AddComponent<WeaponInfoPanel>();
    panel.weaponName = data.weaponName;
    panel.weaponIndex = weaponIndex;
    panel.unlockLevelIndex = unlock;
    panel.mainTextMaterial = {context.ui.Colour("text"), engine::Font::Style::Bold};
    panel.altTextMaterial = {context.ui.Colour("green"), engine::Font::Style::Regular};
    panel.activeButtonColor = context.ui.Colour("green");
    panel.inActiveButtonColor = context.ui.Colour("grey");
    panel.selectionAudio = context.click;
    panel.leftWeaponButton = &card.Get<engine::Button>("LEFT Hand Button");
    panel.rightWeaponButton = &card.Get<engine::Button>("RIGHT Hand Button");
    panel.leftActiveText = &card.Object("LEFT Equipped");
    panel.rightActiveText = &card.Object("RIGHT Equipped");
    panel.leftWeaponLockedPanel = &card.Object("LEFT Hand Button/Lock");
    panel.rightWeaponLockedPanel = &card.Object("RIGHT Hand Button/Lock");
    panel.fireRateUpgradeButton = &card.Get<engine::Button>("FIRE RATE Upgrade Button");
    // The cell count comes from the weapon's own values, so a longer list in the table gives more
    // cells without a change here.
    panel.fireRateValueTexts = StepCells(view, card, "FIRE RATE", static_cast<int>(data.fireRateValues.size()));
    panel.damageUpgradeButton = &card.Get<engine::Button>("DAMAGE Upgrade Button");
    panel.damageValueTexts = StepCells(view, card, "DAMAGE", static_cast<int>(data.damageValues.size()));
    // The lock covers the steps (they cannot be bought) but leaves the hand buttons free, so that a locked
    // weapon can still be tried on the robot.
    panel.mainLockedPanel = &card.Object("Stats Locked");
    panel.upgradePanel = &card.Object("Upgrade Notice");
    panel.upgradePanelText = &card.Get<engine::Text>("Upgrade Notice/Text");
    return panel;
}

} // namespace

std::span<const UiBinding> CustomiseScreen::Bindings() { return CUSTOMISE_BINDINGS; }

CustomiseScreen CustomiseScreen::Build(MenuContext& context, engine::Transform& parent) {
    CustomiseScreen s;
    const auto& progress = context.tables.progress;
    // The health price goes in with the layout because the health card is a fixed part of it, not
    // a template made later like the weapon cards.
    const LayoutView view =
        context.ui.Build(CUSTOMISE_LAYOUT, parent, {{"price", Points(progress.healthUpgradePrice)}});
    s.root = &view.Object("Customise Screen");
    engine::Button& back = view.Get<engine::Button>("Header/Back Button");

    // One text shared by two components: XpLevelText gets it here and CustomizeButtonOptions
    // below.
    engine::Text& level = view.Get<engine::Text>("XP Level");
    view.Object("XP Strip").AddComponent<XpLevelText>().levelText = &level;

    const auto& weapons = progress.weaponData;
    // At most three cards, as many as there are titles; a shorter table gives fewer, and the count
    // passed on is the number really made.
    const int weaponCount = std::min(static_cast<int>(weapons.size()), 3);
    engine::Transform& cards = view.Object("Weapon Cards").transform();
    for (int i = 0; i < weaponCount; ++i) s.weapons.push_back(&WeaponCard(context, view, cards, i, weaponCount));

    CustomizeButtonOptions& options = s.root->AddComponent<CustomizeButtonOptions>();
    options.healthUpgradeButton = &view.Get<engine::Button>("HEALTH Upgrade Button");
    options.healthValueTexts = StepCells(view, view, "HEALTH", static_cast<int>(progress.healthUpgradeValues.size()));
    options.mainTextMaterial = {context.ui.Colour("text"), engine::Font::Style::Bold};
    options.altTextMaterial = {context.ui.Colour("green"), engine::Font::Style::Regular};
    options.xpLevelText = &level;
    options.xpText = &view.Get<engine::Text>("XP Text");
    options.upgradesAvailableText = &view.Get<engine::Text>("Upgrades Available");
    options.xpBar = &view.Get<engine::Image>("XP Bar");
    options.backButton = &back;
    options.upgradeResponsePanel = &view.Object("Health Card/Upgrade Notice");
    options.upgradeResponsePanelText = &view.Get<engine::Text>("Health Card/Upgrade Notice/Text");
    s.options = &options;

    // Skins: a frame behind each tile shows the one chosen; the tiles wear the skins' own pictures.
    engine::GameObject& skinsCard = view.Object("Skins Card");
    SkinPreviewFrame& frames = skinsCard.AddComponent<SkinPreviewFrame>();
    // Without a robot the list is empty and the tiles fall back to plain colours. The choice
    // yields a temporary vector, which the const reference keeps alive until Build returns.
    const auto& textures = context.robot ? context.robot->skinTextures() : std::vector<const engine::Texture*>{};
    const auto& skins = context.tables.skins.skins;
    const auto& prices = progress.skinUnlockPrices;
    engine::Transform& notices = view.Object("Skin Notices").transform();
    for (int id = 0; id < SKIN_COUNT; ++id) {
        const auto i = static_cast<std::size_t>(id);
        const std::string n = engine::Format::Int(id + 1);
        frames.frames.push_back(&view.Make(SKIN_FRAME, skinsCard.transform(), {{"n", n}}, id, SKIN_COUNT).root());
        // A skin past the end of the price list is shown at 0 PTS.
        const int price = i < prices.size() ? prices[i] : 0;
        const LayoutView tileView =
            view.Make(SKIN_TILE, skinsCard.transform(), {{"n", n}, {"price", Points(price)}}, id, SKIN_COUNT);
        engine::Button& tile = tileView.Get<engine::Button>("Skin {n} Button");
        // The bindings ask for a button here, not an image, so a tile may have none and then keeps
        // the look its layout gave it.
        if (engine::Image* swatch = tile.GetComponent<engine::Image>()) {
            if (i < textures.size()) {
                swatch->SetTexture(const_cast<engine::Texture*>(textures[i]));
                swatch->SetColor(context.ui.Colour("white"));
            } else {
                // Without pictures a tile shows the skin's base colour.
                swatch->SetColor(i < skins.size() ? engine::Vec4(skins[i].base, 1.0f) : context.ui.Colour("grey"));
            }
        }
        SkinInfoPanel& panel = tile.gameObject().AddComponent<SkinInfoPanel>();
        panel.skinButton = &tile;
        // The loop index becomes the skin's id, so the enum, the pictures, the colours and the
        // prices must all list the skins in one order.
        panel.textureId = static_cast<SkinInfoPanel::TextureId>(id);
        panel.lockedPanel = &tileView.Object("Locked");
        panel.selectionAudio = context.click;
        const LayoutView notice = view.Make(SKIN_NOTICE, notices, {{"n", n}}, id, SKIN_COUNT);
        panel.upgradePanel = &notice.root();
        panel.upgradePanelText = &notice.Get<engine::Text>("Skin Notice {n}/Text");
        s.skins.push_back(&panel);
    }

    s.root->AddComponent<BackKeyButton>().button = &back;
    // Without a weapon card there is no button to start on, so no ScreenFocus is added. The first
    // card's left-hand button serves as a start even for a locked weapon.
    if (!s.weapons.empty()) s.root->AddComponent<ScreenFocus>().firstSelected = s.weapons[0]->leftWeaponButton;
    s.root->SetActive(false);
    return s;
}

} // namespace content
