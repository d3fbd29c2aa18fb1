#pragma once
#include <string>
#include <string_view>

namespace sdk {

/// Text that came from outside (names, ids, links) made safe for one log line: control characters become '?'
/// so that a value cannot start a forged line, and very long values are cut with "...".
std::string LogText(std::string_view text, std::size_t maxBytes = 256);

} // namespace sdk
