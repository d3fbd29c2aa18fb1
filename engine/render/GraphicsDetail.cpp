/*
 * Picks High or Low from the setting or the device name, then watches frame times and may lower an
 * automatic High. A slow window is remembered, so a later automatic Choose() also gives Low.
 */
#include "engine/render/GraphicsDetail.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace engine {

bool GraphicsDetail::IsSoftwareRenderer(std::string_view deviceName) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (deviceName.find(soft) != std::string_view::npos) return true;
    return false;
}

void GraphicsDetail::Choose(const SettingsStore& settings, std::string_view deviceName) {
    // Short values stay within the string's own storage: reading the setting takes nothing from the heap.
    const std::string value = settings.GetString(KEY);
    software_ = IsSoftwareRenderer(deviceName);
    // The comparison is exact: "low" in lower case counts as automatic.
    automatic_ = value != HIGH && value != LOW;
    if (!automatic_) level_ = value == LOW ? Level::Low : Level::High;
    else level_ = slow_ || software_ ? Level::Low : Level::High;
}

void GraphicsDetail::FrameTook(double seconds) {
    // The negated test rejects NaN along with zero and negative times.
    if (!(seconds > 0.0) || seconds > 1.0) return;
    windowSeconds_ += seconds;
    if (++windowFrames_ < SLOW_WINDOW) return;
    const double average = windowSeconds_ / windowFrames_;
    windowSeconds_ = 0.0;
    windowFrames_ = 0;
    // Windows do not overlap. 120 frames totalling 3 s average 25 ms, above the 20 ms limit.
    if (average <= SLOW_FRAME || slow_) return;
    // Recorded even when a setting fixes the level, for a later automatic choice.
    slow_ = true;
    if (automatic_ && level_ == Level::High) {
        level_ = Level::Low;
        Log("Graphics detail lowered: frames took " + Format::Int(static_cast<long long>(average * 1000.0)) + " ms");
    }
}

} // namespace engine
