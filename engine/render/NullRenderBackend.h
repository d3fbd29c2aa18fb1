#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

/// Headless backend: draws nothing, remembers what it was given so tests can look at it.
class NullRenderBackend : public RenderBackend {
public:
    const char* name() const override { return "Null"; }
    void Draw(const RenderFrame& frame) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    /// Frames drawn so far.
    long long frameCount() const { return frames_; }
    /// Instanced draws, instances and particle quads of the last frame.
    int lastBatchCount() const { return batches_; }
    int lastInstanceCount() const { return instances_; }
    int lastParticleQuadCount() const { return quads_; }
    /// Whether the last frame had an interface draw list.
    bool lastHadUi() const { return hadUi_; }

private:
    long long frames_ = 0;
    int batches_ = 0;
    int instances_ = 0;
    int quads_ = 0;
    bool hadUi_ = false;
};

} // namespace engine
