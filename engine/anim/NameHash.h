#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

/// 32-bit FNV-1a of a name, as a signed int: the ids of animator parameters and states.
constexpr int NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

} // namespace engine
