#include "game/enemies/ZombieBlobShadow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"
#include "game/shell/GameManager.h"

void ZombieBlobShadow::OnFirstFrame() {
    // Without a game manager nothing has switched blob shadows on.
    if (!GameManager::instance || !GameManager::instance->UseBlobShadow()) {
        removed = true;
        engine().Destroy(gameObject());
        return;
    }
    parent = transform().parent();
    render = engine().GetModule<engine::RenderModule>();
}

void ZombieBlobShadow::OnLateStep() {
    // The object goes at the end of the frame; until then the shadow must not move.
    if (removed || !parent) return;
    // Only the renderer reads the shadow: while nothing is drawn it stays where it is.
    if (render && !render->willDraw()) return;
    // At the parent's position plus a fixed offset, the shadow's local position is the offset brought into the
    // parent's turn and scale: it depends on those alone, not on where the parent stands. A parent at the top of
    // its hierarchy (every pooled enemy) turns and scales by its own values; below others, by the whole chain's.
    engine::Transform& t = transform();
    const bool top = !parent->parent();
    const bool same =
        placed && t.version() == placedVersion && shadowPosition == placedPosition && shadowRotation == placedRotation;
    if (same && top && parent->localRotation() == placedTurn && parent->localScale() == placedScale) return;
    const glm::mat3 under(parent->localToWorldMatrix());
    if (same && !top && under == placedUnder) return;
    if (!placed || shadowRotation != placedRotation) worldRotation = engine::Math::Euler(shadowRotation);
    t.SetLocalPosition(glm::inverse(under) * shadowPosition);
    t.SetRotation(worldRotation);
    placed = true;
    placedUnder = under;
    placedTurn = parent->localRotation();
    placedScale = parent->localScale();
    placedPosition = shadowPosition;
    placedRotation = shadowRotation;
    placedVersion = t.version();
}
