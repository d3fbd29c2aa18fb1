/*
 * Runs one blood decal through a reusable cycle: Activate places it and starts a routine that
 * rescales it each frame, then hands it back to the level manager's pool. SetUp has to come first,
 * since the routine reads the manager and life time it stores.
 */
#include "game/levels/BloodQuad.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/LevelManagerBase.h"

void BloodQuad::OnCreate() {
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!meshRenderer) meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

void BloodQuad::SetUp(LevelManagerBase* manager, float life) {
    levelManager = manager;
    lifeTime = life;
}

void BloodQuad::Activate(const engine::Vec3& position, const engine::Vec3& rotation, engine::Material* material) {
    transform().SetParent(nullptr);
    // A random height keeps overlapping decals from fighting over the same depth.
    const float y = engine().random().Range(0.01f, 0.035f);
    transform().SetPosition(engine::Vec3(position.x, y, position.z));
    // The 90 degree pitch lays the quad flat; of the given rotation only the heading is used.
    transform().SetEulerAngles(engine::Vec3(90.0f, rotation.y, 0.0f));
    if (meshRenderer) meshRenderer->SetMaterial(material);
    StartRoutine(StartLife());
}

engine::Routine BloodQuad::StartLife() {
    float currTime = 0.0f;
    // Read from the transform at each start, so it is put back after the loop for the next use.
    const engine::Vec3 startScale = transform().localScale();
    while (currTime < lifeTime) {
        transform().SetLocalScale(engine::Vec3(1.0f) - startScale * (currTime / lifeTime));
        currTime += engine::Time::deltaTime();
        co_await engine::WaitFrames{1};
    }
    if (levelManager) levelManager->ReturnBloodToPool(gameObject(), *this);
    transform().SetLocalScale(startScale);
}
