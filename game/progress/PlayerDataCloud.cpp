/*
 * Defines the shared cloud pointer and registers its reset to null.
 */
#include "game/progress/PlayerDataCloud.h"

PlayerDataCloud* PlayerDataCloud::current = nullptr;
engine::StaticReset PlayerDataCloud::staticReset([] { current = nullptr; });
