/*
 * Groups a step's contact points into collider pairs and compares them with the pairs already
 * touching to list events. A step runs Begin, then AddPoint per point, then Finish. Only touching_
 * carries meaning from one step to the next; the other lists are refilled and keep their storage.
 * Finish relies on touching_ being in key order, which it maintains itself.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/detail/ColliderSlot.h"

namespace engine::detail {
namespace {

// A solid pair begins within this gap: resting contacts hover around zero separation.
constexpr float SOLID_BEGIN = 0.005f;
// A trigger pair begins only when the shapes really overlap.
constexpr float TRIGGER_BEGIN = 0.0f;

// Orders by keyA, then keyB. Sorting and merging in Finish must both use this order.
template <class A, class B> bool KeyLess(const A& a, const B& b) {
    return a.keyA != b.keyA ? a.keyA < b.keyA : a.keyB < b.keyB;
}

} // namespace

// The id fills the upper 32 bits and the generation the lower: id 2, generation 3 gives
// 0x200000003.
std::uint64_t ContactTracker::KeyOf(const ColliderSlot& slot) {
    return (static_cast<std::uint64_t>(slot.id) << 32) | slot.generation;
}

void ContactTracker::Reserve(int pairs) {
    const auto n = static_cast<std::size_t>(pairs > 0 ? pairs : 1);
    current_.reserve(n);
    order_.reserve(n);
    touching_.reserve(n);
    next_.reserve(n);
    // Twice the pairs, since in one step all old trigger pairs may exit while as many new ones
    // begin.
    events_.reserve(n * 2);
}

void ContactTracker::Begin() {
    current_.clear();
    events_.clear();
}

void ContactTracker::AddPoint(ColliderSlot* a, ColliderSlot* b, const btVector3& point, const btVector3& normal,
                              float separation) {
    std::uint64_t ka = KeyOf(*a);
    std::uint64_t kb = KeyOf(*b);
    btVector3 n = normal;
    // The smaller key goes first, so a pair has one name whichever way round it is reported. The
    // normal flips with the swap to keep pointing from b to a.
    if (kb < ka) {
        std::swap(ka, kb);
        std::swap(a, b);
        n = -n;
    }
    // Points of one manifold arrive together, so the last pair is usually the one to extend.
    Pair* p = nullptr;
    // Only the last pair is checked; one that comes back later gets a second entry, which Finish
    // merges.
    if (!current_.empty() && current_.back().keyA == ka && current_.back().keyB == kb) {
        p = &current_.back();
    } else {
        current_.push_back(Pair{ka, kb, a, b, a->trigger || b->trigger, separation, 0, {}});
        p = &current_.back();
    }
    // Updated before the sample limit applies, so a fifth point is not stored but can still bring
    // the pair within its begin gap.
    p->minSeparation = std::min(p->minSeparation, separation);
    if (p->sampleCount < MAX_SAMPLES)
        p->samples[static_cast<std::size_t>(p->sampleCount++)] = Sample{point, n, separation};
}

void ContactTracker::Finish() {
    order_.clear();
    for (std::size_t i = 0; i < current_.size(); ++i)
        order_.push_back(Ordered{current_[i].keyA, current_[i].keyB, static_cast<int>(i)});
    // The index breaks ties because std::sort is not stable; duplicates then merge into the
    // earliest entry.
    std::sort(order_.begin(), order_.end(), [](const Ordered& x, const Ordered& y) {
        return KeyLess(x, y) || (x.keyA == y.keyA && x.keyB == y.keyB && x.index < y.index);
    });
    // Merge the pairs that came from several manifolds into the first of them.
    std::size_t w = 0;
    // Compacts in place, w counting the distinct pairs kept. Merged entries stay in current_, so
    // the indexes held by order_ remain valid.
    for (std::size_t r = 0; r < order_.size(); ++r) {
        if (w > 0 && order_[w - 1].keyA == order_[r].keyA && order_[w - 1].keyB == order_[r].keyB) {
            Pair& into = current_[static_cast<std::size_t>(order_[w - 1].index)];
            const Pair& from = current_[static_cast<std::size_t>(order_[r].index)];
            into.minSeparation = std::min(into.minSeparation, from.minSeparation);
            for (int i = 0; i < from.sampleCount && into.sampleCount < MAX_SAMPLES; ++i)
                into.samples[static_cast<std::size_t>(into.sampleCount++)] = from.samples[static_cast<std::size_t>(i)];
            continue;
        }
        order_[w++] = order_[r];
    }
    order_.resize(w);

    next_.clear();
    std::size_t t = 0;
    std::size_t c = 0;
    // Walks both sorted lists at once: a key only in touching_ has ended, one only in order_ may
    // begin, and one in both continues.
    while (t < touching_.size() || c < order_.size()) {
        const bool takeTouching = c >= order_.size() || (t < touching_.size() && KeyLess(touching_[t], order_[c]));
        const bool takeCurrent = t >= touching_.size() || (c < order_.size() && KeyLess(order_[c], touching_[t]));
        if (takeTouching) {
            const Touching& old = touching_[t++];
            // Solid pairs end silently; only triggers report Exit.
            if (old.trigger) events_.push_back(Event{EventKind::Exit, old.a, old.b, -1});
        } else if (takeCurrent) {
            const Pair& p = current_[static_cast<std::size_t>(order_[c].index)];
            const float begin = p.trigger ? TRIGGER_BEGIN : SOLID_BEGIN;
            // A new solid pair at 0.01 is not recorded and is tested again next step; at 0.004 it
            // begins.
            if (p.minSeparation <= begin) {
                next_.push_back(Touching{p.keyA, p.keyB, p.a, p.b, p.trigger});
                events_.push_back(Event{p.trigger ? EventKind::Enter : EventKind::Collide, p.a, p.b, order_[c].index});
            }
            ++c;
        } else {
            // Continuing pairs skip the gap test and raise no event, so a solid pair that began at
            // 0.004 stays touching at 0.01.
            next_.push_back(touching_[t]);
            ++t;
            ++c;
        }
    }
    touching_.swap(next_);
}

// Matches by pointer, so the slot's generation does not matter. remove_if keeps the key order
// Finish needs, and current_ is left alone so that the remaining events' pair indexes still hold.
void ContactTracker::Forget(const ColliderSlot* slot) {
    auto gone = [slot](const Touching& p) { return p.a == slot || p.b == slot; };
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(), gone), touching_.end());
    auto goneEvent = [slot](const Event& e) { return e.a == slot || e.b == slot; };
    events_.erase(std::remove_if(events_.begin(), events_.end(), goneEvent), events_.end());
}

// No Exit is raised, and pairs still in contact begin anew at the next Finish.
void ContactTracker::Clear() {
    current_.clear();
    order_.clear();
    touching_.clear();
    next_.clear();
    events_.clear();
}

} // namespace engine::detail
