#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "game/weapons/TronTrailSection.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

/// The glowing ribbon behind the sabre blade. It remembers where its object has been (newest first) and
/// rebuilds a ribbon mesh from that history on every UpdateTrail: for each remembered point an edge of length
/// height along the object's up direction (or world up), each edge joined to the next by a quad, fading from
/// startColor at the newest edge to endColor at edges `time` seconds old. The vertices are kept in the
/// object's local space, recomputed from the world points at every build, so the ribbon stays where the blade
/// has been while the object moves on.
///
/// The trail owns its ribbon mesh and gives it to the MeshRenderer on the same object on creation, so two
/// sabres never share one ribbon. Sections live in a ring that is made once and grows only when the history
/// outgrows it; the mesh arrays keep their storage, so a steady trail allocates nothing per frame.
class LitSaberTrail : public engine::Component {
  public:
    /// Sections the ring holds before it first grows (two seconds at 60 frames a second, with room to spare).
    static constexpr int INITIAL_SECTIONS = 128;

    /// Length of each ribbon edge. [units, > 0]
    float height = 2.0f;
    /// How long a section lives. [seconds, > 0]
    float time = 2.0f;
    /// Edges along world up instead of the object's own up.
    bool alwaysUp = false;
    /// How far the object must move before a new section is taken (strictly farther). [units, >= 0]
    float minDistance = 0.1f;
    /// How fast time moves towards desiredTime. [seconds per second, >= 0]
    float timeTransitionSpeed = 1.0f;
    /// The value time moves towards. [seconds, > 0]
    float desiredTime = 2.0f;
    /// Colour of the newest edge. RGBA in [0, 1].
    engine::Vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Colour of an edge time seconds old. RGBA in [0, 1].
    engine::Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};

    /// The object's world position at the last Iterate.
    engine::Vec3 position{0.0f};
    /// The time given to the last Iterate. [seconds]
    float now = 0.0f;
    /// The object's world-to-local transform at the last build.
    engine::Mat4 localSpaceTransform{1.0f};
    /// The ribbon mesh (owned by the trail; made on creation).
    engine::Mesh* mesh = nullptr;
    /// The renderer on the same object that draws the ribbon (not owned; may be null headless).
    engine::MeshRenderer* meshRenderer = nullptr;
    /// The renderer's own material copy, so a trail's colour changes stay its own (null without a renderer).
    engine::Material* trailMaterial = nullptr;

    /// Records the object's world position as the newest section when it moved more than minDistance since the
    /// newest one (always when the history is empty). itterateTime is the game time of the sample.
    void Iterate(float itterateTime);
    /// Drops sections older than time, rebuilds the ribbon (empty with fewer than two sections), then moves
    /// time towards desiredTime by timeTransitionSpeed × deltaTime.
    void UpdateTrail(float currentTime, float deltaTime);

    /// Sections remembered.
    int sectionCount() const { return count; }
    /// Section i of the history, 0 the newest. [0, sectionCount())
    const TronTrailSection& section(int i) const;
    /// Sections the ring can hold before it grows.
    int sectionCapacity() const { return static_cast<int>(sections.size()); }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    void PushNewest(const TronTrailSection& s);
    void Grow();

    // A ring: sections[head] is the newest, the older ones follow it (wrapping round).
    std::vector<TronTrailSection> sections;
    int head = 0;
    int count = 0;
    std::unique_ptr<engine::Mesh> ribbon;
};
