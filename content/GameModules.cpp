#include "content/GameModules.h"

#include <cmath>

#include "content/ScreenshotKey.h"
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "sdk/Services.h"

namespace content {

GameModules::GameModules(engine::Engine& world) : world_(world) {
    input_ = std::make_unique<engine::InputModule>();
    world.AddModule(input_.get());
    // The services add themselves to the frame loop, so that answers are released before the task queue runs.
    services_ = std::make_unique<sdk::Services>(world);
    physics_ = std::make_unique<engine::PhysicsWorld>();
    world.AddModule(physics_.get());
    nav_ = std::make_unique<engine::NavWorld>();
    world.AddModule(nav_.get());
    animation_ = std::make_unique<engine::AnimationModule>();
    world.AddModule(animation_.get());
    audio_ = std::make_unique<engine::AudioModule>();
    world.AddModule(audio_.get());
    // The interface builds its draw list in the render hook; the renderer draws it after every module rendered.
    ui_ = std::make_unique<engine::UiModule>();
    world.AddModule(ui_.get());
    render_ = std::make_unique<engine::RenderModule>();
    world.AddModule(render_.get());
    render_->SetUiDrawList(&ui_->drawList());
    screenshotKey_ = std::make_unique<ScreenshotKey>(*input_, *render_);
    world.AddModule(screenshotKey_.get());
    // Mouse aiming: the cursor's point on the ground plane through the robot, seen from the robot.
    input_->SetMouseAim([&world](const engine::Vec2& screen, engine::Vec3& look) {
        const engine::Camera* camera = engine::Camera::MainOf(world);
        const engine::GameObject* robot = world.FindWithTag("Player");
        if (!camera || !robot) return false;
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        const engine::Vec3 from = robot->transform().position();
        if (std::abs(ray.direction.y) < 1e-4f) return false;
        const float t = (from.y - ray.origin.y) / ray.direction.y;
        if (t <= 0.0f) return false;
        engine::Vec3 d = ray.GetPoint(t) - from;
        d.y = 0.0f;
        if (engine::Math::SqrMagnitude(d) < 0.01f) return false;
        look = engine::Math::Normalized(d);
        return true;
    });
}

GameModules::~GameModules() {
    // Objects go first: their components leave the subsystems as they are destroyed.
    world_.DestroyAllObjects();
    world_.RemoveModule(screenshotKey_.get());
    world_.RemoveModule(render_.get());
    world_.RemoveModule(ui_.get());
    world_.RemoveModule(audio_.get());
    world_.RemoveModule(animation_.get());
    world_.RemoveModule(nav_.get());
    world_.RemoveModule(physics_.get());
    services_.reset();
    world_.RemoveModule(input_.get());
}

} // namespace content
