/*
 * Converts between bytes and base64 text through libsodium, sizing each buffer before the call.
 */
#include "sdk/Base64.h"

#include <sodium.h>

namespace sdk {

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // libsodium takes no null buffers, and an empty span may have one.
    if (bytes.empty()) return {};
    const std::size_t length = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string text(length, '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // the terminating zero
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text, std::size_t maxBytes) {
    // Padding removes at most 2 bytes, hence the + 2: with maxBytes 4, 8 characters (up to 6
    // bytes) pass and the exact length is tested below; 12 are refused before allocating.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 > maxBytes + 2) return std::nullopt;
    if (text.empty()) return std::vector<std::uint8_t>{};
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    std::size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium can stop at a foreign character and still succeed, so end
    // must match the text's end.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size() || length > maxBytes)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace sdk
