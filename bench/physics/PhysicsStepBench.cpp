// Cost of one fixed physics step in a busy arena, and heap allocations per step once warmed up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/AllocCounter.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int BODIES = 200;
constexpr int VOLUMES = 200;
constexpr int WARM_UP_STEPS = 300;

// Drives a body back and forth so that it keeps entering and leaving trigger volumes.
class Shuttle : public engine::Component {
  public:
    explicit Shuttle(float phase) : phase_(phase) {}
    void OnPhysicsStep() override {
        // Accumulates its own time, so the path depends only on the steps taken and the phase.
        t_ += engine().deltaTime();
        const float s = std::sin(t_ * 2.0f + phase_);
        // Only the horizontal velocity is replaced; the vertical part is kept so that gravity and
        // floor contact still decide it. With phase 0 the body starts at 3 units per second along
        // z and none along x.
        body_->SetVelocity(Vec3(3.0f * s, body_->velocity().y, 3.0f * std::cos(t_ * 1.3f + phase_)));
    }
    // OnPhysicsStep relies on this pointer, so the Rigidbody has to be on the object before this
    // component, as Arena arranges.
    void OnCreate() override { body_ = GetComponent<engine::Rigidbody>(); }

  private:
    engine::Rigidbody* body_ = nullptr;
    float phase_;
    float t_ = 0.0f;
};

// Counts contact callbacks, as health and projectile components react to them.
class Hits : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
    void OnCollision(engine::Collision&) override { ++collisions; }
    long enters = 0;
    long exits = 0;
    long collisions = 0;
};

// Switches its trigger volume on and off, as grenade and missile blasts do.
class Blinker : public engine::Component {
  public:
    explicit Blinker(int period) : period_(period) {}
    void OnCreate() override { volume_ = GetComponent<engine::BoxCollider>(); }
    // Toggles on every period-th step: with a period of 7, off at step 7 and on again at step 14.
    // The period must not be zero, since it is a divisor.
    void OnPhysicsStep() override {
        if (++count_ % period_ == 0) volume_->SetEnabled(!volume_->enabled());
    }

  private:
    engine::BoxCollider* volume_ = nullptr;
    int period_;
    int count_ = 0;
};

// Builds the whole scene and warms it up in the constructor, so a finished Arena is ready to be
// measured.
struct Arena {
    explicit Arena(bool blink) {
        engine::SetConsoleLogging(false);
        const auto dir = std::filesystem::temp_directory_path() / "voltrun-bench-physics";
        engine::EngineConfig config;
        // Frame time and fixed step are equal, so one frame carries one physics step and per-frame
        // counts can be read as per-step counts.
        config.fixedFrameTime = 0.02f;
        config.fixedDeltaTime = 0.02f;
        config.memorySettings = true;
        config.dataDir = dir / "data";
        config.configDir = dir / "config";
        world = std::make_unique<engine::Engine>(config);
        world->AddModule(&physics);

        GameObject& floor = world->CreateObject("Floor");
        floor.SetTag("Ground");
        // Half the box's height below zero, which puts the floor's top at y = 0; bodies of radius
        // 0.5 placed at y = 0.5 start out touching it.
        floor.transform().SetPosition(Vec3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>(Vec3(200, 1, 200));

        for (int i = 0; i < BODIES; ++i) {
            GameObject& o = world->CreateObject("Body");
            o.SetTag("Zombie Agent");
            // Twenty bodies to a row, 6 apart: body 25 is in column 5 of row 1, at x -30, z -24.
            o.transform().SetPosition(
                Vec3(-60.0f + 6.0f * static_cast<float>(i % 20), 0.5f, -30.0f + 6.0f * static_cast<float>(i / 20)));
            o.AddComponent<engine::SphereCollider>(0.5f);
            o.AddComponent<engine::Rigidbody>().SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
            o.AddComponent<Shuttle>(0.37f * static_cast<float>(i));
            hits.push_back(&o.AddComponent<Hits>());
        }
        for (int i = 0; i < VOLUMES; ++i) {
            GameObject& o = world->CreateObject("Volume");
            o.SetTag("Zombie Alert");
            // The same grid shifted by 2 in x and z, so volume 25 is at x -28, z -22. That leaves
            // a gap of 0.5 on each axis between a body and its volume at the start, small enough
            // for the shuttling to cross.
            o.transform().SetPosition(
                Vec3(-58.0f + 6.0f * static_cast<float>(i % 20), 1.0f, -28.0f + 6.0f * static_cast<float>(i / 20)));
            o.AddComponent<engine::BoxCollider>(Vec3(2, 2, 2)).SetIsTrigger(true);
            // Periods run from 7 to 11 by index, so the volumes do not all switch in the same
            // step.
            if (blink) o.AddComponent<Blinker>(7 + i % 5);
        }
        world->RunFrames(WARM_UP_STEPS);
    }
    // The world goes first, so nothing in it still uses the directory when that is deleted. The
    // error code overload keeps a failed deletion from being thrown out of the destructor.
    ~Arena() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / "voltrun-bench-physics", ec);
    }

    // Totals since creation, warm-up included; callers take a difference. It reads components
    // owned by the world, so it is valid only while the world exists.
    long Events() const {
        long n = 0;
        for (const Hits* h : hits) n += h->enters + h->exits + h->collisions;
        return n;
    }

    // Declared before the world so that it is destroyed after it; the engine holds a pointer to
    // this module.
    engine::PhysicsWorld physics;
    std::unique_ptr<engine::Engine> world;
    std::vector<Hits*> hits;
};

void Run(benchmark::State& state, bool blink) {
    Arena arena(blink);
    // Taken after the warm-up, so the first contacts of the scene do not count towards
    // events_per_step.
    const long eventsBefore = arena.Events();
    std::int64_t steps = 0;
    voltrun::AllocCounter::Start();
    for (auto _ : state) {
        arena.world->RunFrames(1);
        ++steps;
    }
    // Stopped before the counters are filled in, because adding entries to them can allocate too.
    const std::int64_t allocations = voltrun::AllocCounter::Stop();
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["events_per_step"] = static_cast<double>(arena.Events() - eventsBefore) / static_cast<double>(steps);
    // This and the two figures below are the state after the last step, not averages over the run.
    state.counters["contacts"] = arena.physics.contactCount();
    state.counters["bodies"] = arena.physics.bodyCount();
    state.counters["colliders"] = arena.physics.colliderCount();
}

// 200 dynamic bodies shuttling through 200 trigger volumes on a floor.
void BM_PhysicsStep(benchmark::State& state) { Run(state, false); }
// The same, with every volume switched on and off every few steps.
void BM_PhysicsStepBlinkingVolumes(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBlinkingVolumes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
