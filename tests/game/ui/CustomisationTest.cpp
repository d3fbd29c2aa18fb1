/*
 * Checks the customisation menu: weapon panels, the health and XP screen, skin tiles, the robot
 * that wears the choices, and the scrap counter. The fixture's helpers build each piece in code
 * and wire its fields, and one step lets it draw itself before anything is read. Tests then tap
 * buttons or change the player data behind pd, and compare texts, colours and active flags with
 * the model. Two sets of choices run through it all: the stored loadout, and the temporary one
 * that also holds previews of locked items.
 */
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/ui/CustomizeButtonOptions.h"
#include "game/ui/PlayerMM.h"
#include "game/ui/ScrapCounter.h"
#include "game/ui/SkinInfoPanel.h"
#include "game/ui/WeaponInfoPanel.h"
#include "tests/game/ui/MenuFixture.h"

namespace {

// MAIN marks the steps of a row up to the current one, ALT those still to buy. They differ in both
// colour and style, so a cell drawn with the wrong one fails both checks.
const FontMaterial MAIN{engine::Vec4(1.0f), engine::Font::Style::Bold};
const FontMaterial ALT{engine::Vec4(0.5f, 0.5f, 0.5f, 1.0f), engine::Font::Style::Regular};
const engine::Vec4 ACTIVE{0.2f, 0.9f, 0.3f, 1.0f};
const engine::Vec4 INACTIVE{0.3f, 0.3f, 0.35f, 1.0f};

// Takes the texts in cell order, so a whole row can be compared at once; a null cell is not
// allowed.
std::vector<std::string> Texts(const std::vector<engine::Text*>& cells) {
    std::vector<std::string> out;
    for (const engine::Text* t : cells) out.push_back(t->text());
    return out;
}

class CustomisationTest : public menu_test::MenuTest {
  protected:
    // The place in the returned list is the upgrade step the cell stands for, so the order matters
    // to the panels and to the checks on them.
    std::vector<engine::Text*> Cells(const std::string& name, int count, engine::GameObject* parent) {
        std::vector<engine::Text*> cells;
        for (int i = 0; i < count; ++i) cells.push_back(&MakeText(name + " " + std::to_string(i), parent));
        return cells;
    }

    // Builds a panel with all its fields set, ready for the first step. The index picks the
    // panel's entry in weaponUpgradeData, and unlockLevel the row of levelsUnlocked that frees the
    // weapon. Objects such as "Left Active" get the same name for each weapon built, so tests
    // reach them through the panel's pointers and not by name. The four buttons sit apart from
    // each other so that a tap meets one of them.
    WeaponInfoPanel& Weapon(WeaponName name, int index, int unlockLevel, engine::Vec2 at) {
        engine::GameObject& root = Element("Weapon " + std::to_string(index), at, engine::Vec2(400.0f));
        WeaponInfoPanel& p = root.AddComponent<WeaponInfoPanel>();
        p.weaponName = name;
        p.weaponIndex = index;
        p.unlockLevelIndex = unlockLevel;
        p.mainLockedPanel = &Panel("Locked");
        p.leftWeaponLockedPanel = &Panel("Left Locked");
        p.rightWeaponLockedPanel = &Panel("Right Locked");
        p.leftWeaponButton = &MakeButton("Left", engine::Vec2(-130.0f, 100.0f), &root);
        p.rightWeaponButton = &MakeButton("Right", engine::Vec2(130.0f, 100.0f), &root);
        p.leftActiveText = &Panel("Left Active");
        p.rightActiveText = &Panel("Right Active");
        p.fireRateUpgradeButton = &MakeButton("Fire Rate Upgrade", engine::Vec2(-130.0f, -100.0f), &root);
        p.fireRateValueTexts = Cells("Fire Rate", 3, &root);
        p.damageUpgradeButton = &MakeButton("Damage Upgrade", engine::Vec2(130.0f, -100.0f), &root);
        p.damageValueTexts = Cells("Damage", 3, &root);
        p.mainTextMaterial = MAIN;
        p.altTextMaterial = ALT;
        p.activeButtonColor = ACTIVE;
        p.inActiveButtonColor = INACTIVE;
        p.upgradePanel = &Panel("Upgrade Panel");
        p.upgradePanelText = &MakeText("Upgrade Panel Text");
        return p;
    }

    // Sits well below the weapon panels, as tests that build both tap buttons on each.
    CustomizeButtonOptions& Screen() {
        engine::GameObject& root = Element("Customise", engine::Vec2(0.0f, -400.0f), engine::Vec2(600.0f, 200.0f));
        CustomizeButtonOptions& s = root.AddComponent<CustomizeButtonOptions>();
        s.healthUpgradeButton = &MakeButton("Health Upgrade", engine::Vec2(-200.0f, 0.0f), &root);
        s.healthValueTexts = Cells("Health", 3, &root);
        s.mainTextMaterial = MAIN;
        s.altTextMaterial = ALT;
        s.xpText = &MakeText("XP Text", &root);
        s.upgradesAvailableText = &MakeText("Upgrades", &root);
        s.xpBar = &Element("XP Bar", engine::Vec2(0.0f), engine::Vec2(100.0f), &root).AddComponent<engine::Image>();
        s.xpBar->SetType(engine::Image::Type::Filled);
        s.backButton = &MakeButton("Back", engine::Vec2(200.0f, 0.0f), &root);
        s.upgradeResponsePanel = &Panel("Response");
        s.upgradeResponsePanelText = &MakeText("Response Text");
        return s;
    }

    // The id serves as the number in the names and as the place in the row: Blue, 1, lands at x =
    // -450 and Frosty, 5, at 150, so tiles built together do not overlap. The component goes on
    // the button's own object, which is why tests can tap the tile's gameObject.
    SkinInfoPanel& Skin(SkinInfoPanel::TextureId id) {
        const int i = static_cast<int>(id);
        engine::Button& button = MakeButton("Skin " + std::to_string(i), engine::Vec2(-600.0f + 150.0f * i, 300.0f));
        SkinInfoPanel& s = button.gameObject().AddComponent<SkinInfoPanel>();
        s.skinButton = &button;
        s.textureId = id;
        s.lockedPanel = &Element("Lock", engine::Vec2(0.0f), engine::Vec2(40.0f), &button.gameObject());
        s.upgradePanel = &Panel("Skin Panel " + std::to_string(i));
        s.upgradePanelText = &MakeText("Skin Panel Text " + std::to_string(i));
        return s;
    }

    // Sets the balance, it does not add to it. No PlayerData method is called, so a test that
    // needs the new number on the screen must cause a redraw itself.
    void GiveUpgradePoints(int points) { pd->data().upgradesAvailable = points; }
};

} // namespace

TEST_F(CustomisationTest, UpgradeRowsShowBoughtStepsTheCurrentValueAndTheIncreasesToCome) {
    // The steps count the upgrades already bought in each row. A row shows "X" for a step left
    // behind, then the current value, then the increases to come. Health at step 0 reads 100, +20,
    // +30; at step 2 both increases are in and the last cell reads 150.
    struct Case {
        int fireRateStep, damageStep, healthStep;
        std::vector<std::string> fireRate, damage, health;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, {"25", "-5", "-5"}, {"10", "+2", "+2"}, {"100", "+20", "+30"}},
        {1, 2, 2, {"X", "20", "-5"}, {"X", "X", "15"}, {"X", "X", "150"}},
    };
    WeaponInfoPanel& panel = Weapon(WeaponName::Blaster, 0, 0, engine::Vec2(0.0f));
    CustomizeButtonOptions& screen = Screen();
    tw.Step();
    for (const Case& c : cases) {
        (*pd->data().weaponUpgradeData)[0].fireRateIndex = c.fireRateStep;
        (*pd->data().weaponUpgradeData)[0].damageIndex = c.damageStep;
        pd->data().healthUpgradeIndex = c.healthStep;
        pd->SetupTempValues(); // any change of the model redraws
        // Read without a step in between: the redraw has to happen within the call on pd.
        EXPECT_EQ(Texts(panel.fireRateValueTexts), c.fireRate);
        EXPECT_EQ(Texts(panel.damageValueTexts), c.damage);
        EXPECT_EQ(Texts(screen.healthValueTexts), c.health);
        // At step 1 cells 0 and 1 have the main look and cell 2 the other one; at step 0 only cell
        // 0 has the main look.
        for (int i = 0; i < 3; ++i) {
            const engine::Text& cell = *panel.fireRateValueTexts[static_cast<std::size_t>(i)];
            EXPECT_EQ(cell.color(), i <= c.fireRateStep ? MAIN.color : ALT.color) << i;
            EXPECT_EQ(cell.fontStyle(), i <= c.fireRateStep ? MAIN.style : ALT.style) << i;
        }
    }
}

// The first level takes 100 XP, so 140 leaves 40 towards the next, and the level gained brings one
// upgrade point. The bar shows the same fraction as the text, about 0.36.
TEST_F(CustomisationTest, TheScreenShowsXpUpgradePointsAndFollowsTheModel) {
    CustomizeButtonOptions& screen = Screen();
    tw.Step();
    EXPECT_EQ(screen.xpText->text(), "0 | 100");
    EXPECT_EQ(screen.upgradesAvailableText->text(), "Available: 0");
    pd->AddPlayerXP(140); // one XP level: 40 of the next 110
    EXPECT_EQ(screen.xpText->text(), "40 | 110");
    EXPECT_FLOAT_EQ(screen.xpBar->fillAmount(), 40.0f / 110.0f);
    EXPECT_EQ(screen.upgradesAvailableText->text(), "Available: 1");
}

TEST_F(CustomisationTest, EquipButtonsEquipEitherHandAndTheMarkersFollowTheEquippedWeapons) {
    // Unlocks the grenade launcher, whose panel is built with unlock row 1, before the first step
    // draws it.
    pd->data().levelsUnlocked->at(1, 0) = 1;
    WeaponInfoPanel& blaster = Weapon(WeaponName::Blaster, 0, 0, engine::Vec2(-500.0f, 0.0f));
    WeaponInfoPanel& grenade = Weapon(WeaponName::GrenadeLauncher, 1, 1, engine::Vec2(0.0f));
    tw.Step();
    EXPECT_TRUE(blaster.leftActiveText->activeSelf());
    EXPECT_TRUE(blaster.rightActiveText->activeSelf());
    EXPECT_FALSE(grenade.leftActiveText->activeSelf());
    EXPECT_EQ(grenade.leftWeaponButton->targetGraphic()->color(), INACTIVE);

    // Only the right hand may change here. The stored and the temporary weapon move together
    // because the weapon is unlocked, and the blaster must lose its right marker but keep the left
    // one.
    Tap(grenade.rightWeaponButton->gameObject());
    EXPECT_EQ(pd->GetRightWeaponName(), WeaponName::GrenadeLauncher);
    EXPECT_EQ(PlayerData::TempRightWeaponName(), WeaponName::GrenadeLauncher);
    EXPECT_TRUE(grenade.rightActiveText->activeSelf());
    EXPECT_FALSE(blaster.rightActiveText->activeSelf());
    EXPECT_TRUE(blaster.leftActiveText->activeSelf());
    EXPECT_EQ(grenade.rightWeaponButton->targetGraphic()->color(), ACTIVE);
    EXPECT_EQ(blaster.rightWeaponButton->targetGraphic()->color(), INACTIVE);

    Tap(grenade.leftWeaponButton->gameObject());
    EXPECT_EQ(pd->GetLeftWeaponName(), WeaponName::GrenadeLauncher);
    EXPECT_FALSE(blaster.leftActiveText->activeSelf());
    EXPECT_FALSE(log().Contains("Weapon select failed"));
}

TEST_F(CustomisationTest, ALockedWeaponIsOnlyPreviewedAndItsRowsStayUndrawn) {
    WeaponInfoPanel& sabre = Weapon(WeaponName::LitSabre, 2, 2, engine::Vec2(0.0f));
    tw.Step();
    EXPECT_TRUE(sabre.mainLockedPanel->activeSelf());
    EXPECT_TRUE(sabre.leftWeaponLockedPanel->activeSelf());
    EXPECT_TRUE(sabre.rightWeaponLockedPanel->activeSelf());
    EXPECT_EQ(sabre.fireRateValueTexts[0]->text(), "");

    // Called directly, without a tap on the button. The selection fails for the stored loadout but
    // still sets the temporary weapon, and this is what makes it a preview.
    sabre.TrySelectLeftWeapon();
    EXPECT_TRUE(log().Contains("Weapon select failed"));
    EXPECT_EQ(pd->GetLeftWeaponName(), WeaponName::Blaster);
    EXPECT_EQ(PlayerData::TempLeftWeaponName(), WeaponName::LitSabre);
    // The markers follow the equipped weapons, not the preview.
    EXPECT_FALSE(sabre.leftActiveText->activeSelf());

    // Unlocked (a cloud copy arrives), the overlays go and the rows are drawn.
    pd->data().levelsUnlocked->at(2, 0) = 1;
    // The line above writes only the model; this call makes the panel look at it again.
    pd->SetupTempValues();
    EXPECT_FALSE(sabre.mainLockedPanel->activeSelf());
    EXPECT_EQ(sabre.fireRateValueTexts[0]->text(), "80");
}

TEST_F(CustomisationTest, EveryUpgradeResultHasItsMessageForOneAndAHalfSeconds) {
    WeaponInfoPanel& blaster = Weapon(WeaponName::Blaster, 0, 0, engine::Vec2(0.0f, 200.0f));
    CustomizeButtonOptions& screen = Screen();
    tw.Step();
    // The points are chosen at the edge of each price: a weapon upgrade costs 2 and a health
    // upgrade 1, so one point less is refused. Step 2 is the last of a row, and there the press is
    // refused although the points would do.
    struct Case {
        const char* what;
        int points;
        int step; // the current step of the row before the press
        const char* message;
    };
    const std::vector<Case> cases = {
        {"fire rate", 1, 0, "UPGRADE NOT AVAILABLE"}, {"fire rate", 2, 0, "UPGRADE SUCCESSFUL"},
        {"fire rate", 2, 2, "UPGRADE MAXED OUT"},     {"damage", 1, 0, "UPGRADE NOT AVAILABLE"},
        {"damage", 2, 0, "UPGRADE SUCCESSFUL"},       {"damage", 2, 2, "UPGRADE MAXED OUT"},
        {"health", 0, 0, "UPGRADE NOT AVAILABLE"},    {"health", 1, 0, "UPGRADE SUCCESSFUL"},
        {"health", 1, 2, "UPGRADE MAXED OUT"},
    };
    // Each case sets the points and all the steps afresh, so a purchase in one case leaves nothing
    // behind for the next.
    for (const Case& c : cases) {
        const std::string what = c.what;
        GiveUpgradePoints(c.points);
        (*pd->data().weaponUpgradeData)[0] = {c.step, c.step};
        pd->data().healthUpgradeIndex = c.step;
        engine::Button* button = what == "fire rate" ? blaster.fireRateUpgradeButton
                                 : what == "damage"  ? blaster.damageUpgradeButton
                                                     : screen.healthUpgradeButton;
        // Health answers on the screen's own panel, while both weapon rows share the one of their
        // weapon.
        engine::GameObject* panel = what == "health" ? screen.upgradeResponsePanel : blaster.upgradePanel;
        engine::Text* text = what == "health" ? screen.upgradeResponsePanelText : blaster.upgradePanelText;
        Tap(button->gameObject());
        EXPECT_EQ(text->text(), c.message) << what << " " << c.points << " " << c.step;
        EXPECT_TRUE(panel->activeSelf()) << what;
        const bool success = std::string(c.message) == "UPGRADE SUCCESSFUL";
        // A success leaves 0 because those cases hold exactly the price. A case with points to
        // spare would need another expected value here.
        EXPECT_EQ(pd->GetUpgradesAvailable(), success ? 0 : c.points) << what;
        // The two times bracket the 1.5 seconds: still up at 1.4, gone at 1.55. The panel is thus
        // hidden again before the next case looks for it.
        tw.Simulate(1.4f);
        EXPECT_TRUE(panel->activeSelf()) << what;
        tw.Simulate(0.15f);
        EXPECT_FALSE(panel->activeSelf()) << what;
    }
    // A bought step shows at once in its row.
    GiveUpgradePoints(2);
    (*pd->data().weaponUpgradeData)[0] = {0, 0};
    // Damage goes from 10 to 12, so the first cell turns to "X" and the second from an increase
    // into the current value.
    Tap(blaster.damageUpgradeButton->gameObject());
    EXPECT_EQ(Texts(blaster.damageValueTexts), (std::vector<std::string>{"X", "12", "+2"}));
}

TEST_F(CustomisationTest, ALockedSkinIsPreviewedThenBoughtOnTheSecondSelectionInARow) {
    SkinInfoPanel& blue = Skin(SkinInfoPanel::TextureId::Blue);
    tw.Step();
    GiveUpgradePoints(3);
    EXPECT_TRUE(blue.lockedPanel->activeSelf());
    // The first selection moves only the temporary texture to 1; the stored one stays 0 and no
    // point is spent.
    Tap(blue.gameObject());
    EXPECT_EQ(blue.upgradePanelText->text(), "PREVIEWING");
    EXPECT_TRUE(blue.upgradePanel->activeSelf());
    EXPECT_EQ(PlayerData::TempTextureIndex(), 1);
    EXPECT_EQ(pd->GetPlayerTextureIndex(), 0);
    EXPECT_EQ(pd->GetUpgradesAvailable(), 3);

    // Blue costs one point, so 3 become 2, and the lock goes at once.
    Tap(blue.gameObject());
    EXPECT_EQ(blue.upgradePanelText->text(), "NICE!");
    EXPECT_EQ(pd->GetPlayerTextureIndex(), 1);
    EXPECT_EQ(pd->GetUpgradesAvailable(), 2);
    EXPECT_FALSE(blue.lockedPanel->activeSelf());
}

TEST_F(CustomisationTest, WithoutThePointsTheSecondSelectionIsRefused) {
    SkinInfoPanel& frosty = Skin(SkinInfoPanel::TextureId::Frosty);
    tw.Step();
    GiveUpgradePoints(4);
    Tap(frosty.gameObject());
    Tap(frosty.gameObject());
    EXPECT_EQ(frosty.upgradePanelText->text(), "UPGRADE NOT AVAILABLE");
    // A refusal does not start a new preview: a third selection in a row is refused again. The
    // points stay whole and the tile stays previewed, its index 5 still being the temporary
    // texture.
    Tap(frosty.gameObject());
    EXPECT_EQ(frosty.upgradePanelText->text(), "UPGRADE NOT AVAILABLE");
    EXPECT_TRUE(frosty.lockedPanel->activeSelf());
    EXPECT_EQ(pd->GetUpgradesAvailable(), 4);
    EXPECT_EQ(PlayerData::TempTextureIndex(), 5);
}

TEST_F(CustomisationTest, SelectingAnotherTileStartsTheRunAgain) {
    SkinInfoPanel& blue = Skin(SkinInfoPanel::TextureId::Blue);
    SkinInfoPanel& green = Skin(SkinInfoPanel::TextureId::Green);
    tw.Step();
    GiveUpgradePoints(10);
    // The count of selections is shared by the tiles, and choosing a different one sets it back to
    // 1. Blue comes twice but not in a row, so even with ten points nothing is bought.
    for (SkinInfoPanel* tile : {&blue, &green, &blue}) {
        Tap(tile->gameObject());
        EXPECT_EQ(tile->upgradePanelText->text(), "PREVIEWING");
        EXPECT_EQ(SkinInfoPanel::selectCount, 1);
    }
    EXPECT_EQ(pd->GetUpgradesAvailable(), 10);
    // Keys reach the tiles too: Enter on the selected tile is its second selection in a row.
    ui.eventSystem().SetSelectedGameObject(nullptr);
    ui.eventSystem().SetFirstSelected(blue.skinButton);
    Key(engine::KeyCode::RightArrow); // starts on blue
    Key(engine::KeyCode::Enter);
    Key(engine::KeyCode::Enter);
    EXPECT_EQ(pd->GetPlayerTextureIndex(), 1);
}

TEST_F(CustomisationTest, AnUnlockedSkinIsEquippedAtOnce) {
    // The index is the skin's texture id, 4 for Camo. It is set before the tile is built, so the
    // first step already draws it without its lock.
    pd->data().skinsUnlocked->at(4) = 1;
    SkinInfoPanel& camo = Skin(SkinInfoPanel::TextureId::Camo);
    tw.Step();
    EXPECT_FALSE(camo.lockedPanel->activeSelf());
    Tap(camo.gameObject());
    EXPECT_EQ(camo.upgradePanelText->text(), "NICE!");
    EXPECT_EQ(pd->GetPlayerTextureIndex(), 4);
}

TEST_F(CustomisationTest, TheMenuRobotShowsThePreviewAndTheBackButtonReturnsItToTheLoadout) {
    engine::GameObject& robot = world().CreateObject("Robot");
    engine::GameObject& body = world().CreateObject("B_Body", &robot.transform());
    engine::GameObject& hider = world().CreateObject("Hider", &robot.transform());
    // An inactive parent makes its children inactive in the hierarchy, so a weapon moved below it
    // disappears without its own flag being touched.
    hider.SetActive(false);
    // Has to be filled completely before weaponData takes addresses into it, as a vector that
    // grows may move its elements.
    std::vector<engine::Template> models;
    for (const char* name : {"Blaster L", "Blaster R", "Grenade L", "Grenade R", "Sabre L", "Sabre R"})
        models.push_back(engine::Template{name, true, [](engine::GameObject&) {}});
    engine::Material material("Robot");
    engine::Texture skins[3] = {engine::Texture(1, 1), engine::Texture(1, 1), engine::Texture(1, 1)};
    PlayerMM& mm = robot.AddComponent<PlayerMM>();
    // Left and right models alternate in the list: weapon 1 takes models 2 and 3, the grenade
    // pair.
    for (int i = 0; i < 3; ++i)
        mm.weaponData.push_back({static_cast<WeaponName>(i), &models[2 * i], &models[2 * i + 1]});
    mm.playerBody = &body.transform();
    mm.hiderTransform = &hider.transform();
    mm.playerMaterial = &material;
    mm.playerTextures = {&skins[0], &skins[1], &skins[2]};
    CustomizeButtonOptions& screen = Screen();
    world().SetTimeScale(0.0f); // the menu after a level left while paused
    tw.Step();
    EXPECT_EQ(world().timeScale(), 1.0f);

    // Lists what hangs on the body, in child order, so the left weapon is expected before the
    // right one.
    auto shown = [&] {
        std::vector<std::string> out;
        for (engine::Transform* t : body.transform().children()) out.push_back(t->gameObject().name());
        return out;
    };
    // Every left model carries the first left name and every right one the first right name.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Blaster L", "Blaster R"}));
    // As the names are shared, the slot in weaponData and the parent tell which weapon is worn:
    // the body holds the chosen one, the hider the rest.
    EXPECT_EQ(mm.weaponData[0].leftInstance->transform().parent(), &body.transform());
    EXPECT_EQ(mm.weaponData[1].leftInstance->name(), "Blaster L");
    EXPECT_EQ(mm.weaponData[1].leftInstance->transform().parent(), &hider.transform());
    EXPECT_EQ(material.GetTexture(PlayerMM::SKIN_TEXTURE_PROPERTY), &skins[0]);

    pd->TrySetLeftWeapon(2, 2); // locked: previewed only
    pd->TrySelectTexture(2, 1); // locked: previewed only
    EXPECT_EQ(mm.weaponData[2].leftInstance->transform().parent(), &body.transform());
    EXPECT_EQ(mm.weaponData[0].leftInstance->transform().parent(), &hider.transform());
    EXPECT_EQ(material.GetTexture(PlayerMM::SKIN_TEXTURE_PROPERTY), &skins[2]);
    // A double negative: it expects the sabre to be active, as it now hangs on the body.
    EXPECT_FALSE(mm.weaponData[2].leftInstance->activeInHierarchy() == false);

    // Going back drops the preview: the robot returns to the stored blaster and the first skin,
    // since neither locked item was ever equipped.
    Tap(screen.backButton->gameObject());
    EXPECT_EQ(mm.weaponData[0].leftInstance->transform().parent(), &body.transform());
    EXPECT_EQ(mm.weaponData[2].leftInstance->transform().parent(), &hider.transform());
    EXPECT_FALSE(mm.weaponData[2].leftInstance->activeInHierarchy());
    EXPECT_EQ(material.GetTexture(PlayerMM::SKIN_TEXTURE_PROPERTY), &skins[0]);
}

TEST_F(CustomisationTest, TheScrapCounterFollowsTheTotal) {
    engine::Text& text = MakeText("Scrap");
    // The text is wired before the first step, in which the counter first writes its total.
    text.gameObject().AddComponent<ScrapCounter>().scrapText = &text;
    tw.Step();
    EXPECT_EQ(text.text(), "0");
    // The order matters: with the XP first, the redraw would come before the scrap is credited and
    // the text would stay at "0".
    pd->AddSurvivalLevelData(0, 12, 3); // credits and saves, raises nothing
    pd->AddPlayerXP(5);                 // the award of the same game over redraws
    EXPECT_EQ(text.text(), "12");
}
