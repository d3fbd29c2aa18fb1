#pragma once
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/PoolAllocator.h"
#include "engine/core/StaticReset.h"

namespace engine {

/// A static list of callbacks, the game's event pattern.
///
/// Subscribe appends; Unsubscribe removes the last equal callback (same target and same operation). Both
/// replace the whole list with a compare-and-swap loop, so they are atomic. Raise does nothing on an empty list;
/// otherwise it calls, synchronously and in subscription order, every callback that was subscribed when the raise
/// began: a callback that subscribes or unsubscribes changes only later raises. The lists come from the block
/// pool, so subscribing and unsubscribing in play (an enemy taken from its pool) does not reach the heap.
template <class... Args>
class StaticEvent {
public:
    /// The call through which a callback is invoked: the target object, then the event's arguments.
    using Invoker = void (*)(void* target, Args... args);

    /// One subscription: a target object and the function that calls the operation on it.
    struct Callback {
        void* target;
        Invoker invoke;
        bool operator==(const Callback&) const = default;
    };

    StaticEvent() : reset_([this] { Clear(); }) {}

    /// Subscribes member function Method of target (`ev.Subscribe<&Player::OnStartGame>(this)`).
    template <auto Method, class T>
    void Subscribe(T* target) {
        Subscribe(Callback{target, &CallMember<Method, T>});
    }
    /// Removes the last subscription of Method on target, if any.
    template <auto Method, class T>
    void Unsubscribe(T* target) {
        Unsubscribe(Callback{target, &CallMember<Method, T>});
    }
    /// Subscribes a plain function with a context pointer.
    void Subscribe(void* target, Invoker fn) { Subscribe(Callback{target, fn}); }
    /// Removes the last subscription equal to (target, fn).
    void Unsubscribe(void* target, Invoker fn) { Unsubscribe(Callback{target, fn}); }

    /// Calls every callback subscribed when the raise began, in order.
    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_.load();
        if (!snapshot || snapshot->empty()) return;
        for (const Callback& cb : *snapshot) cb.invoke(cb.target, args...);
    }

    /// True when nobody is subscribed.
    bool empty() const {
        std::shared_ptr<const List> snapshot = list_.load();
        return !snapshot || snapshot->empty();
    }
    /// Number of subscriptions.
    int count() const {
        std::shared_ptr<const List> snapshot = list_.load();
        return snapshot ? static_cast<int>(snapshot->size()) : 0;
    }
    /// Removes every subscription.
    void Clear() { list_.store(nullptr); }

private:
    using List = std::vector<Callback, PoolAllocator<Callback>>;

    template <auto Method, class T>
    static void CallMember(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }

    void Subscribe(const Callback& cb) {
        std::shared_ptr<const List> old = list_.load();
        std::shared_ptr<const List> next;
        do {
            auto grown = std::allocate_shared<List>(PoolAllocator<List>());
            grown->reserve((old ? old->size() : 0) + 1);
            if (old) grown->assign(old->begin(), old->end());
            grown->push_back(cb);
            next = std::move(grown);
        } while (!list_.compare_exchange_weak(old, next));
    }

    void Unsubscribe(const Callback& cb) {
        std::shared_ptr<const List> old = list_.load();
        std::shared_ptr<const List> next;
        do {
            if (!old) return;
            auto it = std::find(old->rbegin(), old->rend(), cb);
            if (it == old->rend()) return;
            const auto gone = std::distance(it, old->rend()) - 1;
            if (old->size() == 1) {
                next = nullptr;
                continue;
            }
            auto shrunk = std::allocate_shared<List>(PoolAllocator<List>());
            shrunk->reserve(old->size() - 1);
            shrunk->assign(old->begin(), old->begin() + gone);
            shrunk->insert(shrunk->end(), old->begin() + gone + 1, old->end());
            next = std::move(shrunk);
        } while (!list_.compare_exchange_weak(old, next));
    }

    std::atomic<std::shared_ptr<const List>> list_;
    StaticReset reset_;
};

} // namespace engine
