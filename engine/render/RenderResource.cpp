#include "engine/render/RenderResource.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
std::atomic<int> g_live{0};

// Resources are made and destroyed on the main thread; the list only grows to the largest number destroyed
// between two frames and keeps that capacity. It is never destroyed: resources held by other statics (the
// default fonts' atlases) are released during exit, after a static list would already be gone.
std::vector<std::uint64_t>& Released() {
    static auto* list = new std::vector<std::uint64_t>();
    return *list;
}
} // namespace

RenderResource::RenderResource() : id_(g_nextId.fetch_add(1)) { g_live.fetch_add(1); }

RenderResource::~RenderResource() {
    g_live.fetch_sub(1);
    Released().push_back(id_);
}

int RenderResource::liveCount() { return g_live.load(); }

void RenderResource::TakeReleased(std::vector<std::uint64_t>& out) {
    out.clear();
    out.swap(Released());
}

} // namespace engine
