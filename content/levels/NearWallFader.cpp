#include "content/levels/NearWallFader.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void NearWallFader::OnLateStep() {
    if (!wallRenderer || !solid || !seeThrough) return;
    if (!robot_)
        if (engine::GameObject* o = engine().FindWithTag("Player")) robot_ = &o->transform();
    bool near = false;
    if (robot_ && robot_->gameObject().activeInHierarchy()) {
        const float gap = glm::dot(innerFace - robot_->position(), outward);
        near = gap < fadeDistance;
    }
    // The first frame draws the wall see-through once, while the level is still starting: a graphics driver that
    // prepares its drawing state on first use (a software renderer compiles it) does so then, not in play.
    if (!primed_) near = true;
    primed_ = true;
    engine::Material* want = near ? seeThrough : solid;
    if (wallRenderer->material() != want) wallRenderer->SetMaterial(want);
}

} // namespace content
