#include "content/GameModules.h"

#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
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
}

GameModules::~GameModules() {
    // Objects go first: their components leave the subsystems as they are destroyed.
    world_.DestroyAllObjects();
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
