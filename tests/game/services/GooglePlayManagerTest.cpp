/*
 * Runs the Google Play manager through whole start-ups, one simulated frame at a time, and judges
 * it by the stored settings, the log, the loading reports and what the local services hold.
 * Sign-ins, score reports and saves answer some frames after the call, so a test waits with
 * `StepUntil` before it checks their results. Faults that concern the sign-in are applied before
 * `Start()`, because the attempt begins there. `Restart()` followed by `Start()` plays the next
 * launch, which sees the settings the previous one stored.
 */
#include <stdexcept>

#include "tests/game/services/ServicesFixture.h"

using namespace services_test;
using engine::LogLevel;
using Leaderboard = GooglePlayManager::LeaderboardReportName;
using Achievement = GooglePlayManager::AchievementReportName;

namespace {

class GooglePlayManagerTest : public ServicesTest {
  protected:
    // The list arrives through a callback, so frames are stepped until it does. The optional tells
    // "no answer yet" from an answer with no achievements; a wait that runs out fails the test and
    // gives an empty list.
    std::vector<sdk::Achievement> Achievements() {
        std::optional<std::vector<sdk::Achievement>> list;
        games().LoadAchievements([&](const std::vector<sdk::Achievement>& a) { list = a; });
        EXPECT_TRUE(StepUntil([&] { return list.has_value(); }));
        return list.value_or(std::vector<sdk::Achievement>{});
    }
    // Asks the services afresh on each call, which also steps frames. An id that is not in the
    // list gives false, just like one that is still locked.
    bool Unlocked(const std::string& id) {
        for (const sdk::Achievement& a : Achievements())
            if (a.id == id) return a.isUnlocked;
        return false;
    }
    // Refers to the manager's own table, so an id that a test replaces there is seen here as well.
    const GPGSIds& ids() { return google->gpgsIds; }
};

// `name` becomes the last part of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there; `faults` goes to `ApplyFaults` as it stands.
struct FailedSignIn {
    const char* name;
    const char* faults;
};

class FailedSignInTest : public GooglePlayManagerTest, public ::testing::WithParamInterface<FailedSignIn> {};

} // namespace

TEST_F(GooglePlayManagerTest, FirstSignInKeepsTheChoiceAndReportsTheWelcomeOnce) {
    // Counting begins before `Start()` so that no raise during the start-up is missed.
    EventCounter signedIn(GooglePlayManager::onSignedIn);
    Start();
    EXPECT_TRUE(google->UseGoogle());
    EXPECT_EQ(Reports("Google"), 0); // the sign-in answers later
    EXPECT_EQ(Reports("Player Data"), 0);
    ASSERT_TRUE(StartUpDone());

    EXPECT_EQ(signedIn.count, 1);
    EXPECT_TRUE(google->IsSignedIn());
    // The default of -1 tells a missing key from a stored 0; only a written 1 passes.
    EXPECT_EQ(settings().GetInt(GooglePlayManager::USE_GOOGLE, -1), 1);
    // The key is waited for because it is written once the welcome report has been answered, not
    // when the sign-in is.
    ASSERT_TRUE(StepUntil([&] { return settings().HasKey(GooglePlayManager::FIRST_GOOGLE_LAUNCH); }));
    EXPECT_EQ(settings().GetInt(GooglePlayManager::FIRST_GOOGLE_LAUNCH), 1);
    EXPECT_EQ(log().Count("(Voltrun) Welcome Unlock: True"), 1);
    EXPECT_TRUE(Unlocked(ids().achievement_welcome_to_voltrun));
    EXPECT_EQ(Reports("Google"), 1);
    EXPECT_EQ(Reports("Player Data"), 1);

    // A later sign-in from the menus does not report the welcome again, nor to a loading screen.
    google->SignOut();
    google->SignIn();
    // One raise came from the start-up, so the sign-in from the menus makes it 2.
    ASSERT_TRUE(StepUntil([&] { return signedIn.count == 2; }));
    // The extra second gives a wrongly repeated welcome time to reach the log before it is
    // counted.
    tw.Simulate(1.0f);
    EXPECT_TRUE(google->IsSignedIn());
    EXPECT_EQ(log().Count("(Voltrun) Welcome Unlock: True"), 1);

    // The next start signs in by itself, still without a second welcome.
    Restart();
    EventCounter nextRun(GooglePlayManager::onSignedIn);
    Start();
    EXPECT_TRUE(google->UseGoogle());
    ASSERT_TRUE(StartUpDone());
    tw.Simulate(1.0f);
    EXPECT_EQ(nextRun.count, 1);
    EXPECT_TRUE(google->IsSignedIn());
    // The first run logged this line, so the check relies on the new run starting with an empty
    // log.
    EXPECT_FALSE(log().Contains("(Voltrun) Welcome Unlock: True"));
}

// A welcome report that the services refuse (here an id they cannot take) is not counted as made: the next
// sign-in, at the next start, reports it again and only a report that went through is remembered.
TEST_F(GooglePlayManagerTest, AFailedWelcomeReportIsTriedAgainAtTheNextSignIn) {
    Start();
    // `Start()` leaves the sign-in pending, so the id can still be swapped before the welcome is
    // sent. The swap touches only this manager's table, and the next start has the proper id
    // again.
    google->gpgsIds.achievement_welcome_to_voltrun = std::string(300, 'w');
    ASSERT_TRUE(StartUpDone());
    ASSERT_TRUE(google->IsSignedIn());
    ASSERT_TRUE(StepUntil([&] { return log().Contains("(Voltrun) Welcome Unlock: False"); }));
    // With the key still missing, the next sign-in counts as the first one and reports the welcome
    // again.
    EXPECT_FALSE(settings().HasKey(GooglePlayManager::FIRST_GOOGLE_LAUNCH));

    Restart();
    Start();
    ASSERT_TRUE(StartUpDone());
    ASSERT_TRUE(StepUntil([&] { return settings().HasKey(GooglePlayManager::FIRST_GOOGLE_LAUNCH); }));
    EXPECT_EQ(log().Count("(Voltrun) Welcome Unlock: True"), 1);
    EXPECT_TRUE(Unlocked(ids().achievement_welcome_to_voltrun));
}

TEST_P(FailedSignInTest, ClearsTheChoiceAndTheNextStartDoesNotTry) {
    services->ApplyFaults(GetParam().faults);
    EventCounter signedIn(GooglePlayManager::onSignedIn);
    Start();
    ASSERT_TRUE(StartUpDone());
    EXPECT_TRUE(log().Contains("Authentication failed"));
    EXPECT_EQ(signedIn.count, 1); // the attempt is over, whatever its outcome
    EXPECT_FALSE(google->IsSignedIn());
    // A 0 must really have been written here, since a missing key would read as -1. This stored 0
    // is what keeps the next start from trying.
    EXPECT_EQ(settings().GetInt(GooglePlayManager::USE_GOOGLE, -1), 0);
    EXPECT_TRUE(log().Contains("Google Load Data Failed\n\n\n\n"));
    EXPECT_EQ(Reports("Google"), 1);
    EXPECT_EQ(Reports("Player Data"), 1);
    EXPECT_FALSE(settings().HasKey(GooglePlayManager::FIRST_GOOGLE_LAUNCH));

    Restart();
    Start();
    EXPECT_FALSE(google->UseGoogle());
    EXPECT_EQ(Reports("Google"), 1); // at initialisation
    EXPECT_EQ(Reports("Player Data"), 1);
    // Two seconds leave room for an unwanted attempt to answer; the absent failure message below
    // then shows that none was made.
    tw.Simulate(2.0f);
    EXPECT_FALSE(google->IsSignedIn());
    EXPECT_FALSE(log().Contains("Authentication failed"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FailedSignInTest,
                         ::testing::Values(FailedSignIn{"Cancelled", "gpgs=cancel-signin"},
                                           FailedSignIn{"Failed", "gpgs=fail-signin"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the attempt breaks off at once and never gets an answer, unlike a cancelled or failed
// sign-in, which answers later and raises `onSignedIn`.
TEST_F(GooglePlayManagerTest, ASignInThatCannotStartStillLetsTheStartUpComplete) {
    services->ApplyFaults("gpgs=error-signin");
    EventCounter signedIn(GooglePlayManager::onSignedIn);
    Start();
    EXPECT_TRUE(
        log().Contains(LogLevel::Error, "Google Sign In Error: the sign-in could not start (configured to fail)"));
    EXPECT_FALSE(google->UseGoogle());
    // Both reports come from the start-up frame: nothing will raise onSignedIn for this attempt.
    EXPECT_EQ(Reports("Google"), 1);
    EXPECT_EQ(Reports("Player Data"), 1);
    // Time passes to show that nothing arrives late: no event, and no second report from either
    // source.
    tw.Simulate(6.0f);
    EXPECT_EQ(signedIn.count, 0);
    EXPECT_EQ(Reports("Google"), 1);
    EXPECT_EQ(Reports("Player Data"), 1);
    // No choice is stored, where a sign-in that was answered with a failure stores 0.
    EXPECT_FALSE(settings().HasKey(GooglePlayManager::USE_GOOGLE));
}

TEST_F(GooglePlayManagerTest, ASetUpFailureReportsAtOnceAndSignsNothingIn) {
    services->ApplyFaults("gpgs=fail-setup");
    Start();
    bool configurationError = false;
    // Only the fixed start of the message is compared, and `|=` keeps a match once any entry has
    // given one.
    for (const engine::LogCapture::Entry& e : log().entries())
        configurationError |=
            e.level == LogLevel::Error && e.text.starts_with("Google Play Games configuration error: ");
    EXPECT_TRUE(configurationError);
    EXPECT_FALSE(log().Contains("Config Done"));
    EXPECT_FALSE(google->UseGoogle());
    EXPECT_EQ(Reports("Google"), 1);
    EXPECT_EQ(Reports("Player Data"), 1);

    // Signing out while signed out only says so; the preference stays as it was.
    EventCounter signingOut(GooglePlayManager::onSigningOut);
    // Emptied so that the whole log can be compared: sign-out must write exactly one line.
    log().Clear();
    google->SignOut();
    EXPECT_EQ(log().Texts(), std::vector<std::string>{"Google Not authenticated"});
    EXPECT_EQ(signingOut.count, 0);
    EXPECT_FALSE(settings().HasKey(GooglePlayManager::USE_GOOGLE));
}

TEST_F(GooglePlayManagerTest, SigningOutWritesTheCloudBeforeTheServicesLetGo) {
    Start();
    ASSERT_TRUE(StartUpDone());
    // The write made by the start-up has to finish first, or its success line could be taken for
    // the one that sign-out causes.
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    // The added XP makes the local data differ from what the cloud already holds, so the bytes can
    // match at the end only if sign-out wrote them again.
    playerData->AddPlayerXP(30); // not saved yet
    log().Clear();

    EventCounter signingOut(GooglePlayManager::onSigningOut);
    google->SignOut();
    EXPECT_EQ(signingOut.count, 1);
    EXPECT_FALSE(google->IsSignedIn()); // at once for the game, so the menus switch over
    EXPECT_EQ(settings().GetInt(GooglePlayManager::USE_GOOGLE, -1), 0);
    // The manager already says it is signed out, yet the write still goes through: the services
    // stay authenticated until it is done.
    ASSERT_TRUE(StepUntil([&] { return log().Contains("Saved Game Write Result: Success"); }));
    EXPECT_EQ(CloudBytes(), Bytes(playerData->data()));
    EXPECT_FALSE(games().IsAuthenticated());
}

TEST_F(GooglePlayManagerTest, ScoresReachTheLeaderboardOfTheirLevel) {
    Start();
    ASSERT_TRUE(StartUpDone());
    google->ReportScore(Leaderboard::SurvivalLevel3, 185);
    ASSERT_TRUE(StepUntil([&] { return log().Contains("(Voltrun) Leaderboard update success: True"); }));
    std::optional<sdk::LeaderboardScoreData> scores;
    games().LoadScores(ids().leaderboard_survival_level_3, 10, [&](const sdk::LeaderboardScoreData& d) { scores = d; });
    ASSERT_TRUE(StepUntil([&] { return scores.has_value(); }));
    // An assertion rather than an expectation, because the next line reads through the optional.
    ASSERT_TRUE(scores->playerScore.has_value());
    EXPECT_EQ(scores->playerScore->value, 185);

    // The value 4 names no leaderboard the manager knows, and it is refused by an exception before
    // anything is sent.
    EXPECT_THROW(google->ReportScore(static_cast<Leaderboard>(4), 1), std::invalid_argument);
    // The text of the exception matters here, which `EXPECT_THROW` cannot check; `ADD_FAILURE`
    // covers the case where nothing is thrown.
    try {
        google->ActivateAchievement(static_cast<Achievement>(7));
        ADD_FAILURE() << "no argument error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "reportName");
    }
}

TEST_F(GooglePlayManagerTest, LeaderboardScreensShowOneOrAll) {
    Start();
    ASSERT_TRUE(StartUpDone());
    google->ShowLeaderboard();
    ASSERT_TRUE(games().lastOverlayRequest().has_value());
    EXPECT_EQ(games().lastOverlayRequest()->kind, sdk::OverlayRequest::Kind::AllLeaderboards);
    // The number is a zero-based index into `leaderBoardIds`, so 2 opens the third board.
    google->ShowLeaderboard(2);
    EXPECT_EQ(games().lastOverlayRequest()->kind, sdk::OverlayRequest::Kind::Leaderboard);
    EXPECT_EQ(games().lastOverlayRequest()->leaderboardId, google->leaderBoardIds[2]);
    // The size is the first index past the end: with four boards, 3 is the last valid one and 4
    // throws.
    EXPECT_THROW(google->ShowLeaderboard(static_cast<int>(google->leaderBoardIds.size())), std::out_of_range);
    EXPECT_THROW(google->ShowLeaderboard(-1), std::out_of_range);
}

TEST_F(GooglePlayManagerTest, ClassicLevelAchievementsUnlockWithoutTouchingTheWelcome) {
    Start();
    ASSERT_TRUE(StartUpDone());
    // The welcome has to be reported before the other achievement is sent, so that the count at
    // the end is already settled at 1.
    ASSERT_TRUE(StepUntil([&] { return log().Contains("(Voltrun) Welcome Unlock: True"); }));
    google->ActivateAchievement(Achievement::Level_3_Complete);
    // Level 3 belongs to the proficient achievement; the novice one must stay locked, which shows
    // that a level does not unlock those below it.
    ASSERT_TRUE(StepUntil([&] { return Unlocked(ids().achievement_proficient_scrapper); }));
    EXPECT_FALSE(Unlocked(ids().achievement_novice_scrapper));
    EXPECT_EQ(log().Count("(Voltrun) Welcome Unlock: True"), 1);
}

TEST_F(GooglePlayManagerTest, RequestsWhileSignedOutOnlySaySo) {
    services->ApplyFaults("gpgs=cancel-signin");
    Start();
    ASSERT_TRUE(StartUpDone());
    int answers = 0;
    const std::vector<std::function<void()>> requests = {
        [&] { google->ReportScore(Leaderboard::SurvivalLevel1, 10); },
        [&] { google->ShowLeaderboard(); },
        [&] { google->ShowLeaderboard(1); },
        [&] {
            google->ReadSavedGame("Cloud Save",
                                  [&](sdk::SavedGameRequestStatus, const std::vector<std::uint8_t>&) { ++answers; });
        },
        [&] {
            google->WriteSavedGame("Cloud Save", {1, 2, 3},
                                   [&](sdk::SavedGameRequestStatus, const sdk::SavedGameMetadata&) { ++answers; });
        },
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Each request starts with an empty log, so the comparison proves it wrote this one line
        // and nothing else.
        log().Clear();
        requests[i]();
        tw.Simulate(0.5f);
        EXPECT_EQ(log().Texts(), std::vector<std::string>{"Not authenticated"}) << "request " << i;
    }
    // The callbacks are not called at all while signed out, not even with an error, so a caller
    // must not wait for one.
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(games().lastOverlayRequest().has_value());
    EXPECT_FALSE(CloudBytes().has_value());
}

TEST_F(GooglePlayManagerTest, AFailedOpenAnswersTheWriteAndCommitsNothing) {
    Start();
    ASSERT_TRUE(StartUpDone());
    // Applied only after the start-up, so that the sign-in succeeds and the write gets past the
    // authentication check to the failing open.
    services->ApplyFaults("cloud=fail");
    std::optional<sdk::SavedGameRequestStatus> answer;
    google->WriteSavedGame("Other Save", {1, 2, 3},
                           [&](sdk::SavedGameRequestStatus s, const sdk::SavedGameMetadata&) { answer = s; });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, sdk::SavedGameRequestStatus::InternalError);
    EXPECT_FALSE(CloudBytes("Other Save").has_value());
}

TEST_F(GooglePlayManagerTest, ACloudWriteCarriesTheTimeOfTheSave) {
    Start();
    ASSERT_TRUE(StartUpDone());
    std::optional<sdk::SavedGameMetadata> saved;
    google->WriteSavedGame("Other Save", {7, 8, 9},
                           [&](sdk::SavedGameRequestStatus s, const sdk::SavedGameMetadata& m) {
                               EXPECT_EQ(s, sdk::SavedGameRequestStatus::Success);
                               saved = m;
                           });
    ASSERT_TRUE(StepUntil([&] { return saved.has_value(); }));
    // The time differs from run to run, so only the start of the description is compared.
    EXPECT_TRUE(saved->description.starts_with("Saved at: 20")) << saved->description;
    EXPECT_EQ(CloudBytes("Other Save"), (std::vector<std::uint8_t>{7, 8, 9}));
}
