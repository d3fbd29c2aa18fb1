#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The app as the game sees it: its own application identifier, opening external links, quitting.
class Application {
public:
    /// Opens a link; receives the sanitised link and returns whether it was opened.
    using LinkOpener = std::function<bool(const std::string& link)>;

    /// The application identifier (the store package name), as configured for this build.
    static const std::string& identifier();
    /// Sets the identifier from configuration; kept until changed (not reset between worlds).
    static void SetIdentifier(std::string id);

    /// Opens an external link (http or https; store links are mapped to the store's web page) in the
    /// system browser; false, with a logged warning, when it is refused or cannot be opened.
    static bool OpenURL(std::string_view url);
    /// Replaces the system browser (headless runs, tests); null restores it. Reset with every new world.
    static void SetLinkOpener(LinkOpener opener);

    /// Quits the app: the current world sends its app-quit moment and stops after this frame.
    static void Quit();
};

} // namespace engine
