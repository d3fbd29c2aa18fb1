#include "content/levels/LevelScene.h"

#include <string>

#include <glm/glm.hpp>

#include "content/enemies/EnemyLayers.h"
#include "content/levels/LevelContent.h"
#include "content/levels/NearWallFader.h"
#include "content/robot/PlayerLevel.h"
#include "content/robot/RobotContent.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/AutoplayBot.h"
#include "game/levels/LevelManagerSpawner.h"

namespace content {
namespace {

using engine::Vec3;

// How far the arena's invisible barrier reaches above the top of its walls: beyond any jump, from the floor, a
// crate or a heap of enemies. [units]
constexpr float BARRIER_HEIGHT = 30.0f;
// How deep the barrier reaches out behind a wall's inner face and down below the floor. A box pushes what is inside
// it out through its nearest face, so a robot squeezed into a wall by a crowd is pushed back into the arena, not out
// of the wall's far side once it is half the wall's thickness in, nor down through the barrier's bottom. [units]
constexpr float BARRIER_DEPTH = 10.0f;

// A collider from far below the floor to high above a wall, reaching far out behind it and invisible, that keeps
// the robot in the arena. innerFace is the middle of the wall's inner face at the floor; along is the wall's length.
void Barrier(engine::Engine& world, engine::Transform& parent, const std::string& name, const Vec3& innerFace,
             const Vec3& outward, float along, float wallHeight) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    object.SetLayer(EnemyLayers::ARENA_BARRIER);
    const float height = BARRIER_DEPTH + wallHeight + BARRIER_HEIGHT;
    object.transform().SetPosition(innerFace + outward * (BARRIER_DEPTH * 0.5f) +
                                   Vec3(0.0f, height * 0.5f - BARRIER_DEPTH, 0.0f));
    // Longer than the wall by the depth at both ends, so that the corners are covered too.
    const float length = along + 2.0f * BARRIER_DEPTH;
    const bool alongX = outward.x == 0.0f;
    object.AddComponent<engine::BoxCollider>(alongX ? Vec3(length, height, BARRIER_DEPTH) : Vec3(BARRIER_DEPTH, height, length));
}

// A solid block of the level: drawn, collided with and walked on (the floor) or around (the rest). Returns its
// drawing.
engine::MeshRenderer& Block(engine::Engine& world, engine::Transform& parent, const std::string& name, const char* tag,
           const Vec3& center, const Vec3& size, engine::Mesh& cube, engine::Material* material, bool walkable) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    object.SetTag(tag);
    object.transform().SetPosition(center);
    object.AddComponent<engine::BoxCollider>(size);
    object.AddComponent<engine::NavMeshSource>(Vec3(0.0f), size, walkable);
    engine::GameObject& visual = world.CreateObject("Model", &object.transform());
    visual.transform().SetLocalScale(size);
    return visual.AddComponent<engine::MeshRenderer>(&cube, material);
}

void BuildArena(engine::Engine& world, const LevelContent& content, int levelIndex) {
    const LevelLayout& layout = content.layout(levelIndex);
    engine::Transform& arena = world.CreateObject("Arena").transform();
    const float w = layout.arenaSize.x;
    const float d = layout.arenaSize.y;
    const float h = layout.wallHeight;
    const float t = 1.0f;
    // The floor block is drawn as its plates on top and its edges under the walls, each surface once: drawing
    // the whole block as well would fill the arena's floor twice a frame.
    engine::MeshRenderer& floor = Block(world, arena, "Floor", "Ground", Vec3(0.0f, -0.5f, 0.0f),
                                        Vec3(w + 2.0f * t, 1.0f, d + 2.0f * t), content.floorMesh(), content.floorMaterial(levelIndex), true);
    floor.SetEnabled(false);
    // The plates lie just above the floor block's top and just below the decals and shadows.
    engine::GameObject& plates = world.CreateObject("Floor Plates", &arena);
    plates.transform().SetPosition(Vec3(0.0f, 0.004f, 0.0f));
    plates.AddComponent<engine::MeshRenderer>(&content.floorTilesMesh(levelIndex), content.floorTilesMaterial(levelIndex));
    engine::Material* wall = content.wallMaterial(levelIndex);
    struct Side {
        const char* name;
        Vec3 outward;
        float halfDepth; // from the arena's centre to the wall's inner face
        Vec3 size;
    };
    const Side sides[4] = {{"Wall North", {0.0f, 0.0f, 1.0f}, d * 0.5f, {w + 2.0f * t, h, t}},
                           {"Wall South", {0.0f, 0.0f, -1.0f}, d * 0.5f, {w + 2.0f * t, h, t}},
                           {"Wall East", {1.0f, 0.0f, 0.0f}, w * 0.5f, {t, h, d}},
                           {"Wall West", {-1.0f, 0.0f, 0.0f}, w * 0.5f, {t, h, d}}};
    // The camera looks into the arena from this side: the walls facing it are seen through while the robot
    // hugs them.
    Vec3 toCamera = content.robot().tuning().cameraOffset;
    toCamera.y = 0.0f;
    if (glm::dot(toCamera, toCamera) > 1e-6f) toCamera = glm::normalize(toCamera);
    for (const Side& side : sides) {
        const Vec3 centre = side.outward * (side.halfDepth + t * 0.5f) + Vec3(0.0f, h * 0.5f, 0.0f);
        engine::MeshRenderer& drawn = Block(world, arena, side.name, "Wall", centre, side.size, content.wallMesh(), wall, false);
        Barrier(world, arena, std::string(side.name) + " Barrier", side.outward * side.halfDepth, side.outward,
                side.outward.x == 0.0f ? side.size.x : side.size.z, h);
        engine::GameObject& edge = world.CreateObject(std::string(side.name) + " Floor Edge", &arena);
        edge.transform().SetPosition(Vec3(centre.x, -0.5f, centre.z));
        edge.transform().SetLocalScale(Vec3(side.size.x, 1.0f, side.size.z));
        edge.AddComponent<engine::MeshRenderer>(&content.floorMesh(), content.floorMaterial(levelIndex));
        if (glm::dot(side.outward, toCamera) < 0.5f) continue;
        auto& fader = drawn.gameObject().AddComponent<NearWallFader>();
        fader.wallRenderer = &drawn;
        fader.solid = wall;
        fader.seeThrough = content.seeThroughWallMaterial(levelIndex);
        fader.innerFace = side.outward * side.halfDepth;
        fader.outward = side.outward;
    }
    for (std::size_t i = 0; i < layout.obstacles.size(); ++i) {
        const LevelLayout::Obstacle& o = layout.obstacles[i];
        Block(world, arena, "Obstacle " + std::to_string(i), "Wall", Vec3(o.center.x, o.size.y * 0.5f, o.center.y),
              o.size, content.obstacleMesh(), content.obstacleMaterial(levelIndex), false);
    }

    engine::GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles(Vec3(55.0f, -30.0f, 0.0f));
    auto& light = sun.AddComponent<engine::Light>();
    light.SetColor(Vec3(1.0f, 0.96f, 0.9f));
    light.SetIntensity(1.0f);
    light.SetAmbient(Vec3(0.32f, 0.34f, 0.4f));
}

} // namespace

void LevelScene::Build(engine::Engine& world, const LevelContent& content, int levelIndex) {
    if (auto* physics = world.GetModule<engine::PhysicsWorld>()) EnemyLayers::Configure(*physics);
    // Agents the size of the walkers; the mesh is rebuilt from this scene's sources when navigation is first
    // needed, right after the scene's creation.
    if (auto* nav = world.GetModule<engine::NavWorld>()) {
        engine::NavBuildSettings settings = nav->settings();
        settings.agentRadius = 0.4f;
        settings.agentHeight = 1.8f;
        nav->SetSettings(settings);
    }
    BuildArena(world, content, levelIndex);

    // The robot first: enemies look it up by its tag when the level manager fills the pools.
    PlayerLevel::Options options;
    options.startPosition = content.layout(levelIndex).playerStart;
    options.ui = &content.ui();
    AddPlayerToLevel(world, content.robot(), options);
    world.Instantiate(content.enemies().ranges());

    const engine::Template essentials{"Level Manager Spawner", true, [&content](engine::GameObject& root) {
                                          auto& spawner = root.AddComponent<LevelManagerSpawner>();
                                          spawner.classicLevelEssentials = &content.classicEssentials();
                                          spawner.survivalLevelEssentials = &content.survivalEssentials();
                                      }};
    world.Instantiate(essentials);

    if (engine::RunInfo::Option("bot") == "1") {
        auto& bot = world.CreateObject("Autoplay Bot").AddComponent<AutoplayBot>();
        // Driven from the menus, the run goes on after the level: the menu pilot takes the result screen.
        bot.quitWhenOver = engine::RunInfo::Option("pilot") != "menus";
    }
}

} // namespace content
