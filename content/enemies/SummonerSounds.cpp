/*
 * Plays one shared sound on the frame the summoner's state machine enters its summoning state.
 */
#include "content/enemies/SummonerSounds.h"

#include "content/visuals/EventSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/enemies/ZombieSummoner.h"

namespace content {

void SummonerSounds::OnFirstFrame() {
    summoner_ = GetComponent<ZombieTypes::ZombieSummoner>();
    summon_ = EventSound(engine(), SUMMON_SOUND);
}

void SummonerSounds::OnFrameStep() {
    if (!summoner_) return;
    const States::IState* summoning = summoner_->summonZombiesState();
    const bool now = summoning && summoner_->machine().currState() == summoning;
    if (now && !wasSummoning_ && summon_) summon_->Play();
    // Kept up to date on every frame, so leaving the state readies the sound again.
    wasSummoning_ = now;
}

} // namespace content
