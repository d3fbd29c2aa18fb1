#include "game/enemies/ZombieBlobShadow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/shell/GameManager.h"

void ZombieBlobShadow::OnFirstFrame() {
    // Without a game manager nothing has switched blob shadows on.
    if (!GameManager::instance || !GameManager::instance->UseBlobShadow()) {
        removed = true;
        engine().Destroy(gameObject());
        return;
    }
    parent = transform().parent();
}

void ZombieBlobShadow::OnLateStep() {
    // The object goes at the end of the frame; until then the shadow must not move.
    if (removed || !parent) return;
    // At the parent's position plus a fixed offset, the shadow's local position is the offset brought into the
    // parent's turn and scale: it depends on those alone, not on where the parent stands.
    const glm::mat3 under(parent->localToWorldMatrix());
    engine::Transform& t = transform();
    if (placed && under == placedUnder && shadowPosition == placedPosition && shadowRotation == placedRotation &&
        t.version() == placedVersion)
        return;
    t.SetLocalPosition(glm::inverse(under) * shadowPosition);
    t.SetRotation(engine::Math::Euler(shadowRotation));
    placed = true;
    placedUnder = under;
    placedPosition = shadowPosition;
    placedRotation = shadowRotation;
    placedVersion = t.version();
}
