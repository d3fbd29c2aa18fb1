#pragma once
#include "game/weapons/Shootable.h"

namespace Shootables {

/// The blade of the player's sabre. It has no behaviour of its own: the Sword draws, holds and sheathes it, and
/// enemies react to its collider's tag ("Light Sabre") each time they start to overlap it. Its template keeps
/// lifeTime at 0 so that nothing but sheathing returns it.
class SwordShootable : public Shootable {
  protected:
    void Initialize() override {}
    void ExecuteShot() override {}
};

} // namespace Shootables
