/*
 * Forwards the physics calls to one PhysicsScene, created from the settings and owned for the
 * world's whole life. Gravity, layers, counts and timing are read through that scene, so no copy
 * here can fall out of step with it. GetMask alone adds logic, combining the scene's name lookups.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : scene_(std::make_unique<detail::PhysicsScene>(settings)) {}

// Defined here because deleting the scene through unique_ptr needs the complete PhysicsScene,
// which the header only forward-declares.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::SetGravity(const Vec3& gravity) { scene_->SetGravity(gravity); }

void PhysicsWorld::SetLayerName(int layer, std::string name) { scene_->SetLayerName(layer, std::move(name)); }
const std::string& PhysicsWorld::LayerToName(int layer) const { return scene_->LayerToName(layer); }
int PhysicsWorld::NameToLayer(std::string_view name) const { return scene_->NameToLayer(name); }

int PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = scene_->NameToLayer(n);
        // An unknown name gives -1, which must not reach the shift. The unsigned 1 keeps layer 31
        // valid; layers 0 and 5 give 1 | 32 = 33, and an empty list gives 0.
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { scene_->IgnoreLayerCollision(a, b, ignore); }
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return scene_->GetIgnoreLayerCollision(a, b); }

// The shorter overload also lands here, with ALL_LAYERS and hitTriggers false.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                           bool hitTriggers) {
    return scene_->Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

void PhysicsWorld::SyncTransforms() { scene_->Sync(); }

int PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }
int PhysicsWorld::colliderCount() const { return scene_->colliderCount(); }
int PhysicsWorld::contactCount() const { return scene_->contactCount(); }

void PhysicsWorld::PhysicsStep(Engine& world, float dt) { scene_->Step(world, dt); }
void PhysicsWorld::StepLibraryAlone(float dt) { scene_->StepLibraryAlone(dt); }
void PhysicsWorld::StartTiming() { scene_->StartTiming(); }
void PhysicsWorld::StopTiming() { scene_->StopTiming(); }
const PhysicsWorld::Timing& PhysicsWorld::timing() const { return scene_->timing(); }

} // namespace engine
