/*
 * Holds the shared advert pointer and nulls it on a static reset.
 */
#include "game/levels/RewardedAdvert.h"

RewardedAdvert* RewardedAdvert::current = nullptr;
engine::StaticReset RewardedAdvert::staticReset([] { current = nullptr; });
