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
    transform().SetPositionAndRotation(parent->position() + shadowPosition, engine::Math::Euler(shadowRotation));
}
