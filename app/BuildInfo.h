#pragma once
#include <string_view>

namespace app {

/// The program's version, from the build.
std::string_view BuildVersion();
/// The source commit the program was built from ("-modified" appended when the checkout had changes), or an
/// empty text when the source was not a git checkout.
std::string_view BuildCommit();

} // namespace app
