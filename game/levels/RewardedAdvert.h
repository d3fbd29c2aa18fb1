#pragma once
#include <functional>

#include "engine/core/StaticReset.h"

/// What a level needs of the rewarded-advert service: show the triple-XP video and answer once.
///
/// The advert manager implements it and registers itself as `current` when it initialises; a level finds it
/// there when the player asks for the offer. With none registered the offer does nothing.
class RewardedAdvert {
  public:
    /// Answer of one request: true when the video was watched to the end, false when skipped or failed.
    using Callback = std::function<void(bool)>;

    virtual ~RewardedAdvert() = default;

    /// Shows the triple-XP video when one is ready and later calls callback once with the outcome. When none is
    /// ready it only logs and never calls back; a later request replaces the stored callback.
    virtual void ShowDoubleXpAd(Callback callback) = 0;

    /// The advert service of the run (null until the advert manager has initialised). Reset with the statics.
    static RewardedAdvert* current;

  private:
    static engine::StaticReset staticReset;
};
