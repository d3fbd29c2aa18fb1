#include "game/levels/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/levels/EnemyTracker.h"
#include "game/levels/LevelManagerBase.h"
#include "game/levels/TutorialPilot.h"
#include "game/player/Player.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Missile.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int DIRECTIONS = 16;
constexpr float PI = 3.14159265f;
// The bolts of the robot's blaster, for leading a moving target. [units per second]
constexpr float BOLT_SPEED = 28.0f;
// A standing enemy's body and the robot's shell, for keeping off the one with the other. [units]
constexpr float STANDING_BODY = 0.7f;
constexpr float ROBOT_RADIUS = 0.5f;
// Open floor ahead is looked for up to this far. [units]
constexpr float OPEN_RUN = 14.0f;
// How far the guns sit to each side of the robot's centre. [units]
constexpr float GUN_OFFSET = 0.42f;
// Enemies that stand are shot at from up to this far. [units]
constexpr float STANDING_REACH = 14.0f;
// Side of a cell of the floor grid the bot finds its way on. [units]
constexpr float CELL = 0.5f;
// Walking distance of a cell that cannot be reached.
constexpr float FAR_AWAY = 1e6f;

float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
float Length(const Vec2& v) { return std::sqrt(Dot(v, v)); }
Vec2 Flat(const Vec3& v) { return Vec2(v.x, v.z); }
Vec2 Unit(const Vec2& v) {
    const float l = Length(v);
    return l > 1e-5f ? v / l : Vec2(0.0f);
}
float Square(float v) { return v * v; }

bool IsWalker(ZombieType type) { return type == ZombieType::Creeper || type == ZombieType::Chaser; }

// Among enemies that stand at the same distance, lower comes first: missiles take more off the robot than
// bolts.
float StandingBias(ZombieType type) {
    switch (type) {
    case ZombieType::Missiler:
        return -3.0f;
    case ZombieType::Shooter:
        return -2.0f;
    default:
        return 0.0f;
    }
}

// The sticks map world directions as the robot's states read them: "Horizontal" moves along +Z, "Vertical"
// along -X; the look sticks the same way.
void Stick(engine::ScriptedInput& input, const char* horizontal, const char* vertical, const Vec2& dir) {
    input.SetAxis(horizontal, dir.y);
    input.SetAxis(vertical, -dir.x);
}

// Distance from p to an axis-aligned box (0 inside).
float BoxGap(const Vec2& p, const Vec2& min, const Vec2& max) {
    const float dx = std::fmax(std::fmax(min.x - p.x, 0.0f), p.x - max.x);
    const float dy = std::fmax(std::fmax(min.y - p.y, 0.0f), p.y - max.y);
    return std::sqrt(dx * dx + dy * dy);
}

// Whether the segment from a to b crosses the box grown by margin (slab test).
bool SegmentHitsBox(const Vec2& a, const Vec2& b, Vec2 min, Vec2 max, float margin) {
    min -= Vec2(margin);
    max += Vec2(margin);
    float t0 = 0.0f;
    float t1 = 1.0f;
    const Vec2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (a[axis] < min[axis] || a[axis] > max[axis]) return false;
            continue;
        }
        float near = (min[axis] - a[axis]) / d[axis];
        float far = (max[axis] - a[axis]) / d[axis];
        if (near > far) std::swap(near, far);
        t0 = std::fmax(t0, near);
        t1 = std::fmin(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace

void AutoplayBot::OnFirstFrame() {
    trackers_.reserve(512);
    parts_.reserve(512);
    enemies_.reserve(512);
    missiles_.reserve(128);
    bullets_.reserve(1024);
    blocks_.reserve(128);
    engine::Log("Autoplay bot is driving the robot");
}

void AutoplayBot::OnDisable() {
    if (auto* input = engine().GetModule<engine::InputModule>()) input->scripted().Clear();
}

void AutoplayBot::FindArena() {
    // Walls and obstacles are boxes on objects tagged "Wall"; the floor ("Ground"), which reaches under the
    // walls, bounds the grid.
    std::vector<engine::BoxCollider*> boxes;
    engine().FindComponents<engine::BoxCollider>(boxes);
    bool haveFloor = false;
    for (const engine::BoxCollider* box : boxes) {
        const engine::GameObject& object = box->gameObject();
        const Vec2 centre = Flat(object.transform().position());
        const Vec2 half = Flat(box->size()) * 0.5f;
        if (object.CompareTag("Wall")) {
            blocks_.push_back({centre - half, centre + half});
        } else if (object.CompareTag("Ground") && !haveFloor) {
            haveFloor = true;
            arenaMin_ = centre - half;
            arenaMax_ = centre + half;
        }
    }
    if (engine::GameObject* alert = engine().FindWithTag("Zombie Alert"))
        if (const auto* sphere = alert->GetComponent<engine::SphereCollider>()) alertRange_ = sphere->radius();
    if (player_) moveSpeed_ = player_->normalMoveSpeed;

    const Vec2 size = arenaMax_ - arenaMin_;
    columns_ = std::max(1, static_cast<int>(std::ceil(size.x / CELL)));
    rows_ = std::max(1, static_cast<int>(std::ceil(size.y / CELL)));
    open_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
    way_.assign(open_.size(), FAR_AWAY);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            const Vec2 centre = CellCentre(c, r);
            open_[static_cast<std::size_t>(r * columns_ + c)] = WallGap(centre) > ROBOT_RADIUS + 0.1f ? 1 : 0;
        }
}

void AutoplayBot::MapWayTo(const Vec2& goal, float reach) {
    if (open_.empty()) return;
    // The way leads to the nearest open cell within reach of the goal with a clear shot at it; when there is
    // none, to the goal itself.
    bool seeded = false;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r * columns_ + c);
            way_[cell] = FAR_AWAY;
            if (!open_[cell]) continue;
            const Vec2 centre = CellCentre(c, r);
            const float distance = Length(centre - goal);
            if (distance <= reach && distance >= 2.5f && ClearShot(centre, goal)) {
                way_[cell] = 0.0f;
                seeded = true;
            }
        }
    if (!seeded) {
        const int gc = std::clamp(static_cast<int>((goal.x - arenaMin_.x) / CELL), 0, columns_ - 1);
        const int gr = std::clamp(static_cast<int>((goal.y - arenaMin_.y) / CELL), 0, rows_ - 1);
        way_[static_cast<std::size_t>(gr * columns_ + gc)] = 0.0f;
    }
    // Chamfer sweeps, forward and back, until nothing shortens: open arenas settle in a few.
    static constexpr int FORWARD[4][2] = {{-1, 0}, {0, -1}, {-1, -1}, {1, -1}};
    const float diagonal = CELL * 1.41421356f;
    for (int sweep = 0; sweep < 12; ++sweep) {
        bool changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            const int sign = pass == 0 ? 1 : -1;
            for (int i = 0; i < rows_ * columns_; ++i) {
                const int cell = pass == 0 ? i : rows_ * columns_ - 1 - i;
                if (!open_[static_cast<std::size_t>(cell)]) continue;
                const int r = cell / columns_;
                const int c = cell % columns_;
                float best = way_[static_cast<std::size_t>(cell)];
                for (const auto& n : FORWARD) {
                    const int nc = c + sign * n[0];
                    const int nr = r + sign * n[1];
                    if (nc < 0 || nr < 0 || nc >= columns_ || nr >= rows_) continue;
                    const float step = (n[0] != 0 && n[1] != 0) ? diagonal : CELL;
                    best = std::fmin(best, way_[static_cast<std::size_t>(nr * columns_ + nc)] + step);
                }
                if (best < way_[static_cast<std::size_t>(cell)]) {
                    way_[static_cast<std::size_t>(cell)] = best;
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
}

Vec2 AutoplayBot::CellCentre(int column, int row) const {
    return arenaMin_ + Vec2((static_cast<float>(column) + 0.5f) * CELL, (static_cast<float>(row) + 0.5f) * CELL);
}

float AutoplayBot::WayLength(const Vec2& p) const {
    if (open_.empty()) return FAR_AWAY;
    const int c = static_cast<int>(std::floor((p.x - arenaMin_.x) / CELL));
    const int r = static_cast<int>(std::floor((p.y - arenaMin_.y) / CELL));
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return FAR_AWAY;
    return way_[static_cast<std::size_t>(r * columns_ + c)];
}

void AutoplayBot::OnFrameStep() {
    auto* inputModule = engine().GetModule<engine::InputModule>();
    if (!inputModule) return;
    engine::ScriptedInput& input = inputModule->scripted();
    if (!robot_) {
        if (engine::GameObject* object = engine().FindWithTag("Player")) {
            robot_ = &object->transform();
            player_ = object->GetComponent<Player>();
            FindArena();
        }
    }
    if (!level_) {
        if (engine::GameObject* object = engine().FindWithTag(LevelManagerBase::TAG))
            level_ = object->GetComponent<LevelManagerBase>();
    }
    if (!robot_ || !level_) return;

    if (level_->IsGameOver()) {
        input.Clear();
        lastMove_ = Vec3(0.0f);
        overTime_ += engine::Time::deltaTime();
        // Leave as a player closing the game would, so that the quit handlers save the progress.
        if (quitWhenOver && overTime_ >= quitDelay && !engine().quitRequested()) engine().AppQuit();
        return;
    }
    if (level_->IsCountingDown()) return;
    // During the tutorial the pilot plays its steps instead of hunting enemies.
    if (TutorialPilot::DriveTutorial(engine(), *robot_, input)) return;
    Steer(input);
}

const AutoplayBot::Parts& AutoplayBot::PartsOf(const EnemyTracker& tracker) {
    const auto at = std::lower_bound(parts_.begin(), parts_.end(), &tracker,
                                     [](const Parts& p, const EnemyTracker* t) { return p.tracker < t; });
    if (at != parts_.end() && at->tracker == &tracker) return *at;
    const engine::GameObject& object = tracker.gameObject();
    return *parts_.insert(at, Parts{&tracker, object.GetComponent<engine::Rigidbody>(),
                                    object.GetComponent<engine::NavMeshAgent>()});
}

void AutoplayBot::Look() {
    me_ = Flat(robot_->position());
    trackers_.clear();
    enemies_.clear();
    if (engine().componentsVersion() != partsVersion_) {
        parts_.clear();
        partsVersion_ = engine().componentsVersion();
    }
    engine().FindComponents<EnemyTracker>(trackers_);
    for (const EnemyTracker* tracker : trackers_) {
        const engine::GameObject& object = tracker->gameObject();
        const Parts& parts = PartsOf(*tracker);
        // A dying enemy has left physics; it is no target any more.
        const engine::Rigidbody* body = parts.body;
        if (body && !body->detectCollisions()) continue;
        Enemy e;
        e.tracker = tracker;
        e.type = tracker->zombieType;
        e.position = Flat(object.transform().position());
        e.walker = IsWalker(e.type);
        if (const engine::NavMeshAgent* agent = parts.agent) {
            e.speed = agent->speed();
            e.awake = agent->isActiveAndEnabled() && !agent->isStopped();
            if (e.awake) e.velocity = Flat(agent->velocity());
        }
        enemies_.push_back(e);
    }
    missiles_.clear();
    engine().FindComponents<Shootables::Missile>(missiles_);
    for (const Shootables::Missile* missile : missiles_) {
        if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(missile->impactRangeCollider)) {
            blastRadius_ = sphere->radius();
            break;
        }
    }
    bullets_.clear();
    engine().FindComponents<Shootables::Bullet>(bullets_);
}

bool AutoplayBot::ClearShot(const Vec2& from, const Vec2& to) const {
    // The guns sit on the robot's sides: both their lines of fire must pass.
    const Vec2 along = Unit(to - from);
    const Vec2 side = Vec2(-along.y, along.x) * GUN_OFFSET;
    for (const Block& b : blocks_)
        if (SegmentHitsBox(from + side, to + side, b.min, b.max, 0.25f) ||
            SegmentHitsBox(from - side, to - side, b.min, b.max, 0.25f))
            return false;
    return true;
}

float AutoplayBot::WallGap(const Vec2& p) const {
    float gap = 1e9f;
    for (const Block& b : blocks_) gap = std::fmin(gap, BoxGap(p, b.min, b.max));
    // Outside the floor counts as inside a wall.
    gap = std::fmin(gap, std::fmax(0.0f, std::fmin(std::fmin(p.x - arenaMin_.x, arenaMax_.x - p.x),
                                                   std::fmin(p.y - arenaMin_.y, arenaMax_.y - p.y))));
    return gap;
}

float AutoplayBot::Reach(const Enemy& target) const {
    if (target.walker && target.awake) return keepOffDistance + 2.0f;
    return engageDistance;
}

const AutoplayBot::Enemy* AutoplayBot::ChooseTarget() const {
    const Enemy* best = nullptr;
    float bestScore = 1e9f;
    const Enemy* current = nullptr;
    float currentScore = 1e9f;
    for (const Enemy& e : enemies_) {
        const float distance = Length(e.position - me_);
        // In tiers: a walker about to strike; a summoner (it calls up more for as long as it stands); under the
        // press of several walkers, the walkers; the other enemies that stand, in clear sight and in reach;
        // walkers that chase; anything else, nearest first.
        const bool summoner = e.type == ZombieType::CreeperSummoner || e.type == ZombieType::ChaserSummoner;
        auto scoreOf = [&](bool clear) {
            float score = distance;
            if (e.walker && e.awake && distance < touchDistance + 1.8f)
                score -= 100.0f;
            else if (summoner)
                score -= 80.0f;
            else if (e.walker && e.awake && pressure_ >= 2.0f)
                score -= 70.0f;
            else if (!e.walker && clear && distance < STANDING_REACH)
                score += -50.0f + 3.0f * StandingBias(e.type);
            else if (e.walker && e.awake)
                score -= 30.0f;
            if (!clear) score += 8.0f;
            return score;
        };
        // An enemy that could not beat the best so far whether in clear sight or not needs no look along the
        // line (there are hundreds in a big wave), unless it is the current target, whose score decides whether
        // the bot keeps it.
        if (std::fmin(scoreOf(true), scoreOf(false)) >= bestScore && e.tracker != target_) continue;
        const float score = scoreOf(ClearShot(me_, e.position));
        if (score < bestScore) {
            bestScore = score;
            best = &e;
        }
        if (e.tracker == target_) {
            current = &e;
            currentScore = score;
        }
    }
    // Keep the current target unless another is clearly better: switching costs the turn of the guns, and
    // running from one standing enemy to the next wakes every walker between them.
    const float keep = current && !current->walker ? 12.0f : 2.5f;
    if (current && currentScore < bestScore + keep) return current;
    return best;
}

float AutoplayBot::Cost(const Vec2& velocity, float run, float pressure, const Enemy* target) const {
    // Moments ahead, as shares of lookAhead, and their weights. The robot stops where the way ahead meets a
    // wall; the later moments show a walker catching a robot that has run into a corner.
    static constexpr float MOMENTS[5] = {0.1f, 0.2f, 0.35f, 0.6f, 1.0f};
    static constexpr float WEIGHTS[5] = {1.0f, 0.8f, 0.6f, 0.45f, 0.35f};
    const float speed = Length(velocity);
    const float stop = speed > 1e-3f ? run / speed : 0.0f;
    float cost = 0.0f;
    for (int m = 0; m < 5; ++m) {
        const float t = MOMENTS[m] * lookAhead;
        const float w = WEIGHTS[m];
        const bool near = m < 3;
        const Vec2 p = me_ + velocity * std::fmin(t, stop);

        if (near) {
            // The neighbourhood of walls and obstacles leaves no way out.
            cost += w * 12.0f * Square(std::fmax(0.0f, wallRoom - WallGap(p)));
        }

        for (const Enemy& e : enemies_) {
            const Vec2 offset = p - e.position;
            const float distance = Length(offset);
            if (!e.walker) {
                // Standing bodies are solid; shooters and summoners are best not hugged.
                if (!near) continue;
                if (distance < STANDING_BODY + ROBOT_RADIUS + 0.3f)
                    cost += w * 300.0f;
                else if (distance < 3.0f)
                    cost += w * 4.0f * (3.0f - distance);
                continue;
            }
            // A waiting walker stays put until the robot comes within its alert range, and is then reckoned with
            // like any other. Until then it is only not to be walked into: steering round the edge of its range
            // would keep the robot from ever facing a crowd that waits.
            if (!e.awake) {
                if (near && distance < touchDistance + 1.0f) cost += w * 60.0f * (touchDistance + 1.0f - distance);
                continue;
            }
            // An awake walker chases: it closes in on where the robot will be, at its own speed.
            const float closes = std::fmin(e.speed * t, distance);
            const float apart = distance - closes;
            if (near && apart < touchDistance) cost += w * 120.0f * (touchDistance - apart + 0.5f);
            cost += w * 6.0f * Square(std::fmax(0.0f, keepOffDistance - apart));
        }

        if (!near) continue;
        // Out of the blast of every missile that has fixed its target point.
        for (const Shootables::Missile* missile : missiles_) {
            if (!missile->canSeekTarget || missile->hitGround) continue;
            const float distance = Length(p - Flat(missile->currTargetPos));
            const float reach = blastRadius_ + ROBOT_RADIUS + 0.6f;
            if (distance < reach) cost += w * 150.0f * (reach - distance);
        }
    }

    // Out of the way of enemy bolts: the nearest pass between each bolt and the robot on this course.
    for (const Shootables::Bullet* bullet : bullets_) {
        if (bullet->isPlayerShootable || bullet->hitSomething) continue;
        const engine::Transform& t = bullet->transform();
        const Vec2 relative = Flat(t.position()) - me_;
        // A bolt is seen, like a player sees one, only once it is close.
        if (Dot(relative, relative) > boltNoticeDistance * boltNoticeDistance) continue;
        const Vec2 closing = Flat(t.forward()) * bullet->bulletSpeed - velocity;
        const float speed2 = Dot(closing, closing);
        if (speed2 < 1e-4f) continue;
        const float when = -Dot(relative, closing) / speed2;
        if (when <= 0.0f || when > 1.2f) continue;
        const float miss = Length(relative + closing * when);
        if (miss < 1.0f) cost += 40.0f * (1.0f - miss) * (1.3f - when);
    }

    // Toward a place with a clear shot at the target, at the distance that suits it; a walker that chases
    // comes by itself and only needs to be in sight.
    if (target) {
        const Vec2 p = me_ + velocity * std::fmin(0.25f * lookAhead, stop);
        if (target->walker && target->awake) {
            if (!ClearShot(p, target->position)) cost += 3.0f;
        } else {
            // Getting there can wait while walkers press.
            const float keen = 1.2f / (1.0f + pressure);
            cost += keen * std::fmin(WayLength(p), 100.0f);
            cost += 0.2f * std::fabs(Length(target->position - p) - Reach(*target));
            // The grid is coarse: a cell may see the target where a spot in it does not.
            if (!ClearShot(p, target->position)) cost += 3.0f;
        }
    }
    // Open floor gives room to turn. With walkers after it, the robot keeps off the arena's edges, and off its
    // corners twice over: that is where a chase ends.
    const Vec2 p = me_ + velocity * std::fmin(0.45f * lookAhead, stop);
    const float edgeX = std::fmin(p.x - arenaMin_.x, arenaMax_.x - p.x);
    const float edgeY = std::fmin(p.y - arenaMin_.y, arenaMax_.y - p.y);
    const float edgeRoom = 1.0f + pressure * 1.5f;
    cost += (0.5f + pressure * 1.5f) *
            (Square(std::fmax(0.0f, edgeRoom + 2.0f - edgeX)) + Square(std::fmax(0.0f, edgeRoom + 2.0f - edgeY)));
    return cost;
}

void AutoplayBot::Steer(engine::ScriptedInput& input) {
    Look();
    // Walkers that press the robot (awake and near), up to a handful.
    int pressing = 0;
    for (const Enemy& e : enemies_)
        if (e.walker && e.awake && Length(e.position - me_) < 8.0f) ++pressing;
    pressure_ = static_cast<float>(std::min(pressing, 4));
    const Enemy* target = ChooseTarget();
    target_ = target ? target->tracker : nullptr;
    wayAge_ += engine::Time::deltaTime();
    if (target && (target_ != wayTarget_ || wayAge_ > 0.25f)) {
        MapWayTo(target->position, Reach(*target));
        wayTarget_ = target_;
        wayAge_ = 0.0f;
    }

    if (target) {
        // Lead a moving target by the bolts' flight time.
        const float flight = Length(target->position - me_) / BOLT_SPEED;
        const Vec2 aim = Unit(target->position + target->velocity * flight - me_);
        Stick(input, "Look Horizontal", "Look Vertical", aim);
    } else {
        Stick(input, "Look Horizontal", "Look Vertical", Vec2(0.0f));
    }

    // Like a player, the bot settles on a course and keeps it for a moment before it looks again.
    sinceChoice_ += engine::Time::deltaTime();
    if (sinceChoice_ < reactionTime) {
        Stick(input, "Horizontal", "Vertical", Flat(lastMove_));
        return;
    }
    sinceChoice_ = 0.0f;

    // Standing still, or one of a ring of directions at full and at half speed; the last move is favoured a
    // little so the robot does not dither between two equal choices.
    const float pressure = pressure_;
    const Vec2 last = Flat(lastMove_);
    Vec2 bestMove(0.0f);
    float bestCost = Cost(Vec2(0.0f), 0.0f, pressure, target) + 0.5f;
    for (int i = 0; i < DIRECTIONS; ++i) {
        const float angle = 2.0f * PI * static_cast<float>(i) / static_cast<float>(DIRECTIONS);
        const Vec2 dir(std::cos(angle), std::sin(angle));
        // Open floor ahead before the robot's shell would meet a wall or an obstacle.
        float run = 0.0f;
        while (run < OPEN_RUN && WallGap(me_ + dir * (run + 0.25f)) > ROBOT_RADIUS + 0.05f) run += 0.25f;
        for (float throttle : {1.0f, 0.5f}) {
            const Vec2 move = dir * throttle;
            float cost = Cost(move * moveSpeed_, run, pressure, target);
            cost += 0.8f * Length(move - last);
            if (cost < bestCost) {
                bestCost = cost;
                bestMove = move;
            }
        }
    }
    lastMove_ = Vec3(bestMove.x, 0.0f, bestMove.y);
    Stick(input, "Horizontal", "Vertical", bestMove);
}
