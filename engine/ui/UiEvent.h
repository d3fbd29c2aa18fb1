#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

/// Identifies one listener of a UiEvent so that it can be removed again; zero means none.
struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

/// The listener list of an interface element (a button's clicks, a slider's value changes).
///
/// Listeners are called in the order they were added. A listener may add or remove listeners (itself
/// included) while the event is being invoked: removed ones are not called any more, added ones are first
/// called by the next invocation. Invoking does not allocate.
template <class... Args> class UiEvent {
  public:
    /// Adds a callable listener; keep the id to remove it.
    ListenerId AddListener(std::function<void(Args...)> fn) {
        ListenerId id{nextId_++};
        entries_.push_back(Entry{id, nullptr, nullptr, std::move(fn)});
        return id;
    }
    /// Adds member function Method of target (`button.onClick.AddListener<&Panel::Play>(this)`); remove it
    /// with RemoveListener<Method>(target).
    template <auto Method, class T> ListenerId AddListener(T* target) {
        ListenerId id{nextId_++};
        entries_.push_back(Entry{id, target, &CallMember<Method, T>, {}});
        return id;
    }
    /// Removes the listener with this id; returns false when there is none.
    bool RemoveListener(ListenerId id) {
        for (Entry& e : entries_)
            if (e.id == id && e.id.value != 0) return Kill(e);
        return false;
    }
    /// Removes the last listener added as Method of target; returns false when there is none.
    template <auto Method, class T> bool RemoveListener(T* target) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->id.value != 0 && it->target == target && it->member == &CallMember<Method, T>) return Kill(*it);
        return false;
    }
    /// Removes every listener.
    void RemoveAllListeners() {
        for (Entry& e : entries_) e.id = ListenerId{};
        if (depth_ == 0)
            entries_.clear();
        else
            needsCompact_ = true;
    }
    /// Calls every listener, in order.
    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A deque keeps the running listener in place when another one is appended meanwhile.
            if (entries_[i].id.value == 0) continue;
            if (entries_[i].member)
                entries_[i].member(entries_[i].target, args...);
            else {
                auto& fn = entries_[i].fn;
                if (fn) fn(args...);
            }
        }
        if (--depth_ == 0 && needsCompact_) Compact();
    }
    /// Number of listeners.
    int listenerCount() const {
        int n = 0;
        for (const Entry& e : entries_) n += e.id.value != 0 ? 1 : 0;
        return n;
    }

  private:
    using Member = void (*)(void*, Args...);
    struct Entry {
        ListenerId id;
        void* target;
        Member member;
        std::function<void(Args...)> fn;
    };
    template <auto Method, class T> static void CallMember(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }
    bool Kill(Entry& e) {
        e.id = ListenerId{};
        if (depth_ == 0)
            Compact();
        else
            needsCompact_ = true;
        return true;
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.id.value == 0; });
        needsCompact_ = false;
    }

    std::deque<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    bool needsCompact_ = false;
};

} // namespace engine
