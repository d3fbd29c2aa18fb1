/*
 * Passes one reading of the game clock to both trail calls, so a section taken this frame has age
 * zero in the ribbon built from it.
 */
#include "game/weapons/LitSaberTrailController.h"

#include "engine/core/Engine.h"
#include "game/weapons/LitSaberTrail.h"

void LitSaberTrailController::OnFirstFrame() { litSaberTrail = GetComponent<LitSaberTrail>(); }

void LitSaberTrailController::OnFrameStep() {
    if (!litSaberTrail) return;
    const auto gameTime = static_cast<float>(engine().time());
    litSaberTrail->Iterate(gameTime);
    litSaberTrail->UpdateTrail(gameTime, 0.0f);
}
