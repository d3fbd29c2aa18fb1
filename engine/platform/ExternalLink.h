#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Opens web links in the desktop's browser without a shell: the URL is checked, then handed as a single
/// argument to xdg-open, which runs detached from the game.
class ExternalLink {
public:
    /// The link to open for url, or empty when it must not be opened. Accepted: http and https URLs with a
    /// host, at most 2048 characters, no spaces or control characters. A store link
    /// "market://details?id=PACKAGE" becomes the store's web page for PACKAGE, since desktops have no store app.
    static std::string Sanitize(std::string_view url);
    /// Opens a sanitised link; false (and a logged warning) when the link is refused or no opener could be
    /// started.
    static bool Open(std::string_view url);
};

} // namespace engine
