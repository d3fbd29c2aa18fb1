/*
 * Checks the order in which a ClipPreparer makes clips away from the game's thread. The fixture's
 * clips note their names in made as their samples are produced, and the first clip created blocks
 * until the test lets it go. A test therefore adds that one, waits for it to start, queues the
 * others behind it, lets it go and calls Wait() before comparing the order. The preparer is a
 * local of its test, so it goes before the fixture's clips, which it was given by reference.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/sound/ClipPreparer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/TestWorld.h"

namespace {

// Clips of 500 frames at 1000 Hz, their length known only once made, that note the order they are made in; the
// first one holds its thread until let go, so the test decides what waits in the queue.
class ClipPreparerTest : public voltrun::WorldTest {
  protected:
    engine::AudioModule audio;
    // Guards firstStarted, firstLetGo and made, which the making thread and the test share. The
    // tests read made without it, but only after preparer.Wait().
    std::mutex mutex;
    std::condition_variable changed;
    bool firstStarted = false;
    bool firstLetGo = false;
    std::vector<std::string> made;
    // Held by pointer so that the references Clip() returns stay valid when the vector grows.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;

    ClipPreparerTest() {
        world().AddModule(&audio);
        made.reserve(8);
    }
    // audio is a member here and is destroyed before the base class's world, so it has to be taken
    // out first.
    ~ClipPreparerTest() override { world().RemoveModule(&audio); }

    const engine::AudioClip& Clip(const std::string& name) {
        const bool first = clips.empty();
        clips.push_back(std::make_unique<engine::AudioClip>(
            name,
            [this, name, first] {
                std::unique_lock lock(mutex);
                if (first) {
                    firstStarted = true;
                    changed.notify_all();
                    // Waiting releases the mutex, so the test can still take it to see
                    // firstStarted and to set firstLetGo.
                    changed.wait(lock, [this] { return firstLetGo; });
                }
                made.push_back(name);
                return std::vector<float>(500, 0.25f);
            },
            1, 1000));
        return *clips.back();
    }
    void WaitForTheFirstToStart() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return firstStarted; });
    }
    void LetTheFirstGo() {
        std::lock_guard lock(mutex);
        firstLetGo = true;
        changed.notify_all();
    }
};

} // namespace

TEST_F(ClipPreparerTest, AClipPlayedBeforeItsTurnIsMadeNextWhileItsVoiceWaitsWithoutAllocating) {
    content::ClipPreparer preparer;
    const engine::AudioClip& busy = Clip("busy");
    const engine::AudioClip& second = Clip("second");
    const engine::AudioClip& third = Clip("third");
    const engine::AudioClip& played = Clip("played");
    preparer.Add(busy);
    // Until busy is being made it is itself just waiting, and Play() could move played ahead of
    // it.
    WaitForTheFirstToStart();
    preparer.Add(second);
    preparer.Add(third);
    preparer.Add(played);

    engine::AudioSource& source = world().CreateObject("Sound").AddComponent<engine::AudioSource>();
    source.SetClip(&played);
    voltrun::AllocCounter::Start();
    source.Play();
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
    EXPECT_FALSE(played.prepared()) << "made on the game's thread";
    // The half-second clip ends within 36 steps further down, so 60 steps would outlast it if its
    // time ran while it waits.
    tw.Step(60);
    EXPECT_TRUE(source.isPlaying()) << "the sound waits for its samples, it is not dropped";
    EXPECT_EQ(source.time(), 0.0f);

    LetTheFirstGo();
    preparer.Wait();
    EXPECT_EQ(made, (std::vector<std::string>{"busy", "played", "second", "third"}));
    // Then it plays whole, from its start.
    tw.Step(24);
    EXPECT_TRUE(source.isPlaying());
    tw.Step(12);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(ClipPreparerTest, EachClipIsMadeOnceInTheOrderAdded) {
    content::ClipPreparer preparer;
    const engine::AudioClip& busy = Clip("busy");
    const engine::AudioClip& second = Clip("second");
    preparer.Add(busy);
    WaitForTheFirstToStart();
    preparer.Add(second);
    preparer.Add(second);
    preparer.Add(busy); // being made: not made again
    LetTheFirstGo();
    preparer.Wait();
    preparer.Add(second); // made: left out
    preparer.Wait();
    // The makers note each run, so a clip made twice would appear twice.
    EXPECT_EQ(made, (std::vector<std::string>{"busy", "second"}));
    EXPECT_TRUE(second.prepared());
    EXPECT_FALSE(second.madeElsewhere());
}
