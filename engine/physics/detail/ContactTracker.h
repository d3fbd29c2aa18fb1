#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

namespace engine::detail {

struct ColliderSlot;

/// Turns the contact points of a step into begin and end events per collider pair.
///
/// Pairs are named by both colliders' (id, generation), so a collider that left the world and came back is a new
/// pair. A pair begins when its surfaces touch (triggers: overlap) and ends when the simulation keeps no contact
/// point for it, which gives a little hysteresis against flicker.
class ContactTracker {
  public:
    /// Most points kept per pair.
    static constexpr int MAX_SAMPLES = 4;

    /// One contact point of a pair; the normal points from b towards a.
    struct Sample {
        btVector3 point;
        btVector3 normal;
        float separation;
    };
    /// A collider pair with contact points in the current step.
    struct Pair {
        std::uint64_t keyA;
        std::uint64_t keyB;
        ColliderSlot* a;
        ColliderSlot* b;
        bool trigger;
        float minSeparation;
        int sampleCount;
        std::array<Sample, MAX_SAMPLES> samples;
    };
    /// Kinds of event.
    enum class EventKind { Enter, Exit, Collide };
    /// An event between a and b; pair indexes the current pairs for Collide.
    struct Event {
        EventKind kind;
        ColliderSlot* a;
        ColliderSlot* b;
        int pair;
    };
    /// A pair counted as touching.
    struct Touching {
        std::uint64_t keyA;
        std::uint64_t keyB;
        ColliderSlot* a;
        ColliderSlot* b;
        bool trigger;
    };

    /// Reserves room for pairs touching at once.
    void Reserve(int pairs);
    /// Starts gathering the points of a step.
    void Begin();
    /// Adds one point between colliders a and b; normal points from b towards a.
    void AddPoint(ColliderSlot* a, ColliderSlot* b, const btVector3& point, const btVector3& normal, float separation);
    /// Compares the step's pairs with the touching ones and lists the events, in a stable order.
    void Finish();
    /// Events found by the last Finish.
    const std::vector<Event>& events() const { return events_; }
    /// A pair of the last step.
    const Pair& pair(int index) const { return current_[static_cast<std::size_t>(index)]; }
    /// Pairs touching now.
    int touchingCount() const { return static_cast<int>(touching_.size()); }
    /// Drops every pair of a collider that is going away (no event).
    void Forget(const ColliderSlot* slot);
    /// Drops everything.
    void Clear();

    /// Key naming one stay of a collider in the world.
    static std::uint64_t KeyOf(const ColliderSlot& slot);

  private:
    /// A current pair's keys and where it is in current_: pairs are put in key order through these, not moved.
    struct Ordered {
        std::uint64_t keyA;
        std::uint64_t keyB;
        int index;
    };

    std::vector<Pair> current_;
    std::vector<Ordered> order_;
    std::vector<Touching> touching_;
    std::vector<Touching> next_;
    std::vector<Event> events_;
};

} // namespace engine::detail
