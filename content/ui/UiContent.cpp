/*
 * Loads the theme first and the layouts second, because Layouts::Load takes the loaded theme.
 */
#include "content/ui/UiContent.h"

namespace content {

UiContent UiContent::Load(const std::filesystem::path& dataDir) {
    UiContent ui;
    ui.theme = Theme::FromFile(dataDir / "ui" / "theme.json", dataDir / "fonts");
    ui.layouts = Layouts::Load(dataDir / "ui", ui.theme);
    return ui;
}

} // namespace content
