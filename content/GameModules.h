#pragma once
#include <memory>

namespace engine {
class Engine;
class InputModule;
class PhysicsWorld;
class NavWorld;
class AnimationModule;
class AudioModule;
class UiModule;
class RenderModule;
} // namespace engine

namespace sdk {
class Services;
}

namespace content {

class ScreenshotKey;

/// Every subsystem a run of the game plugs into its world, in frame-loop order: input, the online services,
/// physics, navigation, animation, audio, interface and rendering. Headless until a window backend is put in
/// (the render module starts on its null backend, audio without a device).
///
/// Make it right after the world and destroy it before the world.
class GameModules {
  public:
    explicit GameModules(engine::Engine& world);
    ~GameModules();
    GameModules(const GameModules&) = delete;
    GameModules& operator=(const GameModules&) = delete;

    engine::InputModule& input() { return *input_; }
    sdk::Services& services() { return *services_; }
    engine::PhysicsWorld& physics() { return *physics_; }
    engine::NavWorld& nav() { return *nav_; }
    engine::AnimationModule& animation() { return *animation_; }
    engine::AudioModule& audio() { return *audio_; }
    engine::UiModule& ui() { return *ui_; }
    engine::RenderModule& render() { return *render_; }
    ScreenshotKey& screenshotKey() { return *screenshotKey_; }

  private:
    engine::Engine& world_;
    std::unique_ptr<engine::InputModule> input_;
    std::unique_ptr<sdk::Services> services_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::NavWorld> nav_;
    std::unique_ptr<engine::AnimationModule> animation_;
    std::unique_ptr<engine::AudioModule> audio_;
    std::unique_ptr<engine::UiModule> ui_;
    std::unique_ptr<engine::RenderModule> render_;
    std::unique_ptr<ScreenshotKey> screenshotKey_;
};

} // namespace content
