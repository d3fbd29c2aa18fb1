/*
 * Checks the mixer's volume arithmetic without a world or a device: decibels to gain and back,
 * volumes set through exposed names, and gains multiplied from a group up to the master.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

struct DbCase {
    float db;
    float gain;
};

} // namespace

TEST(AudioMixer, DecibelsMapToGainWithMinus80AsSilence) {
    const DbCase cases[] = {
        {0.0f, 1.0f},         {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {-35.0f, 0.0177828f},
        {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},   {-200.0f, 0.0f}, {6.0206f, 2.0f},
    };
    // The tolerance scales with the gain; the small constant keeps it above zero for the silent
    // rows.
    for (const DbCase& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db;
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.1f), -20.0f, 1e-4f);
}

TEST(AudioMixer, ExposedParametersSetTheirGroupsVolumeByName) {
    AudioMixer mixer("Music");
    AudioMixerGroup& music = mixer.AddGroup("Music");
    mixer.ExposeVolume("Music Volume", music);

    EXPECT_TRUE(mixer.SetFloat("Music Volume", -20.0f));
    float value = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("Music Volume", value));
    EXPECT_EQ(value, -20.0f);
    EXPECT_NEAR(music.EffectiveGain(), 0.1f, 1e-6f);

    // An unknown name returns false and leaves the output argument as it was.
    EXPECT_FALSE(mixer.SetFloat("SFX Volume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("SFX Volume", value));
    EXPECT_EQ(value, -20.0f);
}

TEST(AudioMixer, GroupGainsMultiplyUpTheTree) {
    AudioMixer mixer("SFX");
    AudioMixerGroup& effects = mixer.AddGroup("Effects");
    AudioMixerGroup& hits = mixer.AddGroup("Hits", &effects);
    mixer.master().SetVolumeDb(-6.0206f);
    effects.SetVolumeDb(-20.0f);
    // 0.5 from the master times 0.1 from Effects times 1 from Hits.
    EXPECT_NEAR(hits.EffectiveGain(), 0.05f, 1e-5f);
    mixer.master().SetVolumeDb(-80.0f);
    EXPECT_EQ(hits.EffectiveGain(), 0.0f);
}
