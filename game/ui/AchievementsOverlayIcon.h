#pragma once
#include "engine/core/MathUtil.h"
#include "engine/ui/Graphic.h"

/// The badge in front of an achievement: a round medal with a check mark once unlocked, a padlock while
/// locked, and a dimmed padlock while the achievement is still hidden. Drawn from quads and fans in the
/// graphic's rectangle (the largest circle that fits).
class AchievementsOverlayIcon : public engine::Graphic {
  public:
    /// What the badge shows.
    enum class State { Unlocked, Locked, Hidden };

    State state() const { return state_; }
    /// Changes the picture (the mesh is rebuilt before the next draw).
    void SetState(State s);

    /// Medal colour once unlocked, and the check mark's.
    engine::Vec4 unlockedColour{1.0f, 0.78f, 0.10f, 1.0f};
    engine::Vec4 markColour{0.04f, 0.06f, 0.12f, 1.0f};
    /// Medal colour while locked, and the padlock's.
    engine::Vec4 lockedColour{0.30f, 0.34f, 0.42f, 1.0f};
    engine::Vec4 padlockColour{0.80f, 0.85f, 0.92f, 1.0f};

  protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

  private:
    State state_ = State::Locked;
};
