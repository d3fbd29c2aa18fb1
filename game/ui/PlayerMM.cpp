/*
 * Makes the left and right weapon models once, on the first frame, and afterwards only moves them
 * between two parents, so a change of preview creates and destroys nothing. The instances kept in
 * weaponData link the set-up to the later refreshes. Set-up ends with a direct refresh, since the
 * subscription alone would show nothing until the next data change.
 */
#include "game/ui/PlayerMM.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/progress/PlayerData.h"

void PlayerMM::OnFirstFrame() {
    // The menu may follow a level left while paused.
    engine().SetTimeScale(1.0f);
    // Both names come from the first entry alone. If that entry has no template on one side, the
    // name stays empty and the later entries' models on that side are given the empty name.
    std::string leftName;
    std::string rightName;
    if (!weaponData.empty()) {
        if (weaponData.front().leftWeapon) leftName = weaponData.front().leftWeapon->name;
        if (weaponData.front().rightWeapon) rightName = weaponData.front().rightWeapon->name;
    }
    for (WeaponData& entry : weaponData) {
        if (entry.leftWeapon && playerBody) {
            entry.leftInstance = &engine().Instantiate(*entry.leftWeapon, playerBody);
            entry.leftInstance->SetName(leftName);
            if (hiderTransform) entry.leftInstance->transform().SetParent(hiderTransform, false);
        }
        if (entry.rightWeapon && playerBody) {
            entry.rightInstance = &engine().Instantiate(*entry.rightWeapon, playerBody);
            entry.rightInstance->SetName(rightName);
            if (hiderTransform) entry.rightInstance->transform().SetParent(hiderTransform, false);
        }
    }
    PlayerData::onDataChanged.Subscribe<&PlayerMM::UpdatePlayer>(this);
    UpdatePlayer();
}

void PlayerMM::OnDestroy() { PlayerData::onDataChanged.Unsubscribe<&PlayerMM::UpdatePlayer>(this); }

void PlayerMM::UpdatePlayer() {
    const WeaponName left = PlayerData::TempLeftWeaponName();
    const WeaponName right = PlayerData::TempRightWeaponName();
    // Each side is compared on its own, so when the same weapon is previewed left and right, both
    // models of its entry hang from playerBody.
    for (WeaponData& entry : weaponData) {
        if (entry.leftInstance)
            entry.leftInstance->transform().SetParent(entry.weaponName == left ? playerBody : hiderTransform, false);
        if (entry.rightInstance)
            entry.rightInstance->transform().SetParent(entry.weaponName == right ? playerBody : hiderTransform, false);
    }
    const int skin = PlayerData::TempTextureIndex();
    // An index outside the list keeps the texture already on the material: with 3 textures, 0 to 2
    // are applied, while -1 and 3 change nothing.
    if (playerMaterial && skin >= 0 && skin < static_cast<int>(playerTextures.size()))
        playerMaterial->SetTexture(SKIN_TEXTURE_PROPERTY, playerTextures[static_cast<std::size_t>(skin)]);
    // Rebinding comes after the reparenting, so that the animator resolves its names against the
    // models now under playerBody.
    if (animator) animator->Rebind();
}
