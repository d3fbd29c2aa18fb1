#pragma once
#include <cstddef>
#include <vector>

namespace Shootables {
class Shootable;
}

/// The idle projectiles of a weapon, first in first out, in storage reserved once: taking and returning
/// projectiles during play never allocates, and the queue never holds more than it was made for.
class ShootableQueue {
  public:
    /// Empties the queue and makes room for capacity projectiles.
    void Reset(std::size_t capacity);
    /// Adds a projectile at the tail; false (nothing added) when the queue is full.
    bool Enqueue(Shootables::Shootable& shootable);
    /// Removes and returns the projectile at the head, or null when the queue is empty.
    Shootables::Shootable* Dequeue();
    /// Number of projectiles waiting.
    std::size_t Count() const { return count_; }
    /// Most projectiles the queue can hold.
    std::size_t Capacity() const { return slots_.size(); }

  private:
    std::vector<Shootables::Shootable*> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};
