/*
 * Defines the shared analytics pointer; a static reset nulls it, deleting nothing.
 */
#include "game/progress/PlayerDataAnalytics.h"

PlayerDataAnalytics* PlayerDataAnalytics::current = nullptr;
engine::StaticReset PlayerDataAnalytics::staticReset([] { current = nullptr; });
