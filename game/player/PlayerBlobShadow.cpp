#include "game/player/PlayerBlobShadow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/shell/GameManager.h"

void PlayerBlobShadow::OnFirstFrame() {
    // Without a game manager nothing has switched blob shadows on.
    if (!GameManager::instance || !GameManager::instance->UseBlobShadow()) {
        removed = true;
        engine().Destroy(gameObject());
        return;
    }
    parent = transform().parent();
    physics = engine().GetModule<engine::PhysicsWorld>();
}

void PlayerBlobShadow::OnLateStep() {
    // The object goes at the end of the frame; until then the shadow must not move.
    if (removed || !parent || !physics) return;
    engine::RaycastHit hit;
    if (physics->Raycast(parent->position(), engine::Vec3(0.0f, -1.0f, 0.0f), maxDistance, groundLayerMask, hit)) {
        groundPoint = hit.point;
        hasGroundPoint = true;
    }
    // Out of reach the shadow keeps its last world placement; as the robot's child it would otherwise be carried
    // up with the jump.
    if (hasGroundPoint)
        transform().SetPositionAndRotation(groundPoint + shadowPosition, engine::Math::Euler(shadowRotation));
}
