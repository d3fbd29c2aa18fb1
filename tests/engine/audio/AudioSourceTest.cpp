/*
 * Checks the playback rules of an audio source in a world without a device: when it starts and
 * ends, what its position reads and how many voices it holds. Time moves only when the world is
 * stepped, so tests choose durations just short of or just past a clip's end. The clip and the
 * one-shots of a source are separate voices, all counted by the audio module.
 */
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public audiotest::AudioTest {};

} // namespace

// 0.4 seconds is inside the 0.5 second clip and 0.55 is past it. Once ended, the position reads
// zero again.
TEST_F(AudioSourceTest, PlayRunsForTheClipsLengthThenStops) {
    AudioSource& s = Source(&Clip(0.5f));
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    tw.Simulate(0.4f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.4f, 0.02f);
    tw.Simulate(0.15f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

// The two stretches add up to 1.2 seconds, longer than the clip, so it still plays only because
// the second Play started it over.
TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginningAndStopEndsAtOnce) {
    AudioSource& s = Source(&Clip(1.0f));
    s.Play();
    tw.Simulate(0.6f);
    s.Play();
    EXPECT_NEAR(s.time(), 0.0f, 1e-6f);
    tw.Simulate(0.6f);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeNotTheTimeScale) {
    AudioSource& s = Source(&Clip(0.5f));
    s.Play();
    tw->SetTimeScale(0.0f);
    tw.Step(40); // two thirds of a second of real time, no game time
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndWraps) {
    AudioSource& s = Source(&Clip(0.25f));
    s.SetLoop(true);
    s.Play();
    // Sixty frames are one second, or four passes of the clip.
    tw.Step(60);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_LT(s.time(), 0.25f);
    s.SetLoop(false); // lets the current pass finish
    // Sixteen frames are about 0.27 seconds, longer than a whole pass, so the clip ends wherever
    // in the pass it was.
    tw.Step(16);
    EXPECT_FALSE(s.isPlaying());
}

// The pause lasts longer than the whole clip, so a position that kept moving would show. After
// resuming, 0.2 + 0.35 seconds goes past the 0.5 second end.
TEST_F(AudioSourceTest, PauseHoldsThePositionUntilResumed) {
    AudioSource& s = Source(&Clip(0.5f));
    s.Play();
    tw.Simulate(0.2f);
    s.Pause();
    const float held = s.time();
    tw.Simulate(1.0f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_EQ(s.time(), held);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    tw.Simulate(0.35f);
    EXPECT_FALSE(s.isPlaying());
}

// At double pitch the 0.6 second clip takes 0.3 seconds.
TEST_F(AudioSourceTest, PitchSpeedsPlaybackUp) {
    AudioSource& s = Source(&Clip(0.6f));
    s.SetPitch(2.0f);
    s.Play();
    tw.Simulate(0.35f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClipAndEndOnTheirOwn) {
    const AudioClip& hit = Clip(0.3f);
    AudioSource& s = Source(&Clip(1.0f));
    s.Play();
    s.PlayOneShot(hit);
    tw.Simulate(0.1f);
    s.PlayOneShot(hit, 0.5f);
    EXPECT_EQ(s.oneShotCount(), 2);
    // The first is now 0.35 seconds old and the second 0.25, against a length of 0.3.
    tw.Simulate(0.25f); // the first has ended, the second still sounds
    EXPECT_EQ(s.oneShotCount(), 1);
    tw.Simulate(0.1f);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(s.isPlaying()); // the clip goes on
    s.Stop();

    s.PlayOneShot(hit); // a one-shot alone counts as playing
    EXPECT_TRUE(s.isPlaying());
    s.Play(); // and starting the clip does not cut it
    EXPECT_EQ(s.oneShotCount(), 1);
}

// Clip and one-shot voices are both released at once, with no step needed.
TEST_F(AudioSourceTest, DeactivatingTheObjectStopsEverySound) {
    AudioSource& s = Source(&Clip(1.0f));
    s.Play();
    s.PlayOneShot(Clip(1.0f));
    s.gameObject().SetActive(false);
    EXPECT_EQ(audio.voiceCount(), 0);
    s.Play(); // an inactive source cannot start
    EXPECT_EQ(audio.voiceCount(), 0);
}

// The object is inactive while the source is set up, so the flag is in place before activation
// acts on it.
TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceBecomesLive) {
    const AudioClip& music = Clip(2.0f);
    GameObject& o = tw->CreateObject("Music");
    o.SetActive(false);
    AudioSource& s = o.AddComponent<AudioSource>();
    s.SetClip(&music);
    s.SetPlayOnAwake(true);
    EXPECT_FALSE(s.isPlaying());
    o.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
}

// One clip and MAX_VOICES + 10 one-shots ask for 11 voices too many. The clip is the oldest sound
// but keeps its voice, which leaves MAX_VOICES - 1 for the one-shots.
TEST_F(AudioSourceTest, AFullVoiceTableGivesUpTheOldestOneShotNeverAClip) {
    const AudioClip& shot = Clip(5.0f);
    AudioSource& music = Source(&Clip(5.0f));
    music.Play();
    AudioSource& guns = Source();
    for (int i = 0; i < AudioModule::MAX_VOICES + 10; ++i) guns.PlayOneShot(shot);
    EXPECT_EQ(audio.voiceCount(), AudioModule::MAX_VOICES);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(guns.oneShotCount(), AudioModule::MAX_VOICES - 1);
}

// The voices are counted after a step, once the destruction has been carried out.
TEST_F(AudioSourceTest, DestroyingASourceFreesItsVoices) {
    AudioSource& s = Source(&Clip(1.0f));
    s.Play();
    tw->Destroy(s.gameObject());
    tw.Step();
    EXPECT_EQ(audio.voiceCount(), 0);
}
