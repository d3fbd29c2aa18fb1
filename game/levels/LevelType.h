#pragma once

/// The two level modes. Also reachable as LevelManagerBase::LevelType; kept in its own small header because the
/// game manager records the current level's type without needing the level manager.
enum class LevelType : int {
    Classic = 0,
    Survival = 1,
};
