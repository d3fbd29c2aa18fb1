/*
 * Ends a run of selections by zeroing the counter in SkinInfoPanel.
 */
#include "game/ui/SelectHandler.h"

#include "game/ui/SkinInfoPanel.h"

void SelectHandler::OnDeselect() { SkinInfoPanel::selectCount = 0; }
