#pragma once

/// What a weapon needs to know of the robot that carries it. The player's controller implements it; enemy
/// weapons have no owner and fire whenever they are alive.
class WeaponOwner {
  public:
    /// True while the robot is rolled up into a ball (or in a jump), when its weapons hold fire.
    virtual bool IsBallMode() const = 0;

  protected:
    ~WeaponOwner() = default;
};
