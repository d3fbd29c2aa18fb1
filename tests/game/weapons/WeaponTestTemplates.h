/*
 * Builds the projectile, blade and muzzle flash templates that the weapon tests share. Each
 * function returns a template holding a callback that assembles an object on the root it is given,
 * so nothing is created until the template is instantiated. Tags, collider sizes and life times
 * set here are what the tests' contact counts, distances and waits are worked out from.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/SwordShootable.h"

namespace weapons_test {

/// A bullet template: kinematic trigger sphere moved by its transform, tagged tag, with an impact effect.
inline engine::Template BulletTemplate(bool isPlayerShootable = true, float lifeTime = 1.0f, float speed = 20.0f) {
    // Captures by value, because the callback runs after this function has returned and its
    // arguments are gone.
    return {"Bullet", true, [=](engine::GameObject& root) {
                root.SetTag(isPlayerShootable ? "Bullet" : "Zombie Bullet");
                root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                root.AddComponent<engine::SphereCollider>(0.2f).SetIsTrigger(true);
                root.AddComponent<engine::MeshRenderer>();
                auto& bullet = root.AddComponent<Shootables::Bullet>();
                bullet.isPlayerShootable = isPlayerShootable;
                bullet.lifeTime = lifeTime;
                bullet.bulletSpeed = speed;
                // The effect sits on a child object, so it moves with the bullet and can keep
                // playing when the bullet's own renderer is switched off on a hit.
                engine::GameObject& impact = root.engine().CreateObject("Impact", &root.transform());
                bullet.impactParticleSystem = &impact.AddComponent<engine::ParticleEffect>();
            }};
}

/// A grenade template: a dynamic sphere with a flight trigger and a disabled blast volume tagged "Grenade".
inline engine::Template GrenadeTemplate(float shootForce = 8.0f, float gravity = 5.0f, float blastRadius = 2.5f) {
    return {"Grenade", true, [=](engine::GameObject& root) {
                root.AddComponent<engine::Rigidbody>();
                root.AddComponent<engine::SphereCollider>(0.15f);
                // The larger trigger around the solid sphere meets an enemy or the floor before
                // the solid sphere does, while the solid one gives the grenade its bounce.
                root.AddComponent<engine::SphereCollider>(0.3f).SetIsTrigger(true);
                root.AddComponent<engine::MeshRenderer>();
                auto& grenade = root.AddComponent<Shootables::Grenade>();
                grenade.isPlayerShootable = true;
                grenade.lifeTime = 4.0f;
                grenade.shootForce = shootForce;
                grenade.gravity = gravity;
                // The tag goes on this child and not on the root, so the grenade in flight does
                // not touch anything as "Grenade"; only the blast volume does.
                engine::GameObject& blast = root.engine().CreateObject("Explosion", &root.transform());
                blast.SetTag("Grenade");
                auto& volume = blast.AddComponent<engine::SphereCollider>(blastRadius);
                volume.SetIsTrigger(true);
                // Must start disabled, or the volume would report contacts along the whole flight.
                // The tests expect it to be off after firing and on after landing.
                volume.SetEnabled(false);
                // Points at the volume built in this same run of the callback, so a grenade
                // switches on its own blast and not that of another one in the pool.
                grenade.impactRangeCollider = &volume;
                grenade.explosionParticleSystem = &blast.AddComponent<engine::ParticleEffect>();
            }};
}

/// A sabre blade template: a kinematic trigger box tagged "Light Sabre" with no life time.
inline engine::Template BladeTemplate() {
    return {"Blade", true, [](engine::GameObject& root) {
                root.SetTag("Light Sabre");
                root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                // A length of 1.2 centred at 0.6 makes the blade run from 0 to 1.2 along Z,
                // starting at the object's origin, where the sword holds it.
                root.AddComponent<engine::BoxCollider>(engine::Vec3(0.1f, 0.1f, 1.2f), engine::Vec3(0.0f, 0.0f, 0.6f))
                    .SetIsTrigger(true);
                auto& blade = root.AddComponent<Shootables::SwordShootable>();
                blade.isPlayerShootable = true;
                // Zero means no expiry, so a drawn blade stays out until the sword sheathes it.
                blade.lifeTime = 0.0f;
            }};
}

/// A muzzle flash template.
inline engine::Template MuzzleTemplate() {
    // Has no collider or body, so it can never count as a contact.
    return {"Muzzle Flash", true, [](engine::GameObject& root) { root.AddComponent<engine::ParticleEffect>(); }};
}

} // namespace weapons_test
