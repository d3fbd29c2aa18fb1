#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

/// Standard base64 (with padding) of bytes, as the API carries saved games.
std::string ToBase64(const std::vector<std::uint8_t>& bytes);
/// The bytes of standard base64 text; characters outside the alphabet are skipped.
std::vector<std::uint8_t> FromBase64(const std::string& text);

} // namespace testkit
