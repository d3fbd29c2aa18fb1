#pragma once
#include <cstdint>
#include <vector>

namespace engine {

struct RenderFrame;

/// What the render module draws through: the OpenGL backend in a window or offscreen, the null backend in
/// headless runs.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Short name for logs ("OpenGL", "Null").
    virtual const char* name() const = 0;
    /// Draws a frame into the current target (the window's back buffer).
    virtual void Draw(const RenderFrame& frame) = 0;
    /// Reads the last drawn frame as RGBA8, rows from the top; false when there are no pixels to read.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    /// Frees the GPU copies of resources that no longer exist (ids from RenderResource::TakeReleased).
    virtual void ReleaseResources(const std::vector<std::uint64_t>& ids) { (void)ids; }
};

} // namespace engine
