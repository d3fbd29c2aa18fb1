/*
 * Assembles the robot in one pass during the creation step: instantiate, hand over the interface,
 * choose the skin, resolve the loadout, mount the weapons, then rebind the animator and aim the
 * camera. The order matters, because the robot's Player collects its weapons and builds its states
 * on its first frame and needs both the interface and the weapon components by then. Bad saved
 * values are logged and replaced by defaults instead of stopping the assembly. MountWeapon works
 * on robot_, so it may only run after the robot has been instantiated.
 */
#include "game/player/PlayerCreator.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Material.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/progress/PlayerData.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Sword.h"

namespace {

// Accepts the whole numeric range from Blaster to LitSabre, so a weapon added outside that range
// is treated as unknown until these bounds change.
bool IsKnownWeapon(WeaponName name) {
    const int value = static_cast<int>(name);
    return value >= static_cast<int>(WeaponName::Blaster) && value <= static_cast<int>(WeaponName::LitSabre);
}

// A stored loadout naming a weapon this build does not have is played with the first weapon; the stored record
// itself is left as it is.
WeaponName CheckedWeapon(WeaponName stored, const std::vector<Weapon::WeaponInfo>& infos, const char* side) {
    // Only the name is checked here, not whether infos has a record for it. A known name without a
    // record passes, and the mounting loop then finds nothing for that side.
    if (IsKnownWeapon(stored)) return stored;
    const WeaponName fallback = infos.empty() ? WeaponName::Blaster : infos.front().weaponName;
    engine::LogError(std::string("PlayerCreator: the saved ") + side + " weapon " +
                     engine::Format::Int(static_cast<int>(stored)) + " does not exist, the first weapon is used");
    return fallback;
}

} // namespace

std::string_view PlayerCreator::SpawnPointPath(WeaponName weaponName, bool left) {
    switch (weaponName) {
    case WeaponName::Blaster:
        return left ? "B_Left_Barrell_Holder/B_Left_Barrells/Left_Barrells/Spawn Point"
                    : "B_Right_Barrell_Holder/B_Right_Barrells/Right_Barrells/Spawn Point";
    case WeaponName::GrenadeLauncher:
        return left ? "B_Left_Barrell_Holder/B_Left_Barrells/Left Grenade Barrel/Spawn Point"
                    : "B_Right_Barrell_Holder/B_Right_Barrells/Right Grenade Barrel/Spawn Point";
    case WeaponName::LitSabre:
        return left ? "B_Left_Barrell_Holder/B_Left_Barrells/Left_Sabre_Barrel/Spawn Point"
                    : "B_Right_Barrell_Holder/B_Right_Barrells/Right_Sabre_Barrel/Spawn Point";
    }
    // Reached only by a value outside the cases above, such as a number cast to the enumeration.
    return {};
}

void PlayerCreator::OnCreate() {
    // Without a template robot_ stays null, and the interface, skin, weapons and camera are all
    // left untouched.
    if (!playerPrefab) {
        engine::LogError("PlayerCreator: no robot template");
        return;
    }
    engine::GameObject& robotObject =
        engine().Instantiate(*playerPrefab, startPosition, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), parentTransform);
    robot_ = &robotObject;

    Player* player = robotObject.GetComponent<Player>();
    // This has to precede the robot's first frame, when Player passes the reticle on to its aiming
    // states.
    if (player) player->SetUpPlayer(reticleTransform, mobileControls, toggleBallButton, jumpButton);
    if (auto* health = robotObject.GetComponent<PlayerHealth>()) health->SetUpPlayerHealth(healthBarImage, healthText);

    PlayerData* data = PlayerData::instance;
    // Every later read of data is guarded by this flag, so a missing PlayerData and one without a
    // record both lead to skin 0 and a Blaster on each side.
    const bool hasRecord = data && data->hasData();
    if (!hasRecord) engine::LogError("PlayerCreator: no progress data, the default loadout and skin are used");

    int textureIndex = hasRecord ? data->GetPlayerTextureIndex() : 0;
    // With three textures, ids 0 to 2 pass, while -1 and 3 are logged and become 0. With no
    // textures even 0 fails this test, and the empty check below then leaves the material alone.
    if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= playerTextures.size()) {
        engine::LogError("PlayerCreator: the saved skin " + engine::Format::Int(textureIndex) +
                         " does not exist, the first skin is used");
        textureIndex = 0;
    }
    if (playerMaterial && !playerTextures.empty())
        playerMaterial->SetTexture(SKIN_TEXTURE_PROPERTY, playerTextures[static_cast<std::size_t>(textureIndex)]);

    engine::Transform* body = robotObject.transform().Find(BODY_PATH);
    leftWeaponName = CheckedWeapon(hasRecord ? data->GetLeftWeaponName() : WeaponName::Blaster, weaponsInfos, "left");
    rightWeaponName =
        CheckedWeapon(hasRecord ? data->GetRightWeaponName() : WeaponName::Blaster, weaponsInfos, "right");

    if (!body) {
        engine::LogError(std::string("PlayerCreator: the robot has no ") + std::string(BODY_PATH));
    } else {
        // Records are visited in list order, left side before right, which also sets the order in
        // which weapon components are added to the robot. A name matching no record leaves that
        // side unarmed.
        for (const Weapon::WeaponInfo& info : weaponsInfos) {
            if (info.weaponName == leftWeaponName) MountWeapon(info, *body, true, true);
            // Two different weapons both get audio. When both sides carry the same weapon, only
            // the left may play, so a Blaster pair passes true for the left and false for the
            // right.
            if (info.weaponName == rightWeaponName) MountWeapon(info, *body, false, leftWeaponName != rightWeaponName);
        }
    }

    // Mounting has just added the chambers below the body bone, so the rebind comes after it, once
    // the hierarchy is complete.
    if (player && player->animator) player->animator->Rebind();
    if (camera) {
        camera->SetFollow(&robotObject.transform());
        camera->SetLookAt(&robotObject.transform());
    }
}

void PlayerCreator::MountWeapon(const Weapon::WeaponInfo& info, engine::Transform& body, bool left, bool canPlayAudio) {
    // Each side has its own chamber template. A missing one is logged and skips this weapon only;
    // the other side is still mounted.
    const engine::Template* chamberTemplate = left ? info.leftGunChamber : info.rightGunChamber;
    if (!chamberTemplate) {
        engine::LogError(std::string("PlayerCreator: no ") + (left ? "left" : "right") + " chamber for weapon " +
                         engine::Format::Int(static_cast<int>(info.weaponName)));
        return;
    }
    engine::GameObject& chamber = engine().Instantiate(*chamberTemplate, &body);
    // Gives the instance exactly its template's name, so a lookup by name or path below the body
    // finds the authored name.
    chamber.SetName(chamberTemplate->name);

    Weapon* weapon = nullptr;
    // The component goes on the robot's root, not on the chamber, because Player gathers its
    // weapons from its own object.
    switch (info.type) {
    case Weapon::Type::Gun:
        weapon = &robot_->AddComponent<Gun>();
        break;
    case Weapon::Type::Sword:
        weapon = &robot_->AddComponent<Sword>();
        break;
    default:
        // Throwing here guarantees that weapon is not null when it is set up below. A new weapon
        // type needs its own case above.
        throw std::runtime_error("Weapon type is not implemented in player creator");
    }

    // The path starts at the chamber just created, not at the robot's root, and differs by both
    // weapon and side.
    const std::string_view path = SpawnPointPath(info.weaponName, left);
    engine::Transform* spawnPoint = chamber.transform().Find(path);
    if (!spawnPoint)
        engine::LogError("PlayerCreator: the chamber " + chamberTemplate->name + " has no " + std::string(path));
    weapon->SetUpWeapon(info, spawnPoint, left ? leftBulletPool : rightBulletPool, canPlayAudio,
                        robot_->GetComponent<Player>());
}
