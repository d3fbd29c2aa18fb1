/*
 * Saves screenshots under numbered names when F12 goes down. AfterRoutines polls the key and calls
 * Take, which prepares the folder, picks a name through NextFile and leaves the capture to the
 * renderer.
 */
#include "content/ScreenshotKey.h"

#include <cstdio>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderModule.h"

namespace content {

ScreenshotKey::ScreenshotKey(engine::InputModule& input, engine::RenderModule& render) : input_(input), render_(render) {}

std::filesystem::path ScreenshotKey::NextFile(const std::filesystem::path& folder) {
    char name[32];
    for (int n = 1;; ++n) {
        // Pads to four digits, so 7 gives "Screenshot_0007.png"; larger numbers just grow longer
        // and still fit the buffer.
        std::snprintf(name, sizeof name, "Screenshot_%04d.png", n);
        std::error_code ec;
        // Gaps are filled: with 1 and 3 present, 2 is next. If the lookup itself fails, exists
        // returns false and the name counts as free, which ends the loop.
        if (!std::filesystem::exists(folder / name, ec)) return folder / name;
    }
}

std::filesystem::path ScreenshotKey::Take(engine::Engine& world) {
    const std::filesystem::path folder = world.dataDir() / "Screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is no error. On failure the empty path tells the caller that
    // nothing was requested.
    if (ec) {
        engine::LogError("Cannot make the screenshot folder " + folder.string() + ": " + ec.message());
        return {};
    }
    const std::filesystem::path file = NextFile(folder);
    render_.RequestScreenshot(file);
    return file;
}

void ScreenshotKey::AfterRoutines(engine::Engine& world, float) {
    // The headless test is made here only; a direct call to Take does not go through it.
    if (!input_.GetKeyDown(engine::KeyCode::F12) || render_.isHeadless()) return;
    Take(world);
}

} // namespace content
