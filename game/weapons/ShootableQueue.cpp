/*
 * Keeps the waiting projectiles as a run of count_ slots that starts at head_ and wraps past the
 * end of slots_.
 */
#include "game/weapons/ShootableQueue.h"

void ShootableQueue::Reset(std::size_t capacity) {
    slots_.assign(capacity, nullptr);
    head_ = 0;
    count_ = 0;
}

bool ShootableQueue::Enqueue(Shootables::Shootable& shootable) {
    // A capacity of zero counts as full, so the modulo below is not reached with a zero divisor.
    if (count_ >= slots_.size()) return false;
    slots_[(head_ + count_) % slots_.size()] = &shootable;
    ++count_;
    return true;
}

Shootables::Shootable* ShootableQueue::Dequeue() {
    if (count_ == 0) return nullptr;
    Shootables::Shootable* front = slots_[head_];
    slots_[head_] = nullptr;
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return front;
}
