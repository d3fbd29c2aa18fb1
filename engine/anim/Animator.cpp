/*
 * Plays one state of a controller at a time and moves between states when parameters and exit
 * times allow. Each Update runs in a fixed order: Advance moves the clock and fires clip events,
 * ApplyTracks poses the bound objects, and TryTransitions may pick the next state through Take and
 * Enter. State changes go through Enter, which bumps generation_ so that an event loop in progress
 * notices that its clip is no longer the current one. Parameter values and track bindings are
 * arrays indexed by the controller's own order, so they must be rebuilt when the controller
 * changes.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// More wraps than this in one update (a tiny looping clip after a long frame) skip their events.
constexpr int MAX_WRAPS_WITH_EVENTS = 32;
// Marks event names among the reported ids so that they do not collide with parameter ids.
constexpr int EVENT_REPORT_SALT = 0x5bd1e995;
const std::string NO_NAME;
} // namespace

// The module clears module_ in its own destructor, so animator and module may be destroyed in
// either order.
Animator::~Animator() {
    if (module_) module_->Remove(*this);
}

// Parameters and the default state are ready at once, so that components created alongside may set them
// before this animator's own creation step; the tracks are bound when the object is complete.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
    ResetParameters();
    Enter(controller_ ? controller_->defaultState() : -1, 0.0f);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    if (controller_) controller_->ReportProblems();
    Rebind();
}

// Only binds: resetting parameters or state here would wipe what other components have set since
// the constructor ran.
void Animator::OnCreate() {
    if (controller_) controller_->ReportProblems();
    Bind();
}

void Animator::OnEnable() {
    if (AnimationModule* m = engine().GetModule<AnimationModule>()) m->Add(*this);
}

void Animator::OnDisable() {
    if (module_) module_->Remove(*this);
    // A pooled object comes back in its default state, as a freshly made one would.
    if (!keepStateOnDisable && controller_) {
        ResetParameters();
        Enter(controller_->defaultState(), 0.0f);
    }
}

// ---------------------------------------------------------------- parameters

void Animator::Report(int id, const char* what) const {
    // An id is reported once per animator, so a bad call repeated every frame gives a single
    // warning. Changing the controller does not clear the list.
    if (std::find(reported_.begin(), reported_.end(), id) != reported_.end()) return;
    reported_.push_back(id);
    LogWarning("Animator on " + gameObject().name() + ": " + what);
}

// Turns a parameter id into the index shared by the controller's parameters() and values_. Two
// types are accepted because Bool and Trigger both live in the b field; callers that want one type
// pass it twice. On -1 setters do nothing and getters return false or 0.
int Animator::Slot(int id, AnimatorParameterType a, AnimatorParameterType b) const {
    if (!controller_) {
        Report(0, "no controller is playing");
        return -1;
    }
    const int i = controller_->FindParameter(id);
    if (i < 0) {
        Report(id, ("no parameter with id " + Format::Int(id)).c_str());
        return -1;
    }
    const AnimatorParameter& p = controller_->parameters()[static_cast<std::size_t>(i)];
    if (p.type != a && p.type != b) {
        Report(id, ("parameter " + p.name + " is of another type").c_str());
        return -1;
    }
    return i;
}

void Animator::SetBool(int id, bool value) {
    const int i = Slot(id, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}

void Animator::SetFloat(int id, float value) {
    const int i = Slot(id, AnimatorParameterType::Float, AnimatorParameterType::Float);
    // NaN would make both Greater and Less false and so block their transitions for good; 0 keeps
    // them working.
    if (i >= 0) values_[static_cast<std::size_t>(i)].f = std::isnan(value) ? 0.0f : value;
}

void Animator::SetInteger(int id, int value) {
    const int i = Slot(id, AnimatorParameterType::Int, AnimatorParameterType::Int);
    if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}

// The trigger stays set until Take uses it, ResetTrigger clears it or the parameters are reset, so
// it may wait several frames for its transition.
void Animator::SetTrigger(int id) {
    const int i = Slot(id, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(int id) {
    const int i = Slot(id, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}

bool Animator::GetBool(int id) const {
    const int i = Slot(id, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

float Animator::GetFloat(int id) const {
    const int i = Slot(id, AnimatorParameterType::Float, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

int Animator::GetInteger(int id) const {
    const int i = Slot(id, AnimatorParameterType::Int, AnimatorParameterType::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::ResetParameters() {
    if (!controller_) {
        values_.clear();
        return;
    }
    const auto& params = controller_->parameters();
    values_.assign(params.size(), Value{});
    for (std::size_t i = 0; i < params.size(); ++i) {
        // All three fields are filled whatever the type, so no type check is needed: a default of
        // 2.7 gives f 2.7, i 2 and b true.
        values_[i].f = params[i].defaultValue;
        values_[i].i = static_cast<int>(params[i].defaultValue);
        values_[i].b = params[i].defaultValue != 0.0f;
    }
}

// ---------------------------------------------------------------- playback control

void Animator::SetSpeed(float speed) { speed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }

// Playing the current state again restarts it. The salt affects only the reported id, so an
// unknown state does not hide a later warning about a parameter with the same id.
void Animator::Play(int stateHash, float normalizedTime) {
    const int i = controller_ ? controller_->FindState(stateHash) : -1;
    if (i < 0) {
        Report(stateHash ^ EVENT_REPORT_SALT, ("no state with id " + Format::Int(stateHash)).c_str());
        return;
    }
    Enter(i, std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f);
}

void Animator::Rebind() {
    Bind();
    ResetParameters();
    Enter(controller_ ? controller_->defaultState() : -1, 0.0f);
}

// Tracks of all states share one flat table, where a state's own begin at firstTrack: with
// firstTrack 3, its second track is entry 4. Entries hold instance ids instead of pointers, so
// ApplyTracks can notice a destroyed target; 0 marks a path that was not found. Children added
// later are found only after a Rebind.
void Animator::Bind() {
    bindings_.assign(controller_ ? static_cast<std::size_t>(controller_->trackCount()) : 0u, 0u);
    if (controller_) {
        for (const AnimatorState& s : controller_->states()) {
            for (std::size_t j = 0; j < s.clip.tracks.size(); ++j) {
                const std::string& path = s.clip.tracks[j].path;
                Transform* t = path.empty() ? &transform() : transform().Find(path);
                bindings_[static_cast<std::size_t>(s.firstTrack) + j] = t ? t->gameObject().instanceId() : 0u;
            }
        }
    }
}

// A state of -1 means that nothing plays. A start of 0.5 in a 2 second clip sets the time to 1
// second, and earlier events are not made up for. A clip without length starts at 1, already
// finished, so exit times up to 1 pass at once.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    loops_ = 0;
    time_ = 0.0f;
    normalized_ = 0.0f;
    if (state_ >= 0) {
        const float length = controller_->states()[static_cast<std::size_t>(state_)].clip.length;
        time_ = length > 0.0f ? normalizedTime * length : 0.0f;
        normalized_ = length > 0.0f ? normalizedTime : 1.0f;
    }
    entryPending_ = true;
    ++stateChanges_;
    ++generation_;
}

// ---------------------------------------------------------------- state queries

const std::string& Animator::currentStateName() const {
    return state_ >= 0 ? controller_->states()[static_cast<std::size_t>(state_)].name : NO_NAME;
}

int Animator::currentStateHash() const {
    return state_ >= 0 ? controller_->states()[static_cast<std::size_t>(state_)].nameHash : 0;
}

float Animator::normalizedTime() const { return state_ >= 0 ? normalized_ : 0.0f; }

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (state_ < 0) return info;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
    info.nameHash = s.nameHash;
    info.normalizedTime = normalized_;
    info.clipTime = time_;
    info.length = s.clip.length;
    info.loop = s.clip.isLooping;
    return info;
}

// ---------------------------------------------------------------- the update

void Animator::Update(float dt) {
    if (!controller_ || state_ < 0 || !(dt > 0.0f)) return;
    const AnimatorState& state = controller_->states()[static_cast<std::size_t>(state_)];
    const float previous = normalized_;
    if (!Advance(state, dt * speed_ * state.speed)) return; // an event handler changed the state or disabled us
    ApplyTracks();
    // At most one transition is taken per update, and after posing, so the new state's first pose
    // appears in the next update.
    TryTransitions(previous, normalized_);
}

bool Animator::Advance(const AnimatorState& state, float seconds) {
    const AnimationClip& clip = state.clip;
    const float length = clip.length;
    const bool entering = entryPending_;
    // Cleared before any event fires, because a handler that enters another state sets it again
    // for that state.
    entryPending_ = false;
    if (!(length > 0.0f)) {
        // A clip without length is over at once; its events fire once, when it starts.
        normalized_ = 1.0f;
        return !entering || Fire(clip, 0.0f, 0.0f, true);
    }
    // At speed 0 the clock stands still, but the caller goes on to pose the tracks and test
    // transitions.
    if (!(seconds > 0.0f)) return true;
    if (!clip.isLooping) {
        const float from = time_;
        // This keeps growing after the end while time_ stops at length, so an exit time of 1.5
        // waits half a clip longer.
        normalized_ += seconds / length;
        if (from >= length) return true; // holding the last moment
        const float to = from + seconds;
        // Stored before Fire so that a handler calling Play keeps the time it set. From 0.9 in a 1
        // second clip, a step of 0.3 is cut to 1.0 and the end is included, so an event at exactly
        // 1.0 still fires.
        time_ = std::min(to, length);
        return Fire(clip, from, time_, to >= length);
    }
    float t = time_;
    float left = seconds;
    int wraps = 0;
    // Each round plays up to the clip's end or to the end of the step. With length 1, time 0.8 and
    // a step of 0.5, events from 0.8 through 1.0 fire, then those from 0 up to 0.3, and the
    // normalized time becomes 1.3. Landing exactly on the end wraps to 0, and events at 0 wait for
    // the next update.
    while (left > 0.0f) {
        const float end = t + left;
        if (end < length) {
            if (!Fire(clip, t, end, false)) return false;
            t = end;
            break;
        }
        if (!Fire(clip, t, length, true)) return false;
        left -= length - t;
        t = 0.0f;
        ++loops_;
        // Whole passes are counted without playing them: 5.5 lengths left adds 5 loops, and the
        // remaining half still fires its events.
        if (++wraps >= MAX_WRAPS_WITH_EVENTS && left > length) {
            const float skipped = std::floor(left / length);
            loops_ += static_cast<int>(skipped);
            left -= skipped * length;
        }
    }
    time_ = t;
    normalized_ = static_cast<float>(loops_) + time_ / length;
    return true;
}

// The start is included and the end normally is not, so an event on the border of two updates
// fires once, in the later one. Events fire in list order, with no sorting by time here. False
// tells the callers to leave time and state as the handler set them.
bool Animator::Fire(const AnimationClip& clip, float from, float to, bool includeEnd) {
    if (clip.events.empty()) return true;
    // The counter also catches a handler that restarts the same state, which comparing state_
    // would miss. The enabled check is still needed, as disabling with keepStateOnDisable leaves
    // the counter unchanged.
    const unsigned generation = generation_;
    for (const AnimationEvent& e : clip.events) {
        const bool inside = e.time >= from && (e.time < to || (includeEnd && e.time <= to));
        if (!inside) continue;
        if (!gameObject().SendNamedEvent(e.functionName))
            Report(NameHash(e.functionName) ^ EVENT_REPORT_SALT,
                   ("event " + e.functionName + " of clip " + clip.name + " has no receiver").c_str());
        // A handler may have disabled this animator or moved it to another state: stop playing the old one.
        if (generation != generation_ || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::ApplyTracks() {
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
    // Until Bind has run the table is too short to index, so nothing is posed.
    if (s.clip.tracks.empty() || bindings_.size() < static_cast<std::size_t>(controller_->trackCount())) return;
    Engine& world = engine();
    const bool posingLooks = !module_ || module_->posingLooks();
    for (std::size_t j = 0; j < s.clip.tracks.size(); ++j) {
        if (!posingLooks && s.clip.tracks[j].looksOnly) continue;
        const std::uint64_t id = bindings_[static_cast<std::size_t>(s.firstTrack) + j];
        GameObject* target = id ? world.FindById(id) : nullptr;
        if (!target || target->isDestroyed()) continue;
        const TransformTrack& track = s.clip.tracks[j];
        const Vec3 v = track.Sample(time_);
        Transform& t = target->transform();
        switch (track.property) {
        case TransformProperty::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case TransformProperty::LocalEulerAngles:
            t.SetLocalEulerAngles(v);
            break;
        case TransformProperty::LocalScale:
            t.SetLocalScale(v);
            break;
        }
    }
}

bool Animator::Passes(const AnimatorTransition& t, float previousNormalized, float currentNormalized) const {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->FindParameter(c.parameter);
        if (i < 0) return false;
        const Value& v = values_[static_cast<std::size_t>(i)];
        const AnimatorParameterType type = controller_->parameters()[static_cast<std::size_t>(i)].type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The threshold is a float, so it is rounded to the nearest whole number: 2.9999
            // compares as 3.
            ok = v.i == static_cast<int>(std::lround(c.threshold));
            break;
        case AnimatorConditionMode::NotEqual:
            ok = v.i != static_cast<int>(std::lround(c.threshold));
            break;
        }
        if (!ok) return false;
    }
    if (!t.hasExitTime) return true;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
    const float e = t.exitTime;
    // The exit point recurs in each loop. With exit time 0.75, going from 1.7 to 1.8 lifts the
    // floor from 0 to 1 and passes; from 1.8 to 1.9 both floors are 1, so conditions met that late
    // wait for the next loop. Other cases use a plain threshold that stays open once reached.
    if (s.clip.isLooping && e < 1.0f && s.clip.length > 0.0f)
        return std::floor(currentNormalized - e) > std::floor(previousNormalized - e); // passed k + e this update
    return currentNormalized >= e;
}

// Any-state transitions come before the state's own, and within a list the first that passes wins,
// so list order is priority. Skipping the current state keeps a condition that stays true from
// restarting it on each update.
bool Animator::TryTransitions(float previousNormalized, float currentNormalized) {
    for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
        if (t.destination == state_ && !t.canTransitionToSelf) continue;
        if (Passes(t, previousNormalized, currentNormalized)) {
            Take(t);
            return true;
        }
    }
    for (const AnimatorTransition& t : controller_->states()[static_cast<std::size_t>(state_)].transitions) {
        if (Passes(t, previousNormalized, currentNormalized)) {
            Take(t);
            return true;
        }
    }
    return false;
}

// Triggers are used up only when a transition is taken, so one still waiting for its exit time is
// not lost. Triggers this transition does not test stay set, and so do Bools.
void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->FindParameter(c.parameter);
        if (i >= 0 && controller_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(i)].b = false;
    }
    Enter(t.destination, std::clamp(t.offset, 0.0f, 1.0f));
}

} // namespace engine
