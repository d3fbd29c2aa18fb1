#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Base of the CPU-side assets a backend mirrors on the GPU (meshes, textures).
///
/// Each resource has an id that is never reused and a version that changes with its contents, so a backend
/// can keep its GPU copy in a table by id and refresh it only when the version moved. A destroyed resource
/// posts its id to a release list that the backend drains once per frame to free the GPU copy.
class RenderResource {
public:
    RenderResource();
    virtual ~RenderResource();
    RenderResource(const RenderResource&) = delete;
    RenderResource& operator=(const RenderResource&) = delete;

    /// Unique for the life of the process; never zero.
    std::uint64_t resourceId() const { return id_; }
    /// Changes whenever the contents change.
    std::uint64_t version() const { return version_; }

    /// Moves the ids of resources destroyed since the last call into out (out is cleared first).
    static void TakeReleased(std::vector<std::uint64_t>& out);
    /// Number of resources alive now, of every kind.
    static int liveCount();

protected:
    /// Marks the contents as changed.
    void Touch() { ++version_; }

private:
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

} // namespace engine
