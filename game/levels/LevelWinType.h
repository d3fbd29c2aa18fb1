#pragma once

/// Result of a classic level variant; a smaller value is a better result. Also reachable as
/// ClassicLevelManager::LevelWinType; kept in its own small header because the progress model stores the
/// best result per variant without needing the level manager.
enum class LevelWinType : int {
    Gold = 0,
    Silver = 1,
    Bronze = 2,
    NoWin = 3,
};
