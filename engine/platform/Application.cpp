/*
 * Keeps the application identifier and an optional replacement link opener, and passes a quit on
 * to the current world. Both values sit in function-local statics, built on first use, so static
 * initialisers elsewhere can reach them in any order.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/ExternalLink.h"

namespace engine {

namespace {

std::string& Identifier() {
    static std::string id = "com.voltrun.game";
    return id;
}

Application::LinkOpener& Opener() {
    static Application::LinkOpener opener;
    return opener;
}

const StaticReset g_reset([] { Opener() = nullptr; });

} // namespace

const std::string& Application::identifier() { return Identifier(); }

void Application::SetIdentifier(std::string id) { Identifier() = std::move(id); }

bool Application::OpenURL(std::string_view url) {
    if (!Opener()) return ExternalLink::Open(url);
    // Checked here because a replacement opener bypasses ExternalLink::Open, which sanitises for
    // itself.
    const std::string link = ExternalLink::Sanitize(url);
    if (link.empty()) {
        LogWarning("Refused to open link: " + std::string(url.substr(0, 200)));
        return false;
    }
    return Opener()(link);
}

void Application::SetLinkOpener(LinkOpener opener) { Opener() = std::move(opener); }

void Application::Quit() {
    // Without a current world, quitting does nothing.
    if (Engine* world = Engine::CurrentOrNull()) world->AppQuit();
}

} // namespace engine
