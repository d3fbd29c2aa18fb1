#pragma once
#include <vector>

namespace engine {

/// Keeps a process-wide list of the live instances of a component type so the renderer can walk them without
/// searching every component of the world. Instances register when enabled and leave when disabled or
/// destroyed; the order of the list is not meaningful. Holds pointers only: the list keeps its capacity.
template <class T>
class RegisteredComponent {
public:
    /// Every registered instance, of every world (filter by Component::engine()).
    static const std::vector<T*>& All() { return List(); }

protected:
    RegisteredComponent() = default;
    ~RegisteredComponent() { Unregister(); }
    RegisteredComponent(const RegisteredComponent&) = delete;
    RegisteredComponent& operator=(const RegisteredComponent&) = delete;

    /// Adds self (this object as T) to the list; nothing when already listed.
    void Register(T* self) {
        if (index_ >= 0) return;
        index_ = static_cast<int>(List().size());
        List().push_back(self);
    }
    /// Removes this instance from the list; nothing when not listed.
    void Unregister() {
        if (index_ < 0) return;
        auto& list = List();
        T* last = list.back();
        list[static_cast<std::size_t>(index_)] = last;
        static_cast<RegisteredComponent*>(last)->index_ = index_;
        list.pop_back();
        index_ = -1;
    }

private:
    static std::vector<T*>& List() {
        // Room for a busy arena from the start, so enabling pooled objects in play does not grow the list.
        static std::vector<T*> list = [] {
            std::vector<T*> l;
            l.reserve(RESERVED);
            return l;
        }();
        return list;
    }
    static constexpr std::size_t RESERVED = 4096;
    int index_ = -1;
};

} // namespace engine
