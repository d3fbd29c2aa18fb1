/*
 * Builds the customise screen: a column of cards for XP, weapons, health and skins, laid out in
 * fixed positions. Small helpers make the repeated parts (a row of step cells, a captioned row
 * with its upgrade button, a whole weapon card), and Build stacks them and hands the created
 * texts, buttons and panels to the game's own components through their public fields. Step counts,
 * prices and colours come from the progress and skin tables. Locks, markers and notices are wired
 * here, while showing them is left to those components.
 */
#include "content/menu/CustomiseScreen.h"

#include <string>

#include "content/GameTables.h"
#include "content/UiFactory.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/SkinPreviewFrame.h"
#include "content/menu/XpLevelText.h"
#include "content/robot/RobotContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BackKeyButton.h"
#include "game/ui/CustomizeButtonOptions.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/SkinInfoPanel.h"
#include "game/ui/WeaponInfoPanel.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;
using Style = MenuStyle;

// The XP strip and all cards share this centre and width, so they line up as one column; positions
// inside a card count from its centre, which puts its edges at -575 and 575.
const float CARD_X = -330.0f;
const float CARD_W = 1150.0f;
// Indexed, like the titles below, by the weapon's kind and not by its place in the weapon table.
const Vec4 WEAPON_COLOURS[3] = {Style::CYAN, Style::ORANGE, Style::PINK};
const char* WEAPON_TITLES[3] = {"BLASTER", "GRENADE LAUNCHER", "LIT SABRE"};
const FontMaterial MAIN_TEXT{Style::TEXT, engine::Font::Style::Bold};
const FontMaterial ALT_TEXT{Style::GREEN, engine::Font::Style::Regular};

std::string Num(int n) { return engine::Format::Int(n); }
// Only a price of exactly 1 takes the singular: 1 gives "1 PT", while 0 and 2 give "0 PTS" and "2
// PTS". The line break puts the price under the word.
std::string Price(int points) { return "UPGRADE\n" + Num(points) + (points == 1 ? " PT" : " PTS"); }

// A row of step cells starting at x: a dark tile with a text per step.
std::vector<engine::Text*> StepCells(engine::Transform& parent, const std::string& name, int count, float x, float y) {
    std::vector<engine::Text*> cells;
    // Tiles are 78 wide and 84 apart, which leaves gaps of 6. The texts start empty and are
    // returned in step order, so a cell's index is its step's index.
    for (int i = 0; i < count; ++i) {
        engine::Image& tile = UiFactory::MakeImage(parent, name + " Step " + Num(i + 1), Style::TRACK, {78.0f, 50.0f},
                                                   {x + 84.0f * static_cast<float>(i), y});
        tile.SetRaycastTarget(false);
        cells.push_back(&MenuWidgets::Label(tile.transform(), "Value", "", 28.0f, Style::TEXT, {78.0f, 50.0f},
                                            Vec2(0.0f), engine::TextAnchor::MiddleCenter, true));
    }
    return cells;
}

// A row caption, its cells and its upgrade button; returns the button.
engine::Button& StepRow(engine::Transform& card, const std::string& caption, int steps, float y, int price,
                        std::vector<engine::Text*>& cells, const Vec4& colour) {
    MenuWidgets::Label(card, caption + " Caption", caption, 28.0f, Style::TEXT_DIM, {170.0f, 50.0f}, {-160.0f, y},
                       engine::TextAnchor::MiddleLeft, true);
    // Replaces whatever cells held. The first tile is centred on -45, so six steps end at 414,
    // just short of the button's left edge at 425; a seventh would run into the button.
    cells = StepCells(card, caption, steps, -45.0f, y);
    return MenuWidgets::Button(card, caption + " Upgrade Button", Price(price), {140.0f, 62.0f}, {495.0f, y}, colour,
                               22.0f);
}

// Makes one weapon's card and fills its WeaponInfoPanel. weaponIndex must be a valid index into
// weaponData, as it is not checked here; y is the card's centre in the column.
WeaponInfoPanel& WeaponCard(MenuContext& context, engine::Transform& root, int weaponIndex, float y) {
    const WeaponData& data = context.tables.progress.weaponData[static_cast<std::size_t>(weaponIndex)];
    // Title, colour and unlock level follow the kind, so reordering the weapon table keeps them
    // matched to the weapon. The modulo keeps the lookups inside the three-entry arrays.
    const int kind = static_cast<int>(data.weaponName);
    const Vec4 colour = WEAPON_COLOURS[kind % 3];
    engine::GameObject& card =
        MenuWidgets::Card(root, std::string(WEAPON_TITLES[kind % 3]) + " Card", {CARD_W, 150.0f}, {CARD_X, y}, colour);
    engine::Transform& c = card.transform();
    WeaponInfoPanel& panel = card.AddComponent<WeaponInfoPanel>();
    panel.weaponName = data.weaponName;
    panel.weaponIndex = weaponIndex;
    panel.unlockLevelIndex = CustomiseScreen::UNLOCK_LEVELS[kind % 3];
    panel.mainTextMaterial = MAIN_TEXT;
    panel.altTextMaterial = ALT_TEXT;
    panel.activeButtonColor = Style::GREEN;
    panel.inActiveButtonColor = Style::GREY;
    panel.selectionAudio = context.click;

    MenuWidgets::Label(c, "Weapon Name", WEAPON_TITLES[kind % 3], 27.0f, colour, {330.0f, 50.0f}, {-400.0f, 42.0f},
                       engine::TextAnchor::MiddleCenter, true);
    const char* hands[2] = {"LEFT", "RIGHT"};
    for (int h = 0; h < 2; ++h) {
        // Left sits at -475 and right at -325, both in the part of the card that the stats cover
        // leaves free.
        const Vec2 at{-475.0f + 150.0f * h, -28.0f};
        // The marker: a bright frame round the button of a hand that holds this weapon.
        engine::Image& marker =
            UiFactory::MakeImage(c, std::string(hands[h]) + " Equipped", Style::GREEN, {142.0f, 90.0f}, at);
        // The marker is made before the button so that the button lies on top and only a rim
        // shows: 7 at each side and 16 above and below. It must not take the clicks meant for the
        // button.
        marker.SetRaycastTarget(false);
        // The button reaches 29 above the shared centre and the marker 45, so a tag 16 high
        // centred on 37 exactly fills the strip left between them.
        MenuWidgets::Label(marker.transform(), "Tag", "IN HAND", 15.0f, Style::INK, {142.0f, 16.0f}, {0.0f, 37.0f},
                           engine::TextAnchor::MiddleCenter, true);
        marker.gameObject().SetActive(false);
        engine::Button& equip = MenuWidgets::Button(c, std::string(hands[h]) + " Hand Button", hands[h],
                                                    {128.0f, 58.0f}, at, Style::GREY, 28.0f);
        // A small padlock in the button's upper right corner, so the hand's name stays readable
        // while it is shown.
        engine::GameObject& lock = UiFactory::MakeIcon(equip.transform(), "Lock", context.art.padlock,
                                                       Style::Alpha(Style::TEXT, 0.85f), {34.0f, 34.0f}, {48.0f, 18.0f})
                                       .gameObject();
        lock.SetActive(false);
        (h == 0 ? panel.leftWeaponButton : panel.rightWeaponButton) = &equip;
        (h == 0 ? panel.leftActiveText : panel.rightActiveText) = &marker.gameObject();
        (h == 0 ? panel.leftWeaponLockedPanel : panel.rightWeaponLockedPanel) = &lock;
    }

    const int price = context.tables.progress.weaponUpgradePrice;
    // The number of cells follows the length of the value table, so adding a value to the data
    // adds a step here. Both rows show the same price.
    panel.fireRateUpgradeButton = &StepRow(c, "FIRE RATE", static_cast<int>(data.fireRateValues.size()), 36.0f, price,
                                           panel.fireRateValueTexts, colour);
    panel.damageUpgradeButton = &StepRow(c, "DAMAGE", static_cast<int>(data.damageValues.size()), -38.0f, price,
                                         panel.damageValueTexts, colour);

    // The lock covers the steps (they cannot be bought) but leaves the hand buttons free, so that a locked
    // weapon can still be tried on the robot.
    engine::Image& cover =
        UiFactory::MakeImage(c, "Stats Locked", Style::LOCK, {CARD_W - 330.0f, 150.0f}, {165.0f, 0.0f});
    UiFactory::MakeIcon(cover.transform(), "Padlock", context.art.padlock, Style::TEXT_DIM, {70.0f, 70.0f},
                        {-250.0f, 0.0f});
    MenuWidgets::Label(cover.transform(), "Caption", "UNLOCKS WITH LEVEL " + Num(panel.unlockLevelIndex + 1), 34.0f,
                       Style::TEXT_DIM, {600.0f, 60.0f}, {80.0f, 0.0f}, engine::TextAnchor::MiddleCenter, true);
    // The cover is 820 wide around 165, so it runs from -245 to the card's right edge at 575. The
    // right hand's marker ends at -254, which is why the hand buttons stay clear of it; widening
    // the cover would break that.
    cover.gameObject().SetActive(false);
    panel.mainLockedPanel = &cover.gameObject();

    // Made after the rows and the cover so that it lies over both. The call also fills in the
    // panel's text pointer through its last argument.
    panel.upgradePanel = &MenuWidgets::Notice(c, "Upgrade Notice", {560.0f, 70.0f}, {170.0f, 0.0f}, Style::YELLOW,
                                              &panel.upgradePanelText);
    return panel;
}

// The colour a skin's tile starts with: its base colour from the skin table, or grey for an id
// past the table's end. The id must not be negative.
Vec4 SkinColour(const MenuContext& context, int id) {
    if (id < static_cast<int>(context.tables.skins.skins.size()))
        return Vec4(context.tables.skins.skins[static_cast<std::size_t>(id)].base, 1.0f);
    return Style::GREY;
}

} // namespace

CustomiseScreen CustomiseScreen::Build(MenuContext& context, engine::Transform& parent) {
    CustomiseScreen s;
    engine::RectTransform& rootRect = UiFactory::MakeStretched(parent, "Customise Screen");
    s.root = &rootRect.gameObject();
    engine::Transform& root = rootRect.transform();
    // A soft shade on the left keeps the cards readable over the 3D stage.
    engine::Image& shade = UiFactory::MakeImage(root, "Left Shade", Style::Alpha(Style::INK, 0.55f), Vec2(0.0f));
    shade.rectTransform()->Set({0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {270.0f, 0.0f}, {0.0f, 0.0f});
    shade.SetRaycastTarget(false);
    engine::Button& back = MenuWidgets::Header(root, "CUSTOMISE", Style::PINK);

    // The XP strip under the header.
    engine::GameObject& strip = MenuWidgets::Card(root, "XP Strip", {CARD_W, 56.0f}, {CARD_X, 322.0f}, Style::YELLOW);
    engine::Transform& st = strip.transform();
    engine::Text& level = MenuWidgets::Label(st, "XP Level", "LVL 1", 34.0f, Style::YELLOW, {160.0f, 56.0f},
                                             {-490.0f, -2.0f}, engine::TextAnchor::MiddleCenter, true);
    engine::Image& bar =
        UiFactory::MakeBar(st, "XP Bar", Style::TRACK, Style::YELLOW, {460.0f, 26.0f}, {-150.0f, -2.0f});
    engine::Text& xp = MenuWidgets::Label(st, "XP Text", "0 | 100", 30.0f, Style::TEXT, {200.0f, 56.0f},
                                          {185.0f, -2.0f}, engine::TextAnchor::MiddleCenter, true);
    engine::Text& points = MenuWidgets::Label(st, "Upgrades Available", "Available: 0", 32.0f, Style::GREEN,
                                              {300.0f, 56.0f}, {410.0f, -2.0f}, engine::TextAnchor::MiddleCenter, true);
    // The level label has two users: this component on the strip and CustomizeButtonOptions
    // further down, which is given the same text.
    strip.AddComponent<XpLevelText>().levelText = &level;

    const auto& weapons = context.tables.progress.weaponData;
    // Cards 150 high at a pitch of 158 stand at 198, 40 and -118. The third ends at -193, just
    // above the health card's top at -203, so the limit of three keeps a fourth from landing on
    // that card.
    for (int i = 0; i < static_cast<int>(weapons.size()) && i < 3; ++i)
        s.weapons.push_back(&WeaponCard(context, root, i, 198.0f - 158.0f * static_cast<float>(i)));

    // Health.
    engine::GameObject& health =
        MenuWidgets::Card(root, "Health Card", {CARD_W, 100.0f}, {CARD_X, -253.0f}, Style::GREEN);
    engine::Transform& h = health.transform();
    MenuWidgets::Label(h, "Title", "ARMOUR", 34.0f, Style::GREEN, {330.0f, 50.0f}, {-400.0f, 0.0f},
                       engine::TextAnchor::MiddleCenter, true);
    // Sits on the screen's root and not on the health card, because it also works with the XP
    // strip's texts and bar and with the back button.
    CustomizeButtonOptions& options = root.gameObject().AddComponent<CustomizeButtonOptions>();
    options.healthUpgradeButton =
        &StepRow(h, "HEALTH", static_cast<int>(context.tables.progress.healthUpgradeValues.size()), 0.0f,
                 context.tables.progress.healthUpgradePrice, options.healthValueTexts, Style::GREEN);
    options.mainTextMaterial = MAIN_TEXT;
    options.altTextMaterial = ALT_TEXT;
    options.xpLevelText = &level;
    options.xpText = &xp;
    options.upgradesAvailableText = &points;
    options.xpBar = &bar;
    options.backButton = &back;
    options.upgradeResponsePanel = &MenuWidgets::Notice(h, "Upgrade Notice", {560.0f, 70.0f}, {170.0f, 0.0f},
                                                        Style::YELLOW, &options.upgradeResponsePanelText);
    s.options = &options;

    // Skins.
    engine::GameObject& skins =
        MenuWidgets::Card(root, "Skins Card", {CARD_W, 140.0f}, {CARD_X, -394.0f}, Style::PURPLE);
    engine::Transform& sk = skins.transform();
    MenuWidgets::Label(sk, "Title", "SKINS", 34.0f, Style::PURPLE, {200.0f, 50.0f}, {-470.0f, 20.0f},
                       engine::TextAnchor::MiddleCenter, true);
    MenuWidgets::Label(sk, "Hint", "Tap twice\nto unlock", 22.0f, Style::TEXT_DIM, {200.0f, 60.0f}, {-470.0f, -34.0f});
    SkinPreviewFrame& frames = skins.AddComponent<SkinPreviewFrame>();
    // The empty vector makes the conditional yield a temporary, and binding it to a const
    // reference keeps it alive until Build returns. Without a robot the list is empty and the
    // tiles keep their plain colours.
    const auto& textures = context.robot ? context.robot->skinTextures() : std::vector<const engine::Texture*>{};
    const auto& prices = context.tables.progress.skinUnlockPrices;
    // One holder outside the tiles, so that all skin notices appear in the same place instead of
    // each at its own tile.
    engine::GameObject& notices =
        UiFactory::MakeRect(root, "Skin Notices", {700.0f, 80.0f}, {CARD_X + 80.0f, -290.0f}).gameObject();
    for (int id = 0; id < 7; ++id) {
        // Seven tiles 135 apart run from -300 to 510. The last frame ends at 571, inside the
        // card's edge at 575, so another tile would not fit at this spacing.
        const Vec2 at{-300.0f + 135.0f * static_cast<float>(id), 0.0f};
        engine::Image& frame = UiFactory::MakeImage(sk, "Skin Frame " + Num(id + 1), Style::TEXT, {122.0f, 122.0f}, at);
        frame.SetRaycastTarget(false);
        frame.gameObject().SetActive(false);
        // Pushed in id order, so an index into frames is also the skin's id. The frame is made
        // before its tile and is 14 larger, which leaves a rim of 7 round the tile.
        frames.frames.push_back(&frame.gameObject());
        engine::Button& tile = UiFactory::MakeButton(sk, "Skin " + Num(id + 1) + " Button", "", {108.0f, 108.0f}, at,
                                                     SkinColour(context, id));
        if (engine::Image* swatch = tile.GetComponent<engine::Image>();
            swatch && id < static_cast<int>(textures.size())) {
            // SetTexture takes a non-const pointer while the robot's list holds const ones, hence
            // the cast. White then replaces the base colour, which would otherwise tint the
            // picture.
            swatch->SetTexture(const_cast<engine::Texture*>(textures[static_cast<std::size_t>(id)]));
            swatch->SetColor(Vec4(1.0f));
        }
        SkinInfoPanel& panel = tile.gameObject().AddComponent<SkinInfoPanel>();
        panel.skinButton = &tile;
        panel.textureId = static_cast<SkinInfoPanel::TextureId>(id);
        engine::GameObject& lock = MenuWidgets::Lock(tile.transform(), context.art, "", 56.0f);
        // A skin without an entry in the price table is shown as "0 PTS".
        const int price = id < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(id)] : 0;
        MenuWidgets::Label(lock.transform(), "Price", Num(price) + (price == 1 ? " PT" : " PTS"), 24.0f, Style::YELLOW,
                           {112.0f, 30.0f}, {0.0f, -38.0f}, engine::TextAnchor::MiddleCenter, true);
        // Raises the padlock to make room for the price line below it. The lookup goes by the
        // child's name, so renaming that child would leave the padlock where it was.
        if (auto* padlock = lock.transform().Find("Padlock"))
            padlock->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 10.0f});
        panel.lockedPanel = &lock;
        panel.selectionAudio = context.click;
        panel.upgradePanel = &MenuWidgets::Notice(notices.transform(), "Skin Notice " + Num(id + 1), {560.0f, 70.0f},
                                                  Vec2(0.0f), Style::YELLOW, &panel.upgradePanelText);
        s.skins.push_back(&panel);
    }

    root.gameObject().AddComponent<BackKeyButton>().button = &back;
    // Focus starts on the first card's left hand button; with an empty weapon table there is none,
    // and the component is left out.
    if (!s.weapons.empty())
        root.gameObject().AddComponent<ScreenFocus>().firstSelected = s.weapons[0]->leftWeaponButton;
    s.root->SetActive(false);
    return s;
}

} // namespace content
