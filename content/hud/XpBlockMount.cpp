/*
 * Moves one shared block under whichever mounted object was enabled last.
 */
#include "content/hud/XpBlockMount.h"

#include "engine/core/GameObject.h"

namespace content {

void XpBlockMount::OnEnable() {
    if (block && block->parent() != &transform()) block->SetParent(&transform(), false);
}

} // namespace content
