#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/progress/PlayerData.h"
#include "game/shell/AudioManager.h"
#include "game/weapons/WeaponOwner.h"
#include "tests/support/TestWorld.h"

namespace weapons_test {

/// Counts the trigger contacts its object hears, by the other collider's tag.
class ContactCounter : public engine::Component {
  public:
    std::vector<std::string> enteredTags;
    int Count(const std::string& tag) const {
        int n = 0;
        for (const std::string& t : enteredTags) n += t == tag ? 1 : 0;
        return n;
    }
    // Room made up front, so that counting contacts does not show up in allocation counts.
    void OnCreate() override { enteredTags.reserve(1024); }
    void OnTriggerEnter(engine::Collider& other) override { enteredTags.push_back(other.gameObject().tag()); }
};

/// A robot stand-in that says whether it is a ball.
class FakeOwner : public WeaponOwner {
  public:
    bool ballMode = false;
    bool IsBallMode() const override { return ballMode; }
};

/// Progress tables with known fire delays: Blaster 0.25 s, GrenadeLauncher 0.5 s, LitSabre 0.4 s at step 0.
inline PlayerDataConfig WeaponTestConfig() {
    PlayerDataConfig config;
    config.weaponData = {
        {WeaponName::Blaster, {0.25f, 0.2f}, {10, 20}},
        {WeaponName::GrenadeLauncher, {0.5f, 0.4f}, {40, 50}},
        {WeaponName::LitSabre, {0.4f, 0.3f}, {25, 35}},
    };
    config.healthUpgradeValues = {150, 200};
    config.skinsUnlocked = {1, 0, 0, 0, 0, 0, 0};
    config.skinUnlockPrices = {0, 1, 1, 1, 1, 1, 1};
    config.numClassicLevels = 1;
    config.numLevelVariants = 9;
    config.demoLevels = {1};
    config.numSurvivalLevels = 1;
    return config;
}

/// A headless world with physics, input, animation and audio, a progress model with WeaponTestConfig and an
/// audio manager whose player sounds can be watched.
class WeaponTestWorld : public ::testing::Test {
  protected:
    // The modules outlive the world (declared before it).
    engine::InputModule input;
    engine::PhysicsWorld physics;
    engine::AnimationModule animation;
    engine::AudioModule audio;
    voltrun::TestWorld tw;

    PlayerData* playerData = nullptr;
    AudioManager* audioManager = nullptr;
    std::array<engine::AudioSource*, 8> playerSounds{};
    engine::AudioClip clip{"beep", std::vector<float>(1000, 0.1f), 1, 100};

    WeaponTestWorld() {
        world().AddModule(&input);
        world().AddModule(&physics);
        world().AddModule(&animation);
        world().AddModule(&audio);

        engine::GameObject& managers = world().CreateObject("Managers");
        playerData = &managers.AddComponent<PlayerData>(WeaponTestConfig());
        PlayerData::instance = playerData;
        playerData->CreateNewDataObject();

        audioManager = &managers.AddComponent<AudioManager>();
        AudioManager::instance = audioManager;
        for (std::size_t i = 0; i < playerSounds.size(); ++i) {
            engine::GameObject& holder = world().CreateObject("Sound " + std::to_string(i), &managers.transform());
            playerSounds[i] = &holder.AddComponent<engine::AudioSource>();
            playerSounds[i]->SetClip(&clip);
            audioManager->playerAudioData.push_back({"sound", playerSounds[i]});
        }
        for (int i = 0; i < 4; ++i) audioManager->zombieAudioData.push_back({nullptr, 0.1f, true});
    }

    engine::Engine& world() { return tw.world(); }
    engine::LogCapture& log() { return tw.log(); }

    /// Whether a player sound has started since the last call (each sound is stopped once seen).
    bool Played(AudioManager::PlayerAudioType type) {
        engine::AudioSource* source = playerSounds[static_cast<std::size_t>(type)];
        const bool playing = source->isPlaying();
        source->Stop();
        return playing;
    }
    /// Stops every player sound.
    void SilenceAll() {
        for (engine::AudioSource* s : playerSounds) s->Stop();
    }

    /// A static floor tagged "Ground" whose top is at y = 0.
    engine::GameObject& MakeGround() {
        engine::GameObject& ground = world().CreateObject("Ground");
        ground.SetTag("Ground");
        ground.AddComponent<engine::BoxCollider>(engine::Vec3(200.0f, 1.0f, 200.0f), engine::Vec3(0.0f, -0.5f, 0.0f));
        return ground;
    }
    /// A static wall tagged "Wall": a box of the given size centred at position.
    engine::GameObject& MakeWall(const engine::Vec3& position, const engine::Vec3& size) {
        engine::GameObject& wall = world().CreateObject("Wall");
        wall.SetTag("Wall");
        wall.transform().SetPosition(position);
        wall.AddComponent<engine::BoxCollider>(size);
        return wall;
    }
    /// An enemy stand-in tagged "Zombie Agent": a kinematic capsule standing at position, counting its contacts.
    ContactCounter& MakeEnemy(const engine::Vec3& position) {
        engine::GameObject& enemy = world().CreateObject("Zombie");
        enemy.SetTag("Zombie Agent");
        enemy.transform().SetPosition(position);
        auto& body = enemy.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        enemy.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::CapsuleCollider::Y_AXIS,
                                                    engine::Vec3(0.0f, 1.0f, 0.0f));
        return enemy.AddComponent<ContactCounter>();
    }
};

} // namespace weapons_test
