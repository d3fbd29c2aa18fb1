#include <optional>

#include "tests/sdk/SdkFixture.h"
#include "tests/support/AllocCounter.h"

using namespace sdk;
using sdktest::SdkTest;

// The services sit in every frame of play: waiting for a late answer or counting the house advert down must
// not touch the heap.
TEST_F(SdkTest, FramesWhileAnswersWaitAndAnAdvertShowsAllocateNothing) {
    SignIn();
    Write("s", {1}, "d");
    services->ApplyFaults("cloud=late:60");
    auto [status, meta] = Open("s");
    bool read = false;
    games().ReadBinaryData(meta, [&](SavedGameRequestStatus, const std::vector<std::uint8_t>&) { read = true; });
    services->adverts().Initialize("1234567", false);
    ASSERT_TRUE(StepUntil([&] { return services->adverts().IsReady("rewardedVideo"); }));
    std::optional<ShowResult> shown;
    services->adverts().Show("rewardedVideo", [&](ShowResult r) { shown = r; });
    tw.Step(2); // the start notification

    voltrun::AllocCounter::Start();
    tw.Step(240); // 4 s of the 5 s advert
    const auto allocations = voltrun::AllocCounter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(services->localAdverts()->houseAdvert().isShowing());
    EXPECT_FALSE(read);
    EXPECT_FALSE(shown.has_value());
}
