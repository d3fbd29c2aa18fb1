#pragma once
#include <filesystem>

#include "engine/core/EngineModule.h"

namespace engine {
class InputModule;
class RenderModule;
} // namespace engine

namespace content {

/// The developer's screenshot key: F12 writes the next drawn frame to a numbered PNG file
/// ("Screenshot_0001.png", "Screenshot_0002.png", ...) in the "Screenshots" folder of the data folder. A headless
/// run draws nothing, so the key does nothing there.
class ScreenshotKey final : public engine::EngineModule {
public:
    ScreenshotKey(engine::InputModule& input, engine::RenderModule& render);

    /// The file the next screenshot goes to: the first free number in folder.
    static std::filesystem::path NextFile(const std::filesystem::path& folder);
    /// Takes a screenshot into the world's Screenshots folder now; returns its path.
    std::filesystem::path Take(engine::Engine& world);

    void AfterRoutines(engine::Engine& world, float dt) override;

private:
    engine::InputModule& input_;
    engine::RenderModule& render_;
};

} // namespace content
