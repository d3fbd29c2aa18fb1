/*
 * Keeps the frame of the previewed skin active and the others inactive, once on the first frame
 * and again on each data change until the component is destroyed.
 */
#include "content/menu/SkinPreviewFrame.h"

#include "engine/core/GameObject.h"
#include "game/progress/PlayerData.h"

namespace content {

void SkinPreviewFrame::OnFirstFrame() {
    Redraw();
    PlayerData::onDataChanged.Subscribe<&SkinPreviewFrame::Redraw>(this);
}

void SkinPreviewFrame::OnDestroy() { PlayerData::onDataChanged.Unsubscribe<&SkinPreviewFrame::Redraw>(this); }

// An index outside the list hides every frame; null entries are skipped.
void SkinPreviewFrame::Redraw() {
    const int shown = PlayerData::TempTextureIndex();
    for (int i = 0; i < static_cast<int>(frames.size()); ++i)
        if (frames[static_cast<std::size_t>(i)]) frames[static_cast<std::size_t>(i)]->SetActive(i == shown);
}

} // namespace content
