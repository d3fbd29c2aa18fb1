#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "content/visuals/EventSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/enemies/ZombieShooter.h"
#include "game/enemies/ZombieSummoner.h"
#include "game/player/Player.h"
#include "game/shell/AudioManager.h"
#include "game/weapons/Gun.h"
#include "tests/content/fight/SurvivalFightFixture.h"

namespace voltrun {
namespace {

using EventSoundsTest = SurvivalFightTest;

// The turrets' shots are heard through the effects mixer (so the effects slider rules them), from one source
// per kind that every turret of that kind shares: a crowd of turrets does not stack a voice each.
TEST_F(EventSoundsTest, TurretShotsShareOneSourcePerKindOnTheEffectsMixer) {
    PastFirstWave();
    HoldEnemies(16);
    ASSERT_NE(AudioManager::instance, nullptr);
    engine::AudioMixerGroup* effects = &AudioManager::instance->sfxAudioMixer->master();
    std::vector<ZombieTypes::ZombieShooter*> turrets;
    world().FindComponents(turrets);
    std::map<bool, std::set<engine::AudioSource*>> sources; // by "fires missiles"
    for (ZombieTypes::ZombieShooter* turret : turrets) {
        ASSERT_FALSE(turret->guns.empty());
        for (Gun* gun : turret->guns)
            sources[gun->shootablePrefab->name == "Missile"].insert(gun->audioSource);
    }
    ASSERT_EQ(sources.size(), 2u) << "both kinds of turret are in the fight";
    for (auto& [missiles, kind] : sources) {
        ASSERT_EQ(kind.size(), 1u) << (missiles ? "missile launchers" : "shooters");
        engine::AudioSource* source = *kind.begin();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->outputAudioMixerGroup(), effects);
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_EQ(source->clip()->name(), missiles ? "Missile_Launch" : "Enemy_Shot");
    }
    engine::AudioSource* shot = *sources[false].begin();
    bool heard = false;
    for (int i = 0; i < 600 && !heard; ++i) {
        tw.Step();
        heard = shot->isPlaying();
    }
    EXPECT_TRUE(heard);
}

// The robot thuds down after a jump and crashes when destroyed, through the effects mixer.
TEST_F(EventSoundsTest, TheRobotIsHeardLandingAndBeingDestroyed) {
    PastFirstWave();
    engine::GameObject* robot = world().FindWithTag("Player");
    ASSERT_NE(robot, nullptr);
    Player* player = robot->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    engine::AudioSource* landing = content::EventSound(world(), content::LANDING_SOUND);
    engine::AudioSource* destroyed = content::EventSound(world(), content::ROBOT_DEATH_SOUND);
    ASSERT_TRUE(landing && destroyed);
    for (engine::AudioSource* source : {landing, destroyed})
        EXPECT_EQ(source->outputAudioMixerGroup(), &AudioManager::instance->sfxAudioMixer->master());

    player->Jump();
    ASSERT_TRUE(player->isJumping);
    for (int i = 0; i < 600 && player->isJumping; ++i) tw.Step();
    ASSERT_FALSE(player->isJumping) << "the robot never came down";
    tw.Step();
    EXPECT_TRUE(landing->isPlaying());
    EXPECT_FALSE(destroyed->isPlaying());

    player->Die();
    tw.Step();
    EXPECT_TRUE(destroyed->isPlaying());
}

// A summoner is heard each time it starts calling up a group.
TEST_F(EventSoundsTest, ASummonerIsHeardCallingUpAGroup) {
    PastFirstWave();
    HoldEnemies(8); // two summoners among them
    engine::AudioSource* summon = content::EventSound(world(), content::SUMMON_SOUND);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->outputAudioMixerGroup(), &AudioManager::instance->sfxAudioMixer->master());
    std::vector<ZombieTypes::ZombieSummoner*> summoners;
    world().FindComponents(summoners);
    ASSERT_FALSE(summoners.empty());
    bool heard = false;
    for (int i = 0; i < 900 && !heard; ++i) {
        tw.Step();
        for (ZombieTypes::ZombieSummoner* s : summoners)
            heard = heard || (s->machine().currState() == s->summonZombiesState() && summon->isPlaying());
    }
    EXPECT_TRUE(heard);
}

} // namespace
} // namespace voltrun
