/*
 * Compares the player's jump and life flags with those of the frame before and plays a sound once
 * at each change.
 */
#include "content/robot/RobotSounds.h"

#include "content/visuals/EventSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/player/Player.h"

namespace content {

void RobotSounds::OnFirstFrame() {
    player_ = GetComponent<Player>();
    landing_ = EventSound(engine(), LANDING_SOUND);
    destroyed_ = EventSound(engine(), ROBOT_DEATH_SOUND);
}

void RobotSounds::OnFrameStep() {
    if (!player_) return;
    if (wasJumping_ && !player_->isJumping && player_->isAlive && landing_) landing_->Play();
    if (wasAlive_ && !player_->isAlive && destroyed_) destroyed_->Play();
    // Stored after both tests. wasAlive_ starts false, so the crash needs an earlier frame with
    // the player alive.
    wasJumping_ = player_->isJumping;
    wasAlive_ = player_->isAlive;
}

} // namespace content
