#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

class Engine;

/// The scenes of the game by build index; content registers a builder for each.
class SceneRegistry {
public:
    /// Builds the scene's objects into the world (called inside a build, so creation steps follow it).
    using Builder = std::function<void(Engine& world)>;

    /// Registers (or replaces) the scene at buildIndex.
    void Register(int buildIndex, std::string name, Builder builder);
    /// True when a scene has that build index.
    bool Has(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
    /// The scene's name, or empty.
    std::string Name(int buildIndex) const;
    /// The scene's builder, or null.
    const Builder* Find(int buildIndex) const;
    /// Number of scenes.
    int count() const { return static_cast<int>(scenes_.size()); }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> scenes_;
};

/// A background scene load. It prepares over a few frames up to progress 0.9, then waits while
/// allowSceneActivation is false; once allowed, the scene replaces the current one at the end of that frame and
/// the operation is done (progress 1).
class AsyncOperation {
public:
    /// 0 to 1.
    float progress() const { return progress_; }
    /// True once the scene is active.
    bool isDone() const { return done_; }
    /// Whether the prepared scene may replace the current one.
    bool allowSceneActivation = true;
    /// The build index being loaded.
    int buildIndex() const { return buildIndex_; }

private:
    friend class Engine;
    int buildIndex_ = -1;
    float progress_ = 0.0f;
    bool done_ = false;
};

} // namespace engine
