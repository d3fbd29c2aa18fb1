#pragma once
#include <cstddef>
#include <vector>

/// A first-in first-out queue of non-owned pointers in a ring of storage. Taking and returning items never
/// allocates while the queue holds no more than its reserved capacity; it grows (doubling) only when an item
/// is added to a full queue, which the pools do only while they are filled or grown.
template <class T>
class PoolQueue {
public:
    /// Empties the queue and makes room for capacity items.
    void Reset(std::size_t capacity) {
        slots_.assign(capacity > 0 ? capacity : 1, nullptr);
        head_ = 0;
        count_ = 0;
    }
    /// Adds an item at the tail.
    void Enqueue(T* item) {
        if (slots_.empty()) Reset(4);
        if (count_ == slots_.size()) Grow();
        slots_[(head_ + count_) % slots_.size()] = item;
        ++count_;
    }
    /// Removes and returns the item at the head, or null when the queue is empty.
    T* Dequeue() {
        if (count_ == 0) return nullptr;
        T* item = slots_[head_];
        slots_[head_] = nullptr;
        head_ = (head_ + 1) % slots_.size();
        --count_;
        return item;
    }
    /// Removes and returns the first item, from the head on, for which take(item) holds, or null when none does.
    /// The items before and after it keep their order.
    template <class Pred> T* TakeFirst(Pred take) {
        for (std::size_t i = 0; i < count_; ++i) {
            T* item = slots_[(head_ + i) % slots_.size()];
            if (!take(item)) continue;
            // Close the gap by moving the items before it one place towards the tail.
            for (std::size_t j = i; j > 0; --j)
                slots_[(head_ + j) % slots_.size()] = slots_[(head_ + j - 1) % slots_.size()];
            slots_[head_] = nullptr;
            head_ = (head_ + 1) % slots_.size();
            --count_;
            return item;
        }
        return nullptr;
    }
    /// Number of items for which pred(item) holds.
    template <class Pred> std::size_t CountIf(Pred pred) const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < count_; ++i)
            if (pred(slots_[(head_ + i) % slots_.size()])) ++n;
        return n;
    }
    /// The item at the head without removing it, or null.
    T* Peek() const { return count_ ? slots_[head_] : nullptr; }
    /// True when the item is waiting in the queue.
    bool Contains(const T* item) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (slots_[(head_ + i) % slots_.size()] == item) return true;
        return false;
    }
    /// Number of items waiting.
    std::size_t Count() const { return count_; }
    /// Items the queue holds before it has to grow.
    std::size_t Capacity() const { return slots_.size(); }

private:
    void Grow() {
        std::vector<T*> grown(slots_.size() * 2, nullptr);
        for (std::size_t i = 0; i < count_; ++i) grown[i] = slots_[(head_ + i) % slots_.size()];
        slots_.swap(grown);
        head_ = 0;
    }

    std::vector<T*> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};
