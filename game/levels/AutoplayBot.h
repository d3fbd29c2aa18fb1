#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "game/levels/ZombieType.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
class ScriptedInput;
class Transform;
} // namespace engine

class EnemyTracker;
class LevelManagerBase;
class Player;

namespace Shootables {
class Bullet;
class Missile;
} // namespace Shootables

/// A player program for autoplay (the "bot" launch option): it drives the robot through scripted input like a
/// player holding the two sticks, with a player's knowledge of the arena and nothing more.
///
/// Aiming: it picks one enemy at a time: a walker about to strike; otherwise a summoner, which calls up more for
/// as long as it stands; under the press of several walkers, the walkers; then missile launchers and shooters in
/// clear sight; then the rest, nearest first. It prefers targets it has a clear shot at, keeps a target unless
/// another is clearly better, and leads moving targets by the bolts' flight time; the guns fire by themselves
/// in battle form.
///
/// Moving: every reaction time it weighs standing still and a ring of stick directions by where each would take
/// the robot over the next seconds (stopping where the way meets a wall): walkers closing in (an awake walker is
/// expected to chase), walls, obstacles and the standing enemies' bodies, the arena's edges and corners while
/// walkers press, the blast circles of missiles that have fixed their target, enemy bolts near enough to be seen
/// that would cross its path, and the way to a place with a clear shot at its target. It takes the cheapest and
/// holds it until the next choice. The way round walls and obstacles is the shortest over a grid of the floor.
///
/// During a tutorial it hands the controls to the tutorial's pilot. When the level has ended it waits for the XP
/// award to settle and ends the run.
class AutoplayBot : public engine::Component {
  public:
    /// Seconds ahead that a move is weighed at: five moments up to this. [> 0]
    float lookAhead = 3.5f;
    /// Walkers nearer than this are kept off; nearer than touchDistance they strike. [units]
    float keepOffDistance = 4.5f;
    /// Distance from the robot's centre at which a walker can strike it. [units]
    float touchDistance = 2.3f;
    /// Distance from which a target that does not chase (an enemy that stands, a walker that waits) is shot.
    /// [units]
    float engageDistance = 9.0f;
    /// Room kept between the robot's centre and walls or obstacles. [units]
    float wallRoom = 1.4f;
    /// Enemy bolts nearer than this are seen and stepped out of the way of. [units]
    float boltNoticeDistance = 5.0f;
    /// Seconds of game time a chosen course is held before the next choice: the bot's reaction time. Aiming
    /// follows the target every frame. [>= 0]
    float reactionTime = 0.3f;
    /// Seconds of game time between the level's end and the end of the run (the XP award takes 2). [>= 0]
    float quitDelay = 3.0f;
    /// Whether the bot ends the run once the level is over.
    bool quitWhenOver = true;

    /// The move direction of the last choice (world x and z; zero when standing).
    engine::Vec3 lastMove() const { return lastMove_; }

    void OnFirstFrame() override;
    void OnFrameStep() override;
    void OnDisable() override;

  private:
    /// A wall or an obstacle as seen from above.
    struct Block {
        engine::Vec2 min{0.0f};
        engine::Vec2 max{0.0f};
    };
    /// A living enemy as the bot sees it this frame.
    struct Enemy {
        const EnemyTracker* tracker = nullptr;
        ZombieType type = ZombieType::Creeper;
        engine::Vec2 position{0.0f};
        engine::Vec2 velocity{0.0f};
        float speed = 0.0f;
        bool walker = false;
        bool awake = false;
    };

    /// An enemy's body and agent, looked up once while the world's components stay the same.
    struct Parts {
        const EnemyTracker* tracker = nullptr;
        const engine::Rigidbody* body = nullptr;
        const engine::NavMeshAgent* agent = nullptr;
    };

    void FindArena();
    const Parts& PartsOf(const EnemyTracker& tracker);
    void Look();
    const Enemy* ChooseTarget() const;
    float Cost(const engine::Vec2& velocity, float run, float pressure, const Enemy* target) const;
    float WallGap(const engine::Vec2& p) const;
    float Reach(const Enemy& target) const;
    engine::Vec2 CellCentre(int column, int row) const;
    void MapWayTo(const engine::Vec2& goal, float reach);
    float WayLength(const engine::Vec2& p) const;
    bool ClearShot(const engine::Vec2& from, const engine::Vec2& to) const;
    void Steer(engine::ScriptedInput& input);

    engine::Transform* robot_ = nullptr;
    Player* player_ = nullptr;
    LevelManagerBase* level_ = nullptr;
    std::vector<Block> blocks_;
    /// The floor in square cells: open for the robot or not, and the walking distance to the target.
    std::vector<unsigned char> open_;
    std::vector<float> way_;
    int columns_ = 0;
    int rows_ = 0;
    const EnemyTracker* wayTarget_ = nullptr;
    float wayAge_ = 0.0f;
    std::vector<Enemy> enemies_;
    std::vector<EnemyTracker*> trackers_;
    /// Sorted by tracker; emptied when a component joins or leaves the world.
    std::vector<Parts> parts_;
    std::uint64_t partsVersion_ = ~std::uint64_t{0};
    std::vector<Shootables::Missile*> missiles_;
    std::vector<Shootables::Bullet*> bullets_;
    const EnemyTracker* target_ = nullptr;
    engine::Vec2 me_{0.0f};
    engine::Vec2 arenaMin_{-15.0f};
    engine::Vec2 arenaMax_{15.0f};
    engine::Vec3 lastMove_{0.0f};
    float moveSpeed_ = 6.0f;
    float alertRange_ = 9.0f;
    float blastRadius_ = 1.5f;
    float overTime_ = 0.0f;
    float sinceChoice_ = 1e9f;
    float pressure_ = 0.0f;
};
