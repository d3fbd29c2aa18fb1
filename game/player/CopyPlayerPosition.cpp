#include "game/player/CopyPlayerPosition.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void CopyPlayerPosition::OnFirstFrame() {
    engine::GameObject* player = engine().FindWithTag("Player");
    target = player ? &player->transform() : nullptr;
    targetId = player ? player->instanceId() : 0;
    if (!player) engine::LogWarning("CopyPlayerPosition: no object tagged \"Player\" to follow");
}

void CopyPlayerPosition::OnFrameStep() {
    if (!target) return;
    // The robot may be removed before this object (a scene being torn down); look it up by id so a freed
    // robot is noticed instead of followed.
    engine::GameObject* player = engine().FindById(targetId);
    if (!player || player->isDestroyed()) {
        target = nullptr;
        return;
    }
    transform().SetPosition(target->position());
}
