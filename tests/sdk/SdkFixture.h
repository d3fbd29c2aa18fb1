#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/Services.h"
#include "tests/support/TestWorld.h"

namespace sdktest {

/// Names a parameterised case by its `name` field.
struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const { return info.param.name; }
};

/// A headless world with the local services in its temporary data folder.
class SdkTest : public ::testing::Test {
  protected:
    voltrun::TestWorld tw;
    std::unique_ptr<sdk::Services> services;

    void SetUp() override { MakeServices(); }
    void TearDown() override { services.reset(); }

    /// (Re)makes the services with config (the old ones go first).
    void MakeServices(sdk::Services::Config config = sdk::Services::Config()) {
        services.reset();
        services = std::make_unique<sdk::Services>(tw.world(), std::move(config));
    }
    /// A second run of the game on the same folders.
    void Restart(sdk::Services::Config config = sdk::Services::Config()) {
        services.reset();
        tw.Restart();
        MakeServices(std::move(config));
    }
    engine::LogCapture& log() { return tw.log(); }
    sdk::LocalGameServices& games() { return *services->localGameServices(); }

    /// Steps frames until done() holds, for at most maxSeconds of game time; true when it held.
    template <class Pred> bool StepUntil(Pred done, float maxSeconds = 15.0f) { return tw.StepUntil(done, maxSeconds); }

    /// Activates the game services and signs in; fails the test when it does not succeed.
    void SignIn() {
        ASSERT_TRUE(games().Activate({}).ok());
        std::optional<sdk::SignInStatus> status;
        ASSERT_TRUE(games().Authenticate([&](sdk::SignInStatus s) { status = s; }).ok());
        ASSERT_TRUE(StepUntil([&] { return status.has_value(); }));
        ASSERT_EQ(*status, sdk::SignInStatus::Success);
    }

    /// Opens a saved game and returns the answer.
    std::pair<sdk::SavedGameRequestStatus, sdk::SavedGameMetadata>
    Open(const std::string& name,
         sdk::ConflictResolutionStrategy strategy = sdk::ConflictResolutionStrategy::UseOriginal) {
        std::optional<std::pair<sdk::SavedGameRequestStatus, sdk::SavedGameMetadata>> answer;
        const sdk::Outcome started = games().OpenWithAutomaticConflictResolution(
            name, sdk::DataSource::ReadCacheOrNetwork, strategy,
            [&](sdk::SavedGameRequestStatus s, const sdk::SavedGameMetadata& m) { answer.emplace(s, m); });
        EXPECT_TRUE(started.ok()) << started.message();
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::make_pair(sdk::SavedGameRequestStatus::InternalError, sdk::SavedGameMetadata{}));
    }

    /// Opens and commits bytes with a description; returns the commit's answer.
    std::pair<sdk::SavedGameRequestStatus, sdk::SavedGameMetadata>
    Write(const std::string& name, const std::vector<std::uint8_t>& bytes, const std::string& description) {
        auto [status, meta] = Open(name);
        EXPECT_EQ(status, sdk::SavedGameRequestStatus::Success);
        std::optional<std::pair<sdk::SavedGameRequestStatus, sdk::SavedGameMetadata>> answer;
        sdk::SavedGameMetadataUpdate update;
        update.description = description;
        games().CommitUpdate(meta, update, bytes, [&](sdk::SavedGameRequestStatus s, const sdk::SavedGameMetadata& m) {
            answer.emplace(s, m);
        });
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::make_pair(sdk::SavedGameRequestStatus::InternalError, sdk::SavedGameMetadata{}));
    }

    /// Opens and reads a saved game; returns the read's answer.
    std::pair<sdk::SavedGameRequestStatus, std::vector<std::uint8_t>> Read(const std::string& name) {
        auto [status, meta] = Open(name);
        EXPECT_EQ(status, sdk::SavedGameRequestStatus::Success);
        std::optional<std::pair<sdk::SavedGameRequestStatus, std::vector<std::uint8_t>>> answer;
        games().ReadBinaryData(
            meta, [&](sdk::SavedGameRequestStatus s, const std::vector<std::uint8_t>& b) { answer.emplace(s, b); });
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::make_pair(sdk::SavedGameRequestStatus::InternalError, std::vector<std::uint8_t>{}));
    }
};

} // namespace sdktest
