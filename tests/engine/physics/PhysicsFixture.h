#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace voltrun {

/// Records the contact callbacks its object receives as "enter Tag", "exit Tag" and "hit Tag".
class ContactLog : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override { lines.push_back("enter " + other.gameObject().tag()); }
    void OnTriggerExit(engine::Collider& other) override { lines.push_back("exit " + other.gameObject().tag()); }
    void OnCollision(engine::Collision& c) override {
        lines.push_back("hit " + c.gameObject->tag());
        last = c;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;
    engine::Collision last;
};

/// Moves its object by a fixed velocity every frame step, as bullets and missiles do.
class TransformMover : public engine::Component {
  public:
    explicit TransformMover(engine::Vec3 v) : velocity(v) {}
    void OnFrameStep() override { transform().Translate(velocity * engine().deltaTime()); }
    engine::Vec3 velocity;
};

/// A headless world with a physics module (which outlives it).
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() { tw->AddModule(&physics); }

    engine::Engine& world() { return tw.world(); }

    /// A static box (floor, wall, volume) with the tag.
    engine::GameObject& StaticBox(const std::string& tag, engine::Vec3 position, engine::Vec3 size,
                                  bool trigger = false) {
        engine::GameObject& o = world().CreateObject(tag);
        o.SetTag(tag);
        o.transform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>(size).SetIsTrigger(trigger);
        return o;
    }
    /// A sphere with a rigid body.
    engine::GameObject& Ball(const std::string& tag, engine::Vec3 position, float radius = 0.5f) {
        engine::GameObject& o = world().CreateObject(tag);
        o.SetTag(tag);
        o.transform().SetPosition(position);
        o.AddComponent<engine::SphereCollider>(radius);
        o.AddComponent<engine::Rigidbody>();
        return o;
    }

    engine::PhysicsWorld physics;
    TestWorld tw;
};

} // namespace voltrun
