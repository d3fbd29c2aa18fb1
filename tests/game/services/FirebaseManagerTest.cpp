/*
 * Runs the Firebase manager inside the shared start-up fixture and judges it by the JSON lines the
 * local analytics service writes to its file. Each test calls Start() and then waits in Ready(),
 * because the dependency check answers some frames later and reports to the loading screen only
 * then. The file grows through the whole test, so tests that look at a few operations note the
 * event count first and compare only what follows it. The remaining tests cover a failed check and
 * the receiving of dynamic links.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/game/services/ServicesFixture.h"

using namespace services_test;
using engine::LogLevel;

namespace {

class FirebaseManagerTest : public ServicesTest {
  protected:
    /// Every event written so far, as {"name":...,"params":{...}} without its time stamp.
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        std::ifstream in(services->localAnalytics()->file());
        std::string line;
        while (std::getline(in, line)) {
            // The ordered variant keeps the keys as they were written, so comparing the dumped
            // text also checks the order of the parameters.
            nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
            // The time differs from run to run and would make an exact comparison impossible.
            event.erase("time");
            events.push_back(event.dump());
        }
        return events;
    }
    /// The events written after the first skip ones.
    std::vector<std::string> EventsAfter(std::size_t skip) {
        std::vector<std::string> all = Events();
        // The clamp keeps the start inside the vector: skipping 5 of 3 events gives an empty list,
        // not an iterator past the end.
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(skip, all.size())), all.end());
    }
    bool Ready() {
        // Gives up after the fixture's default of 15 seconds of game time, so a check that never
        // answers fails the test instead of hanging it.
        return StepUntil([&] { return Reports("Firebase") == 1; });
    }
};

} // namespace

TEST_F(FirebaseManagerTest, ReportsOnceTheDependencyCheckHasAnswered) {
    Start();
    EXPECT_EQ(Reports("Firebase"), 0); // the check runs on a thread of its own
    EXPECT_FALSE(FirebaseManager::IsReady());
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(FirebaseManager::IsReady());
    EXPECT_EQ(Events(), std::vector<std::string>{R"({"name":"app_open","params":{}})"});
    tw.Simulate(1.0f);
    EXPECT_EQ(Reports("Firebase"), 1);
}

TEST_F(FirebaseManagerTest, AFailedCheckStillReportsAndEventsStillGo) {
    // The fault has to be set before Start(), which sets off the check.
    services->ApplyFaults("firebase=fail");
    services->ReceiveLink("https://voltrun.example/invite");
    Start();
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_FALSE(FirebaseManager::IsReady());
    firebase->WeaponEquipped(WeaponName::Blaster);
    tw.Simulate(0.5f);
    // The exact list shows two things: a failed check writes no app_open, and the equip event is
    // still sent although IsReady() is false.
    EXPECT_EQ(Events(), std::vector<std::string>{R"({"name":"select_content","params":{"Weapon_Equip":"Blaster"}})"});
    EXPECT_FALSE(log().Contains("Received dynamic link https://voltrun.example/invite")); // nobody listens
}

TEST_F(FirebaseManagerTest, EveryOperationSendsItsEventWithItsParametersInOrder) {
    PlayerDataConfig config = ProgressConfig();
    config.startingUpgrades = 5;
    Start(config);
    ASSERT_TRUE(Ready());
    // Puts LitSabre on the left, which the completion events below report as Weapon_1 while
    // Weapon_2 stays Blaster.
    ASSERT_TRUE(playerData->TrySetLeftWeapon(2, 0));
    ASSERT_EQ(playerData->TryUpgradeHealth(), PlayerData::QueryResult::UpgradeSuccessful);
    // Counted after the set-up, since app_open is already in the file and the upgrade may have
    // added events of its own.
    const std::size_t before = Events().size();

    firebase->SkinEquipped(4);
    firebase->WeaponEquipped(WeaponName::LitSabre);
    firebase->WeaponUpgraded(WeaponName::GrenadeLauncher);
    firebase->HealthUpgraded();
    // Level 1, variant 2, 37 zombies and 61 as the time. The survival call orders its arguments
    // differently: level 0, time 62, 37 zombies, wave 5. The indices and the wave arrive as
    // strings, the zombie count and the time as numbers. The suffix _3 is not the level index, as
    // both calls get it.
    firebase->ClassicLevelCompleted(1, 2, 37, 61);
    firebase->SurvivalLevelCompleted(0, 62, 37, 5);
    firebase->EarnedVirtualCurrency(2);
    firebase->SpentVirtualCurrency("Fire_Rate_Upgrade_1", 2);
    firebase->LevelUp(3);

    EXPECT_EQ(EventsAfter(before),
              (std::vector<std::string>{
                  R"({"name":"select_content","params":{"Skin_Equip":"Camo"}})",
                  R"({"name":"select_content","params":{"Weapon_Equip":"LitSabre"}})",
                  R"({"name":"select_content","params":{"Weapon_Upgrade":"GrenadeLauncher"}})",
                  R"({"name":"select_content","params":{"Health_Upgrade":"120"}})",
                  R"({"name":"Classic_Completed_3","params":{"Level_Index":"1","Level_Variant_Index":"2",)"
                  R"("Zombies_Scrapped":37,"Weapon_1":"LitSabre","Weapon_2":"Blaster","Time":61}})",
                  R"({"name":"Survival_Completed_3","params":{"Level_Index":"0","Zombies_Scrapped":37,)"
                  R"("Wave_Level":"5","Weapon_1":"LitSabre","Weapon_2":"Blaster","Time":62}})",
                  R"({"name":"earn_virtual_currency","params":{"value":2,"virtual_currency_name":"Upgrade_Chip"}})",
                  R"({"name":"spend_virtual_currency","params":{"item_name":"Fire_Rate_Upgrade_1","value":2,)"
                  R"("virtual_currency_name":"Upgrade_Chip"}})",
                  R"({"name":"level_up","params":{"character":"Ball","level":3}})",
              }));
}

TEST_F(FirebaseManagerTest, TheProgressModelSendsItsEventsThroughTheManager) {
    PlayerDataConfig config = ProgressConfig();
    config.startingUpgrades = 3;
    Start(config);
    ASSERT_TRUE(Ready());
    const std::size_t before = Events().size();

    // The two levels give one earn event of value 2 and one level_up carrying the level reached,
    // not a pair for each level.
    playerData->AddPlayerXP(250); // two levels at once (cap 100)
    ASSERT_EQ(playerData->TryUpgradeFireRate(1), PlayerData::QueryResult::UpgradeSuccessful);
    // The skin is reported as equipped before its point is reported as spent, and the expected
    // list fixes that order.
    ASSERT_TRUE(playerData->TrySelectTexture(1, 2)); // unlock and equip Blue for 1 point

    EXPECT_EQ(EventsAfter(before),
              (std::vector<std::string>{
                  R"({"name":"earn_virtual_currency","params":{"value":2,"virtual_currency_name":"Upgrade_Chip"}})",
                  R"({"name":"level_up","params":{"character":"Ball","level":2}})",
                  R"({"name":"spend_virtual_currency","params":{"item_name":"Fire_Rate_Upgrade_1","value":2,)"
                  R"("virtual_currency_name":"Upgrade_Chip"}})",
                  R"({"name":"select_content","params":{"Skin_Equip":"Blue"}})",
                  R"({"name":"spend_virtual_currency","params":{"item_name":"Skin_1","value":1,)"
                  R"("virtual_currency_name":"Upgrade_Chip"}})",
              }));
}

TEST_F(FirebaseManagerTest, DynamicLinksAreLoggedOnceListening) {
    // This link arrives before anything listens, so it must be held and delivered after start-up.
    services->ReceiveLink("https://voltrun.example/invite?from=launch");
    Start();
    ASSERT_TRUE(Ready());
    // Waited for separately, because the report to the loading screen does not promise that the
    // link has been delivered in the same frame.
    ASSERT_TRUE(
        StepUntil([&] { return log().Contains("Received dynamic link https://voltrun.example/invite?from=launch"); }));
    services->ReceiveLink("https://voltrun.example/later");
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Received dynamic link https://voltrun.example/later"); }));

    world().Destroy(firebase->gameObject());
    // One frame lets the destruction finish before the next link arrives.
    tw.Step();
    services->ReceiveLink("https://voltrun.example/gone");
    // Leaves time for a late delivery, so that the absence checked next means something.
    tw.Simulate(0.5f);
    EXPECT_FALSE(log().Contains("Received dynamic link https://voltrun.example/gone"));
}
