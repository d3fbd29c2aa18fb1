#pragma once
#include <cstdint>
#include <string_view>

namespace content {

/// Seeds for the synthesiser's noise, made from names so that every sound has its own noise and every
/// start-up (on any platform) makes the same one.
class Seed {
  public:
    /// FNV-1a of text, never 0.
    static std::uint32_t Of(std::string_view text) {
        std::uint32_t h = 2166136261u;
        for (char c : text) {
            h ^= static_cast<std::uint8_t>(c);
            h *= 16777619u;
        }
        return h ? h : 1u;
    }
};

} // namespace content
