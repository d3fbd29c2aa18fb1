// A steady frame of play: the robot in battle form, sweeping its aim across a row of targets while both of its
// weapons fire, for 60 seconds of game time after the count-down and a warm-up. Prints the cost of a frame and
// the heap allocations per frame (the goal is none).
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/ui/UiContent.h"
#include "content/SkinTable.h"
#include "content/robot/PlayerLevel.h"
#include "content/robot/RobotContent.h"
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/ui/UiModule.h"
#include "game/levels/LevelManagerBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerCreator.h"
#include "game/progress/PlayerData.h"
#include "game/shell/AudioManager.h"
#include "game/weapons/Weapon.h"
#include "tests/support/AllocCounter.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// 60 frames a second for 60 seconds gives 3600 frames; the per-frame counters divide by this
// number.
constexpr int STEADY_FRAMES = 60 * 60;

// The base class wants these hooks filled in. They are empty, so neither a death nor a victory
// adds work of the level's own to the measured frames.
class BenchLevel : public LevelManagerBase {
  protected:
    void DoAwake() override {}
    void DoUpdate() override {}
    void DoVictory() override {}
    void DoEnemyDied(ZombieType) override {}
    void DoGameOver() override {}
};

// Seven ids, matching the seven entries of skinsUnlocked and skinUnlockPrices in Progress(). Keep
// the three lists the same length when adding a skin.
content::SkinTable Skins() {
    content::SkinTable t;
    const char* ids[7] = {"Yellow", "Blue", "Green", "Abstract", "Camo", "Frosty", "MoltenCore"};
    for (const char* id : ids) t.skins.push_back({id, "plain", engine::Vec3(0.8f), engine::Vec3(0.2f)});
    return t;
}

// A small stand-alone configuration: its weapon tables hold one value apiece, and it covers the
// three weapons that the benchmarks put in the robot's hands.
PlayerDataConfig Progress() {
    PlayerDataConfig c;
    c.weaponData = {{WeaponName::Blaster, {0.15f}, {10}},
                    {WeaponName::GrenadeLauncher, {0.7f}, {40}},
                    {WeaponName::LitSabre, {0.35f}, {25}}};
    c.healthUpgradeValues = {200};
    c.skinsUnlocked = {1, 0, 0, 0, 0, 0, 0};
    c.skinUnlockPrices = {0, 1, 1, 1, 1, 1, 1};
    c.numClassicLevels = 1;
    c.numLevelVariants = 9;
    c.demoLevels = {1};
    c.numSurvivalLevels = 1;
    return c;
}

/// The world of one run: modules, managers, a floor, a row of targets and the robot's part of a level.
struct Arena {
    engine::InputModule input;
    engine::PhysicsWorld physics;
    engine::AnimationModule animation;
    engine::AudioModule audio;
    engine::UiModule ui;
    // The engine is handed plain pointers to the modules above, so they are declared before it and
    // outlive it.
    std::unique_ptr<engine::Engine> world;
    engine::AssetStore assets;
    std::unique_ptr<content::RobotContent> robot;
    // Loaded by the member initialiser, before the constructor body runs, because the body passes
    // its address on in the player options.
    content::UiContent interfaceData = content::UiContent::Load(engine::Paths::GameDataDir());
    // 4410 samples at 44100 a second make a tenth of a second of sound. All the audio sources
    // below share this one clip by pointer.
    engine::AudioClip clip{"beep", std::vector<float>(4410, 0.1f), 1, 44100};
    Player* player = nullptr;

    // Builds the scene in dependency order: engine and modules, then the managers with their
    // global instances, then floor and targets, and last the robot and the level manager. The
    // player pointer can be read only at the end.
    Arena(WeaponName left, WeaponName right) {
        engine::SetConsoleLogging(false);
        engine::EngineConfig config;
        config.memorySettings = true;
        config.dataDir = "/tmp/voltrun-bench-player";
        world = std::make_unique<engine::Engine>(config);
        for (engine::EngineModule* m :
             std::initializer_list<engine::EngineModule*>{&input, &physics, &animation, &audio, &ui})
            world->AddModule(m);

        engine::GameObject& managers = world->CreateObject("Managers");
        PlayerData& data = managers.AddComponent<PlayerData>(Progress());
        PlayerData::instance = &data;
        // The record has to exist before the weapon names are written into it, and the names have
        // to be set before the robot is added further down.
        data.CreateNewDataObject();
        data.data().leftWeaponName = left;
        data.data().rightWeaponName = right;
        AudioManager& sound = managers.AddComponent<AudioManager>();
        AudioManager::instance = &sound;
        for (int i = 0; i < 8; ++i) {
            auto& source = world->CreateObject("Sound", &managers.transform()).AddComponent<engine::AudioSource>();
            source.SetClip(&clip);
            sound.playerAudioData.push_back({"sound", &source});
        }
        for (int i = 0; i < 4; ++i) sound.zombieAudioData.push_back({nullptr, 0.1f, true});

        engine::GameObject& ground = world->CreateObject("Ground");
        ground.SetTag("Ground");
        // The box is 1 high and centred at -0.5, so its top face lies at height 0, where the
        // targets stand.
        ground.AddComponent<engine::BoxCollider>(engine::Vec3(100.0f, 1.0f, 100.0f), engine::Vec3(0.0f, -0.5f, 0.0f));
        for (int i = 0; i < 7; ++i) {
            engine::GameObject& target = world->CreateObject("Target");
            target.SetTag("Zombie Agent");
            // The seven targets stand 2 apart at x = -6, -4, -2, 0, 2, 4 and 6, in a row 7 in
            // front of the origin.
            target.transform().SetPosition(engine::Vec3(-6.0f + 2.0f * static_cast<float>(i), 0.0f, 7.0f));
            // Kinematic bodies are not pushed by forces or hits, so the row keeps its shape for
            // the whole run and late frames meet the same scene as early ones.
            target.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            target.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::CapsuleCollider::Y_AXIS,
                                                         engine::Vec3(0.0f, 1.0f, 0.0f));
        }

        robot = content::RobotContent::Load(assets, engine::Paths::GameDataDir(), Skins());
        content::PlayerLevel::Options options;
        options.ui = &interfaceData;
        content::PlayerLevel part = content::AddPlayerToLevel(*world, *robot, options);
        engine::Template levelTemplate{"Level Manager", true, [](engine::GameObject& root) {
                                           root.SetTag("Level Manager");
                                           root.AddComponent<BenchLevel>();
                                       }};
        world->Instantiate(levelTemplate);
        // A borrowed pointer: the robot belongs to the world and is gone once the world is reset.
        player = part.creator->robot()->GetComponent<Player>();
    }

    ~Arena() {
        // The world goes first, by hand. The robot content, the assets, the interface data and the
        // clip are declared after it, so the default reverse order would destroy them while the
        // world's objects still point at them. The global instances are cleared last, as they
        // point at components the world owned.
        world.reset();
        PlayerData::instance = nullptr;
        AudioManager::instance = nullptr;
    }

    /// The physics layer grows its list of overlapping pairs to the most it has seen; one sweep of a trigger over
    /// the whole arena takes it past what a grenade blast can reach, so only the game's steady frames count.
    void WidenPairCache() {
        // A kinematic trigger of radius 40 reaches well past the farthest target, which is about
        // 9.2 from the origin. Six frames let the overlaps register; after it is destroyed, 60
        // more frames (one second) let the scene settle before anything is counted.
        engine::GameObject& sweep = world->CreateObject("Sweep");
        sweep.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        sweep.AddComponent<engine::SphereCollider>(40.0f).SetIsTrigger(true);
        for (int i = 0; i < 6; ++i) Frame();
        world->Destroy(sweep);
        for (int i = 0; i < 60; ++i) Frame();
    }

    /// One frame with the aim sweeping to and fro across the targets.
    void Frame() {
        // The axes are set before Step so that this frame's update sees them. The vertical axis
        // swings between -0.5 and 0.5 with a period of 2*pi / 1.3, about 4.8 seconds or 290
        // frames.
        const float t = static_cast<float>(world->time());
        input.scripted().SetAxis("Look Horizontal", 1.0f);
        input.scripted().SetAxis("Look Vertical", 0.5f * std::sin(t * 1.3f));
        world->Step(FRAME);
    }
};

void SteadyBattle(benchmark::State& state, WeaponName left, WeaponName right) {
    for (auto _ : state) {
        state.PauseTiming();
        Arena arena(left, right);
        // Count-down, then long enough for every pool to have cycled, every routine frame to exist and the
        // physics solver to have met its busiest contacts.
        for (int i = 0; i < 60 * 20; ++i) arena.Frame();
        arena.WidenPairCache();
        if (!arena.player->isAlive || arena.player->IsBallMode()) state.SkipWithError("the robot is not fighting");
        state.ResumeTiming();

        voltrun::AllocCounter::Start();
        // A clock of its own brackets just the steady loop. The framework's time also takes in the
        // counters and the tear-down of the arena, which happens at the end of the iteration.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < STEADY_FRAMES; ++i) arena.Frame();
        const auto end = std::chrono::steady_clock::now();
        const std::int64_t allocs = voltrun::AllocCounter::Stop();

        int out = 0;
        // Created minus pooled is what is still in flight: 12 created with 9 back in the pool
        // leaves 3.
        for (Weapon* w : arena.player->weapons) out += w->createdCount() - w->pooledCount();
        const double seconds = std::chrono::duration<double>(end - start).count();
        // Seconds to microseconds, spread over the frames: 1.8 seconds for 3600 frames is 500 per
        // frame.
        state.counters["us_per_frame"] = seconds * 1e6 / STEADY_FRAMES;
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / STEADY_FRAMES;
        state.counters["allocs_total"] = static_cast<double>(allocs);
        state.counters["projectiles_out"] = out;
    }
}

void BM_BlasterAndGrenadeLauncher(benchmark::State& state) {
    SteadyBattle(state, WeaponName::Blaster, WeaponName::GrenadeLauncher);
}
void BM_TwoBlasters(benchmark::State& state) { SteadyBattle(state, WeaponName::Blaster, WeaponName::Blaster); }
void BM_BlasterAndSabre(benchmark::State& state) { SteadyBattle(state, WeaponName::Blaster, WeaponName::LitSabre); }

// One iteration already holds 3600 measured frames after a long warm-up, so the framework is told
// not to repeat it.
BENCHMARK(BM_BlasterAndGrenadeLauncher)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoBlasters)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlasterAndSabre)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
