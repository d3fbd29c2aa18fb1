/*
 * Cleans outside text for the log, cutting before masking, so the result has at most maxBytes + 3
 * bytes; bytes from 0x80 up pass unchanged.
 */
#include "sdk/LogText.h"

namespace sdk {

std::string LogText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    const bool cut = text.size() > maxBytes;
    if (cut) text = text.substr(0, maxBytes);
    out.reserve(text.size() + 3);
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
    }
    if (cut) out += "...";
    return out;
}

} // namespace sdk
