// An offscreen window's frames are never shown, so nothing holds them back but the game itself: the loading screen,
// whose frames run as fast as they come, must not queue frames for the renderer faster than it draws them.
#include <gtest/gtest.h>

#include <string>
#include <sys/resource.h>

#include "tests/e2e/ProgramRun.h"

using namespace voltrun::e2e;

namespace {

// The most memory any program this test ran and waited for has held, in megabytes.
double MostChildMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

RunResult LoadingScreenFrames(int frames) {
    TempDir data, config;
    // The sign-in answers long after the run ends: every frame is a loading screen's.
    return RunProgram({"--offscreen", "--services", "gpgs=late-signin:120", "--frames", std::to_string(frames),
                       "--data-dir", data.path().string(), "--config-dir", config.path().string()},
                      // A sanitizer holds freed memory back for a while: none of it is the renderer's.
                      {{"ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"}});
}

} // namespace

TEST(OffscreenFrames, ManyLoadingScreenFramesHoldNoMoreMemoryThanAFew) {
    const RunResult few = LoadingScreenFrames(100);
    if (few.err.find("Cannot open the game window") != std::string::npos) GTEST_SKIP() << "no OpenGL 3.3: " << few.err;
    ASSERT_EQ(few.exitCode, 0) << few.err;
    ASSERT_EQ(few.summary.value("sceneIndex", -1), 0) << "still loading";
    const double afterFew = MostChildMegabytes();
    const RunResult many = LoadingScreenFrames(700);
    ASSERT_EQ(many.exitCode, 0) << many.err;
    ASSERT_EQ(many.summary.value("sceneIndex", -1), 0) << "still loading";
    // Each frame left queued kept a fifth of a megabyte of the renderer's buffers.
    EXPECT_LT(MostChildMegabytes() - afterFew, 40.0) << "megabytes more for 600 more frames";
}
