#pragma once
#include <filesystem>

#include "content/ui/Layouts.h"
#include "content/ui/Theme.h"

namespace content {

/// The interface's data: the theme (data/ui/theme.json, fonts from data/fonts) and every layout of data/ui,
/// read and checked together.
struct UiContent {
    Theme theme;
    Layouts layouts;

    /// Reads the theme and the layouts of dataDir. Throws std::runtime_error naming the file and the entry of
    /// the first fault.
    static UiContent Load(const std::filesystem::path& dataDir);
};

} // namespace content
