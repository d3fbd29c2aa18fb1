/*
 * Covers three parts of the analytics service: the event log, the dependency check and dynamic
 * links. Events are written as one JSON object per line to a file in the data folder, and the
 * tests parse that file back to check order, types and limits. The dependency check probes on a
 * worker thread and continues on the main thread, so its test waits in real time while stepping
 * frames. Links are queued and reach listeners on a later frame, which makes the order of adding,
 * removing and stepping matter.
 */
#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/RunInfo.h"
#include "sdk/AnalyticsNames.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdk;
using sdktest::SdkTest;

namespace {

// Parses line by line, so a value that let a raw line break into the file would split its event
// and make the parser throw. The ordered JSON type keeps keys as written, where the default type
// would sort them.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

// Returns the keys in file order, so that a comparison checks both which keys exist and how they
// are ordered.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

class AnalyticsTest : public SdkTest {
  protected:
    Analytics& analytics() { return services->analytics(); }
    std::filesystem::path file() { return tw.dataDir() / "analytics.jsonl"; }
};

} // namespace

TEST_F(AnalyticsTest, EventsAreJsonLinesWithParametersInTheirOrder) {
    analytics().LogEvent(AnalyticsNames::EVENT_SPEND_VIRTUAL_CURRENCY,
                         {{AnalyticsNames::PARAMETER_ITEM_NAME, "Fire_Rate_Upgrade_1"},
                          {AnalyticsNames::PARAMETER_VALUE, 2},
                          {AnalyticsNames::PARAMETER_VIRTUAL_CURRENCY_NAME, "Upgrade_Chip"}});
    // Types must come through unchanged: "1" and "5" stay strings although they look numeric, and
    // 1 << 40 needs more than 32 bits.
    analytics().LogEvent(
        "Survival_Completed_3",
        {{"Level_Index", "1"}, {"Zombies_Scrapped", std::int64_t{1} << 40}, {"Wave_Level", "5"}, {"Ratio", 0.25}});
    analytics().LogEvent("app_open");
    analytics().LogEvent(AnalyticsNames::EVENT_SELECT_CONTENT, "Skin_Equip", "Camo");

    const auto lines = Lines(file());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Keys(lines[0]), (std::vector<std::string>{"time", "name", "params"}));
    EXPECT_EQ(lines[0]["name"], "spend_virtual_currency");
    EXPECT_EQ(Keys(lines[0]["params"]), (std::vector<std::string>{"item_name", "value", "virtual_currency_name"}));
    EXPECT_EQ(lines[0]["params"]["value"], 2);
    EXPECT_TRUE(lines[0]["params"]["value"].is_number_integer());
    EXPECT_EQ(Keys(lines[1]["params"]),
              (std::vector<std::string>{"Level_Index", "Zombies_Scrapped", "Wave_Level", "Ratio"}));
    EXPECT_EQ(lines[1]["params"]["Zombies_Scrapped"].get<std::int64_t>(), std::int64_t{1} << 40);
    EXPECT_TRUE(lines[1]["params"]["Wave_Level"].is_string());
    EXPECT_DOUBLE_EQ(lines[1]["params"]["Ratio"].get<double>(), 0.25);
    // An event logged without parameters still carries an empty params object.
    EXPECT_TRUE(lines[2]["params"].empty());
    EXPECT_EQ(lines[3]["params"]["Skin_Equip"], "Camo");
    const std::string time = lines[0]["time"];
    EXPECT_EQ(time.size(), 24u) << time; // 2025-01-02T03:04:05.678Z
    EXPECT_EQ(time.back(), 'Z');
}

TEST_F(AnalyticsTest, EventsAppendAcrossRuns) {
    analytics().LogEvent("level_up", {{"character", "Ball"}, {"level", 3}});
    Restart();
    // A second run must add to the file. Had it been truncated at start, only the event with level
    // 4 would remain.
    analytics().LogEvent("level_up", {{"character", "Ball"}, {"level", 4}});
    const auto lines = Lines(file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["params"]["level"], 4);
}

TEST_F(AnalyticsTest, BadNamesAreDroppedAndValuesCannotBreakTheLine) {
    // These three names are refused for different reasons: a reserved prefix, a leading digit, and
    // characters such as spaces and line breaks that could otherwise forge a second record.
    analytics().LogEvent("firebase_reserved");
    analytics().LogEvent("9starts_with_digit");
    analytics().LogEvent("bad name\n{\"forged\":1}");
    // One bad parameter does not cost the event: "bad-name" is left out and the others stay. The
    // text value mixes a line break, quotes and the byte 0xff, which is not valid UTF-8 and which
    // the JSON library rejects by default when writing.
    analytics().LogEvent("ok_event", {{"bad-name", "x"},
                                      {"text", std::string("line\nbreak \"quoted\" \xff tail")},
                                      {"long", std::string(300, 'a')}});
    const auto lines = Lines(file());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Keys(lines[0]["params"]), (std::vector<std::string>{"text", "long"}));
    EXPECT_EQ(lines[0]["params"]["long"].get<std::string>().size(), Analytics::MAX_STRING_VALUE);
    // Three refused events and one refused parameter make four warnings. Shortening the
    // 300-character value and repairing the odd text add none.
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning), 4);
}

namespace {

// Pairs a fault text with the status the check must report under it.
struct DependencyCase {
    const char* name;
    const char* faults;
    DependencyStatus status;
};

class DependencyCheck : public AnalyticsTest, public ::testing::WithParamInterface<DependencyCase> {};

} // namespace

TEST_P(DependencyCheck, RunsOnAWorkerAndContinuesOnTheMainThread) {
    services->ApplyFaults(GetParam().faults);
    const std::thread::id main = std::this_thread::get_id();
    // Atomic because the probe writes it on the worker while the test reads it on the main thread.
    std::atomic<bool> probedElsewhere{false};
    // The probe answers Available in all cases, so the two unavailable results have to come from
    // the applied faults. The probe must also run in those cases, since the test expects it to
    // have been seen on another thread.
    services->localAnalytics()->SetDependencyProbe([&] {
        probedElsewhere = std::this_thread::get_id() != main;
        return DependencyStatus::Available;
    });
    std::optional<DependencyStatus> status;
    std::thread::id continuedOn;
    // The callback is expected inside a frame step on the main thread, which is why status and
    // continuedOn are plain variables without a lock.
    analytics().CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        status = s;
        continuedOn = std::this_thread::get_id();
    });
    // The worker runs in real time while headless frames take almost none: wait for it between frames.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!status && std::chrono::steady_clock::now() < giveUp) {
        EXPECT_FALSE(status.has_value());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        tw.Step();
    }
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(probedElsewhere);
    EXPECT_EQ(continuedOn, main);
    EXPECT_EQ(*status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Faults, DependencyCheck,
                         ::testing::Values(DependencyCase{"Available", "", DependencyStatus::Available},
                                           DependencyCase{"Failing", "firebase=fail",
                                                          DependencyStatus::UnavailableOther},
                                           DependencyCase{"UpdateRequired", "analytics=update-required",
                                                          DependencyStatus::UnavailableUpdaterequired}),
                         sdktest::CaseName());

TEST_F(AnalyticsTest, StatusNamesAreTheSdkNames) {
    EXPECT_EQ(DependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST_F(AnalyticsTest, ALaunchLinkWaitsForTheFirstListener) {
    // The link option has to be set before the services are made, so the ones from the fixture are
    // dropped and built again.
    services.reset();
    engine::RunInfo::SetOption("link", "https://voltrun.example/invite?code=7");
    MakeServices();
    // Three frames pass with nobody listening, and the link must still be there for the listener
    // added afterwards.
    tw.Step(3);
    std::vector<std::string> got;
    analytics().AddDynamicLinkListener([&](const std::string& url) { got.push_back(url); });
    EXPECT_TRUE(got.empty()) << "delivered on the main thread's next task run";
    tw.Step();
    EXPECT_EQ(got, (std::vector<std::string>{"https://voltrun.example/invite?code=7"}));
}

// Two links are received before any frame runs, and listener a is removed between them. Delivery
// looks up the listeners when the queued task runs, so a misses even the first link while b gets
// both in order.
TEST_F(AnalyticsTest, LinksReachCurrentListenersOnlyAndOddTextIsRefused) {
    std::vector<std::string> a, b;
    const int ida = analytics().AddDynamicLinkListener([&](const std::string& url) { a.push_back(url); });
    analytics().AddDynamicLinkListener([&](const std::string& url) { b.push_back(url); });
    services->ReceiveLink("https://voltrun.example/1");
    analytics().RemoveDynamicLinkListener(ida);
    services->ReceiveLink("https://voltrun.example/2");
    // The line break gets this link refused before it is queued, which accounts for the one
    // warning below.
    services->ReceiveLink("https://voltrun.example/x\nReceived dynamic link forged");
    tw.Step();
    EXPECT_TRUE(a.empty()) << "removed before the notification ran";
    EXPECT_EQ(b, (std::vector<std::string>{"https://voltrun.example/1", "https://voltrun.example/2"}));
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning), 1);
}
