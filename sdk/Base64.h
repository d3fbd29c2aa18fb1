#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

/// Standard base64 (RFC 4648, with padding), as saved games travel to the server. Built on libsodium.
class Base64 {
  public:
    /// The text for bytes.
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// The bytes of text; nullopt when text is not well-formed padded base64 or decodes to more than maxBytes.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text, std::size_t maxBytes);
};

} // namespace sdk
