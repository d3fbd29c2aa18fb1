/*
 * Converts bytes to base64 text and back through one alphabet string, in which a character's index
 * is its 6-bit value. Decoding stops at the first '='.
 */
#include "server/testkit/Base64.h"

#include <cstring>

namespace testkit {

namespace {
const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int k = 18; k >= 0; k -= 6) out.push_back(ALPHABET[(v >> k) & 63]);
    }
    // One byte left: 0xFF makes v 0xFF0000, so the indexes are 63 and 48 and the text ends in
    // "/w==".
    if (i + 1 == bytes.size()) {
        const unsigned v = bytes[i] << 16;
        out += {ALPHABET[(v >> 18) & 63], ALPHABET[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8;
        out += {ALPHABET[(v >> 18) & 63], ALPHABET[(v >> 12) & 63], ALPHABET[(v >> 6) & 63], '='};
    }
    return out;
}

std::vector<std::uint8_t> FromBase64(const std::string& text) {
    std::vector<std::uint8_t> out;
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const char* at = std::strchr(ALPHABET, c);
        // strchr also finds the terminating zero, so a NUL in the text needs its own test.
        if (!at || !c) continue;
        v = v << 6 | static_cast<unsigned>(at - ALPHABET);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // The cast drops the bits of bytes already written, which stay in v.
            out.push_back(static_cast<std::uint8_t>(v >> bits));
        }
    }
    return out;
}

} // namespace testkit
