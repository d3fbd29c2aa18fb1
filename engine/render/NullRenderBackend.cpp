/*
 * Reduces each frame to a few totals that the next Draw overwrites, while the frame count keeps
 * growing; reading pixels always fails with emptied outputs.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/RenderFrame.h"

namespace engine {

void NullRenderBackend::Draw(const RenderFrame& frame) {
    ++frames_;
    batches_ = static_cast<int>(frame.opaque.size() + frame.decals.size() + frame.transparent.size());
    instances_ = static_cast<int>(frame.instances.size());
    // Reset because the loop below accumulates.
    quads_ = 0;
    for (const ParticleBatch& b : frame.particles) quads_ += b.quadCount;
    hadUi_ = frame.ui != nullptr;
}

bool NullRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    rgba.clear();
    width = height = 0;
    return false;
}

} // namespace engine
