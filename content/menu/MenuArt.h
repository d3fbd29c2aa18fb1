#pragma once
#include "content/ui/UiArt.h"

namespace content {

/// The menus draw with the interface's pictures.
using MenuArt = UiArt;

} // namespace content
