/*
 * Keeps a world of objects and components and drives it one frame at a time. Step moves the clocks
 * on, then runs input, tasks, physics steps, first frames, frame steps, routines, late steps and
 * rendering, and leaves removal and scene switches to EndOfFrame. Components reach the step lists
 * through RefreshLive, which is where enabled state, activity and creation meet. Destruction has
 * two stages: DestroyNow runs the hooks and marks things dead, while the memory stays until the
 * sweep in EndOfFrame, so that raw pointers held by a walk in progress remain valid.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>

#include "engine/core/BlockPool.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

// The world that the free functions act on. The constructor and every Step set it, and the
// destructor puts back the world that was current at construction.
Engine* g_current = nullptr;

} // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    previous_ = g_current;
    // A fresh world starts from clean statics (events, manager instances) unless it is nested in another.
    if (!previous_) StaticReset::ResetAll();
    g_current = this;
    // Step divides by this value and subtracts it in a loop, so zero or a negative setting falls
    // back to 0.02.
    fixedDeltaTime_ = config_.fixedDeltaTime > 0.0f ? config_.fixedDeltaTime : 0.02f;
    dataDir_ = config_.dataDir.empty() ? Paths::DefaultDataDir() : config_.dataDir;
    configDir_ = config_.configDir.empty() ? Paths::DefaultConfigDir() : config_.configDir;
    // With an error code the folder calls report failure instead of throwing, so a world still
    // comes up when the folder cannot be made.
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) LogError("Cannot create the data folder " + dataDir_.string() + ": " + ec.message());
    if (!config_.memorySettings) {
        std::filesystem::create_directories(configDir_, ec);
        settings_ = SettingsStore(configDir_ / "settings.json");
    }
    // Sized for peak play so that the frame loop does not grow them.
    objects_.reserve(4096);
    components_.reserve(8192);
    for (auto& list : stepLists_) list.reserve(4096);
    typeLists_.reserve(64);
    firstFrames_.reserve(1024);
    routines_.reserve(1024);
    destroyQueue_.reserve(256);
    // Routine frames of every common size, so that starting routines in play finds its blocks.
    BlockPool::ReserveRange(64, 1024, 64);
}

// The order matters: OnDisable and OnDestroy hooks may still change settings, so the save comes
// after the objects are gone. Statics are reset only when the outermost world ends, because an
// enclosing world still uses them.
Engine::~Engine() {
    DestroyAllObjects();
    for (auto& slot : routines_)
        if (slot.handle) slot.handle.destroy();
    routines_.clear();
    if (settings_.dirty()) settings_.Save();
    g_current = previous_;
    if (!previous_) StaticReset::ResetAll();
}

Engine& Engine::Current() {
    // The result is a reference, so there is nothing to return without a world. Callers that can
    // do without one use CurrentOrNull.
    if (!g_current) {
        LogError("No engine world exists");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++);
    GameObject& obj = *owned;
    objects_.push_back(std::move(owned));
    Register(obj);
    // Inside a build the object is held back: RefreshLive keeps its components from going live
    // until EndBuild clears the flag, so no hook sees a half-built hierarchy.
    if (buildDepth_ > 0) {
        obj.pendingCreate_ = true;
        pendingBuild_.push_back(&obj);
    }
    if (parent) obj.transform_.SetParent(parent, false);
    return obj;
}

// Untagged objects are left out of the tag index, so a search for "Untagged" finds nothing.
void Engine::Register(GameObject& object) {
    byId_[object.id_] = &object;
    if (object.tag_ != "Untagged") byTag_[object.tag_].push_back(&object);
}

// Expects tag_ to hold the new tag already, with the old one passed in. The object goes to the end
// of its new tag's list, which is the order the tag searches follow.
void Engine::IndexTag(GameObject& object, const std::string& oldTag) {
    if (oldTag != "Untagged") {
        auto it = byTag_.find(oldTag);
        if (it != byTag_.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), &object), v.end());
        }
    }
    if (object.tag_ != "Untagged") byTag_[object.tag_].push_back(&object);
}

// Sequence numbers only grow, so components_ is in creation order and the step lists can be
// searched by number. The version change makes Matches rebuild its type lists at their next use.
void Engine::RegisterComponent(Component& c) {
    c.sequence_ = nextComponentSequence_++;
    components_.push_back(&c);
    ++componentsVersion_;
}

std::size_t Engine::NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

void Engine::BeginBuild() { ++buildDepth_; }

// Builds nest, and only the outermost end runs the create steps: with a depth of 2 the first call
// just lowers it to 1. The list is swapped out first so that builds started from OnCreate collect
// into an empty one. All flags are cleared before the first OnCreate, so a hook that reaches
// another object of the build does not find it still held back.
void Engine::EndBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    built.swap(pendingBuild_);
    for (GameObject* o : built) o->pendingCreate_ = false;
    for (GameObject* o : built) CreateSteps(*o);
}

// OnCreate also runs on inactive objects; only going live depends on activity. The size is read
// again on each pass because OnCreate may add components to the same object, and created_ is set
// before the call so that a nested pass does not run the hook twice.
void Engine::CreateSteps(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.created_) continue;
        c.created_ = true;
        Guarded([&] { c.OnCreate(); });
        RefreshLive(c);
    }
}

GameObject& Engine::Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
    BeginBuild();
    GameObject* root = nullptr;
    try {
        root = &CreateObject(t.name, parent);
        // Activity is settled before the template adds its parts, so they join an object that
        // already has its final state.
        root->activeSelf_ = t.active;
        root->UpdateActiveInHierarchy();
        root->transform_.SetPosition(position);
        root->transform_.SetRotation(rotation);
        if (t.build) t.build(*root);
    } catch (...) {
        // Keeps the depth balanced. Without this buildDepth_ would stay above zero and later
        // objects would never get their create steps. What was built before the exception stays in
        // the world.
        EndBuild();
        throw;
    }
    EndBuild();
    return *root;
}

GameObject& Engine::Instantiate(const Template& t, Transform* parent) {
    const Vec3 pos = parent ? parent->position() : Vec3(0.0f);
    const Quat rot = parent ? parent->rotation() : Quat(1, 0, 0, 0);
    return Instantiate(t, pos, rot, parent);
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    // Mark the whole subtree so that isDestroyed answers at once for every part of it.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (Transform* c : o->transform_.children_) stack.push_back(c->owner_);
    }
    // Only the top object is queued, since DestroyNow walks the subtree again. A later Destroy on
    // a marked child returns at once.
    destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Engine::DestroyAllObjects() {
    // Tear down as a scene unload would: disable, then destroy every object, so components unsubscribe.
    std::vector<GameObject*> roots;
    // Roots are collected before any hook runs, because hooks may create objects and so move
    // objects_. Survivors of scene loads are included here, unlike in SwitchScene.
    for (auto& o : objects_)
        if (!o->transform_.parent() && !o->freed_) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyNow(*r);
    // These lists hold plain pointers into the objects, so they are emptied before objects_ frees
    // the memory.
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    components_.clear();
    ++componentsVersion_;
    for (auto& list : stepLists_) list.clear();
    ++stepListChanges_;
    firstFrames_.clear();
    objects_.clear();
    componentsRemoved_ = false;
}

// The flag goes on the root because SwitchScene tests roots alone; a child cannot survive apart
// from its hierarchy.
void Engine::DontDestroyOnLoad(GameObject& object) { object.transform_.root().owner_->dontDestroyOnLoad_ = true; }

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) out.push_back(o);
}

// Walks all objects in creation order and compares names, so the cost grows with the world; tags
// and ids have an index.
GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

// DestroyNow removes the id at once, so a destroyed object is no longer found even while its
// memory waits for the sweep.
GameObject* Engine::FindById(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// Brings live_ in line with the conditions it depends on and calls a hook only when the answer
// changes, so it can be called again without harm. SetLive comes before the hook, so a nested call
// from OnEnable or OnDisable sees the new state.
void Engine::RefreshLive(Component& c) {
    GameObject& o = *c.owner_;
    const bool live = c.created_ && c.enabled_ && !c.destroyed_ && !o.pendingCreate_ && o.activeInHierarchy_;
    if (live && !c.live_) {
        SetLive(c, true);
        // The queued flag keeps a component that is switched off and on again before its first
        // frame from entering the list twice.
        if (!c.started_ && !c.firstFrameQueued_) {
            c.firstFrameQueued_ = true;
            firstFrames_.push_back(&c);
        }
        Guarded([&] { c.OnEnable(); });
    } else if (!live && c.live_) {
        SetLive(c, false);
        Guarded([&] { c.OnDisable(); });
    }
    // Deactivating the object ends its routines; disabling just the component leaves them running.
    if (!o.activeInHierarchy_ && c.routineCount_ > 0) StopAllRoutines(c);
}

bool Engine::Skips(const Component& c, Moment m) {
    switch (m) {
    case Moment::Physics:
        return c.skipsPhysicsStep_;
    case Moment::Frame:
        return c.skipsFrameStep_;
    case Moment::Late:
        return c.skipsLateStep_;
    }
    return true;
}

void Engine::SetLive(Component& c, bool live) {
    c.live_ = live;
    for (Moment m : {Moment::Physics, Moment::Frame, Moment::Late}) {
        if (Skips(c, m)) continue;
        if (live)
            List(m, c);
        else
            Unlist(m, c);
    }
}

// Inserts by sequence number to keep creation order: with 2, 5 and 9 listed, 7 goes in before 9. A
// component already present changes nothing, not even the change counter, so a running walk need
// not search for its place.
void Engine::List(Moment m, Component& c) {
    auto& list = stepLists_[static_cast<int>(m)];
    const auto at = std::lower_bound(list.begin(), list.end(), c.sequence_,
                                     [](const Component* a, std::uint64_t s) { return a->sequence_ < s; });
    if (at != list.end() && *at == &c) return;
    list.insert(at, &c);
    ++stepListChanges_;
}

void Engine::Unlist(Moment m, Component& c) {
    auto& list = stepLists_[static_cast<int>(m)];
    const auto at = std::lower_bound(list.begin(), list.end(), c.sequence_,
                                     [](const Component* a, std::uint64_t s) { return a->sequence_ < s; });
    if (at == list.end() || *at != &c) return;
    list.erase(at);
    ++stepListChanges_;
}

// Runs step on every component of the moment's list that is live when the walk reaches its place in creation
// order, as a walk over every component would: one that becomes live ahead of the walk is reached in this walk, one
// made during it waits for the next. A step may change the list (enabling, disabling, creating); the walk then finds
// its place again by creation order.
template <class F> void Engine::RunMoment(Moment m, F&& step) {
    auto& list = stepLists_[static_cast<int>(m)];
    // Components made during the walk get numbers from this one up, which is where the walk stops.
    const std::uint64_t end = nextComponentSequence_;
    std::size_t i = 0;
    while (i < list.size()) {
        Component* c = list[i];
        const std::uint64_t sequence = c->sequence_;
        if (sequence >= end) break;
        const std::uint64_t changes = stepListChanges_;
        if (c->live_ && !Skips(*c, m)) Guard([&] { step(*c); });
        // The base step notes that the component has none: it leaves the list for good.
        if (Skips(*c, m)) Unlist(m, *c);
        if (changes == stepListChanges_) {
            ++i;
        } else {
            // Continue after the number just handled, whatever moved. With 2, 5 and 9 listed, if
            // the step of 5 brings in 7, the search lands on 7. If it brings in 3 instead, the
            // search lands on 9 and 3 waits for the next walk.
            i = static_cast<std::size_t>(
                std::upper_bound(list.begin(), list.end(), sequence,
                                 [](std::uint64_t s, const Component* a) { return s < a->sequence_; }) -
                list.begin());
        }
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    // Release hands the coroutine frame over, so from here each path must store the handle in a
    // slot or destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.owner_->activeInHierarchy_ || owner.destroyed_) {
        h.destroy();
        LogError("Coroutine couldn't be started because the game object '" + owner.owner_->name_ + "' is inactive!");
        return {};
    }
    const std::uint64_t id = nextRoutineId_++;
    routines_.push_back(RoutineSlot{h, &owner, id, false, false});
    ++owner.routineCount_;
    // The routine runs up to its first wait inside this call. It may be finished on return, in
    // which case the handle no longer matches a slot and stopping it does nothing.
    ResumeRoutine(routines_.size() - 1);
    return RoutineHandle{id};
}

void Engine::ResumeRoutine(std::size_t index) {
    Routine::Handle h = routines_[index].handle;
    // While this is set, stop requests only mark the slot, because a coroutine frame must not be
    // destroyed while it is executing. The mark is honoured below once the routine has suspended.
    routines_[index].running = true;
    h.resume();
    // The vector may have grown while the routine ran (it can start others), so look the slot up again.
    RoutineSlot& slot = routines_[index];
    slot.running = false;
    if (h.done() || slot.cancelled) FinishRoutineAt(index);
}

// Frees the frame but leaves an empty slot behind, so that indices held by callers and by
// RunRoutines stay correct. RunRoutines drops the empty slots after its walk.
void Engine::FinishRoutineAt(std::size_t index) {
    RoutineSlot& slot = routines_[index];
    if (!slot.handle) return;
    // An exception that ended the routine is kept in its promise; it is rethrown here only to get
    // at its message, and goes no further than the log.
    if (slot.handle.done() && slot.handle.promise().error) {
        try {
            std::rethrow_exception(slot.handle.promise().error);
        } catch (const std::exception& e) {
            LogError(e.what());
        } catch (...) {
            LogError("Unknown exception in a routine");
        }
    }
    slot.handle.destroy();
    slot.handle = nullptr;
    if (slot.owner) --slot.owner->routineCount_;
    slot.owner = nullptr;
}

void Engine::StopRoutine(Component& owner, RoutineHandle handle) {
    if (!handle) return;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        // The owner must match too, so a component cannot stop another's routine with its handle.
        if (s.id != handle.id || s.owner != &owner || !s.handle) continue;
        if (s.running)
            s.cancelled = true;
        else
            FinishRoutineAt(i);
        return;
    }
}

void Engine::StopAllRoutines(Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineSlot& s = routines_[i];
        if (s.owner != &owner || !s.handle) continue;
        if (s.running)
            s.cancelled = true;
        else
            FinishRoutineAt(i);
    }
}

void Engine::RunRoutines() {
    // The count is fixed up front: a routine started during the walk has already run its first
    // part and is next considered in the following frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const RoutineSlot& s = routines_[i];
        if (!s.handle || s.running) continue;
        const auto& p = s.handle.promise();
        bool ready = false;
        switch (p.waitKind) {
        case Routine::WaitKind::None: ready = true; break;
        case Routine::WaitKind::Frames: ready = frameCount_ >= p.resumeFrame; break;
        // Game time stands still while the time scale is 0, so these waits pause with the game,
        // while real-time waits run on.
        case Routine::WaitKind::GameTime: ready = time_ >= p.resumeTime; break;
        case Routine::WaitKind::RealTime: ready = realTime_ >= p.resumeTime; break;
        }
        if (ready) ResumeRoutine(i);
    }
    // Drop finished slots; no routine is running here, so indices are free to move.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return !s.handle; }),
                    routines_.end());
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(int buildIndex) {
    if (!scenes_.Has(buildIndex)) {
        LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    // Only notes the request for EndOfFrame. The last valid call in a frame wins, and an unknown
    // index leaves an earlier request in place.
    pendingScene_ = buildIndex;
}

bool Engine::loadingScene() const { return asyncOp_ && !asyncOp_->done_; }

// Each call replaces the operation, which ends the life of the one returned before. For an unknown
// index the operation comes back already done, so a caller waiting on it is not left hanging.
AsyncOperation& Engine::LoadSceneAsync(int buildIndex) {
    asyncOp_ = std::make_unique<AsyncOperation>();
    asyncOp_->buildIndex_ = buildIndex;
    if (!scenes_.Has(buildIndex)) {
        LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        asyncOp_->done_ = true;
    }
    return *asyncOp_;
}

void Engine::SwitchScene(int buildIndex) {
    const SceneRegistry::Builder* builder = scenes_.Find(buildIndex);
    if (!builder) return;
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform_.parent() && !o->dontDestroyOnLoad_) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyNow(*r);
    // Set before the builder runs, so the builder and the create steps already see the new scene
    // as the active one.
    activeScene_ = buildIndex;
    ++sceneLoads_;
    // The whole scene is one build, so OnCreate runs only after every object is in place. If the
    // builder fails with a standard exception, what it made so far is kept and still gets its
    // create steps.
    BeginBuild();
    try {
        (*builder)(*this);
    } catch (const std::exception& e) {
        LogError(std::string("Scene build failed: ") + e.what());
    }
    EndBuild();
}

// ---------------------------------------------------------------- destruction

void Engine::DestroyNow(GameObject& object) {
    if (object.destroyed()) return;
    // Disable the subtree (parents first), then destroy it.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        // Children are pushed in reverse so that they come off the stack in their own order: for
        // children A and B the result is the object, A, all below A, then B.
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
            stack.push_back((*it)->owner_);
    }
    for (GameObject* o : order) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_) {
            // Set before OnDisable, so that nothing the hook does can make the component live
            // again through RefreshLive.
            c->destroyed_ = true;
            ++componentsVersion_;
            if (c->live_) {
                SetLive(*c, false);
                Guarded([&] { c->OnDisable(); });
            }
            if (c->routineCount_ > 0) StopAllRoutines(*c);
        }
    }
    // A second pass, so that by the first OnDestroy the whole subtree is disabled and off the step
    // lists. Components that never had OnCreate get no OnDestroy.
    for (GameObject* o : order) {
        for (auto& c : o->components_)
            if (c->created_) Guarded([&] { c->OnDestroy(); });
        for (EngineModule* m : modules_) Guarded([&] { m->ObjectDestroyed(*this, *o); });
    }
    // Only the top object is cut from its parent; links inside the subtree stay, as all of it goes
    // together.
    if (Transform* p = object.transform_.parent()) {
        auto& s = p->children_;
        s.erase(std::remove(s.begin(), s.end(), &object.transform_), s.end());
        object.transform_.parent_ = nullptr;
    }
    for (GameObject* o : order) {
        byId_.erase(o->id_);
        if (o->tag_ != "Untagged") {
            auto it = byTag_.find(o->tag_);
            if (it != byTag_.end()) {
                auto& v = it->second;
                v.erase(std::remove(v.begin(), v.end(), o), v.end());
            }
        }
        o->freed_ = true;
    }
    componentsRemoved_ = true;
}

// Runs in a fixed order: single components, objects, scene switches, then the sweep that frees
// memory. The sweep is last so that the queues above it still point at valid objects.
void Engine::EndOfFrame() {
    // Components destroyed on their own.
    if (!componentDestroyQueue_.empty()) {
        std::vector<Component*> queue;
        // Components queued by the hooks below land in the emptied queue and wait for the next
        // frame. The object queue further down is instead drained until it stays empty.
        queue.swap(componentDestroyQueue_);
        for (Component* c : queue) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            ++componentsVersion_;
            if (c->live_) {
                SetLive(*c, false);
                Guarded([&] { c->OnDisable(); });
            }
            if (c->routineCount_ > 0) StopAllRoutines(*c);
            if (c->created_) Guarded([&] { c->OnDestroy(); });
        }
        componentsRemoved_ = true;
    }
    // Objects; a parent may already have taken a queued child with it.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* o : queue)
            if (byId_.count(o->id_) && !o->freed_) DestroyNow(*o);
    }
    // Background load: prepare over a few frames, then wait for permission.
    if (asyncOp_ && !asyncOp_->done_) {
        // Progress starting at 0 goes to 0.3, 0.6 and 0.9 in three frames, and the switch can
        // happen in the fourth at the earliest. It stays at 0.9 for as long as activation is not
        // allowed.
        if (asyncOp_->progress_ < 0.9f) {
            asyncOp_->progress_ = std::min(0.9f, asyncOp_->progress_ + 0.3f);
        } else if (asyncOp_->allowSceneActivation) {
            const int index = asyncOp_->buildIndex_;
            SwitchScene(index);
            asyncOp_->progress_ = 1.0f;
            asyncOp_->done_ = true;
            // Drops a plain load requested in the meantime, so that one frame does not switch
            // scenes twice.
            pendingScene_ = -1;
        }
    }
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        // Cleared before the switch, so a LoadScene call from the new scene's hooks is kept for
        // the end of the next frame.
        pendingScene_ = -1;
        SwitchScene(index);
    }
    if (componentsRemoved_) {
        componentsRemoved_ = false;
        auto dead = [](Component* c) { return c->destroyed_; };
        // The plain pointer lists are cleaned first, because the test reads the component and the
        // owning pointers further down free it. The step lists need no pass here, as SetLive has
        // already taken dead components off them.
        components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
        ++componentsVersion_;
        firstFrames_.erase(std::remove_if(firstFrames_.begin(), firstFrames_.end(), dead), firstFrames_.end());
        for (auto& o : objects_) {
            if (o->freed_) continue;
            auto& cs = o->components_;
            cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
                     cs.end());
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const std::unique_ptr<GameObject>& o) { return o->freed_; }),
                       objects_.end());
    }
}

// ---------------------------------------------------------------- frame loop

template <class F>
void Engine::Guard(F&& f) {
    Guarded(std::forward<F>(f));
}

void Engine::Step(float realSeconds) {
    g_current = this;
    ++frameCount_;
    // A frame time that is not finite counts as 0, and a long stall is cut: 2 seconds becomes a
    // third of a second with the default limit. The time scale is applied after the cut, so game
    // time may advance by more than the limit.
    float real = std::isfinite(realSeconds) ? std::clamp(realSeconds, 0.0f, config_.maximumDeltaTime) : 0.0f;
    unscaledDeltaTime_ = real;
    deltaTime_ = real * timeScale_;
    realTime_ += real;
    time_ += deltaTime_;

    for (EngineModule* m : modules_) Guard([&] { m->PollInput(*this); });
    tasks_.RunAll();

    // Fixed physics steps of game time; none while the time scale is 0.
    physicsAccumulator_ += deltaTime_;
    int steps = 0;
    // With the defaults, a third of a second over 0.02 rounds up to 17, plus one for what is left
    // from earlier frames, so 18.
    const int maxSteps = static_cast<int>(std::ceil(config_.maximumDeltaTime / fixedDeltaTime_)) + 1;
    // The small tolerance keeps float rounding from putting off a step that is due. At 60 frames
    // per second and 0.02 a step, the first frame has no step and the next five have one each,
    // which makes five steps in 0.1 seconds.
    while (physicsAccumulator_ >= fixedDeltaTime_ * 0.9999f && steps < maxSteps) {
        physicsAccumulator_ -= fixedDeltaTime_;
        ++steps;
        fixedTime_ += fixedDeltaTime_;
        // Makes deltaTime() answer with the fixed step for the hooks below.
        inFixedStep_ = true;
        RunMoment(Moment::Physics, [](Component& c) { c.OnPhysicsStep(); });
        for (EngineModule* m : modules_) Guard([&] { m->PhysicsStep(*this, fixedDeltaTime_); });
        inFixedStep_ = false;
    }
    // At the step limit the backlog is dropped rather than carried over. At a time scale of 5 a
    // frame of a third of a second asks for about 83 steps; 18 run and the rest is lost, so
    // physics cannot fall ever further behind.
    if (steps == maxSteps) physicsAccumulator_ = 0.0f;

    // First frames of components that became live since the last frame.
    if (!firstFrames_.empty()) {
        // Components queued from inside OnFirstFrame wait for the next frame. Since physics ran
        // above, a component can get OnPhysicsStep before its OnFirstFrame.
        const std::size_t n = firstFrames_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = firstFrames_[i];
            if (c->live_ && !c->started_) {
                c->started_ = true;
                Guard([&] { c->OnFirstFrame(); });
            }
        }
        // A component that was no longer live at its turn has its flag cleared, so RefreshLive can
        // queue it again later. Started ones keep theirs.
        for (std::size_t i = 0; i < n; ++i) firstFrames_[i]->firstFrameQueued_ = firstFrames_[i]->started_;
        firstFrames_.erase(firstFrames_.begin(), firstFrames_.begin() + static_cast<std::ptrdiff_t>(n));
    }

    RunMoment(Moment::Frame, [](Component& c) { c.OnFrameStep(); });
    RunRoutines();
    for (EngineModule* m : modules_) Guard([&] { m->AfterRoutines(*this, deltaTime_); });
    RunMoment(Moment::Late, [](Component& c) { c.OnLateStep(); });
    for (EngineModule* m : modules_) Guard([&] { m->Render(*this); });
    for (EngineModule* m : modules_) Guard([&] { m->EndOfFrame(*this); });
    EndOfFrame();
    if (settings_.writeDue()) settings_.Save();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(config_.fixedFrameTime);
}

void Engine::RunSeconds(float seconds) {
    const double end = time_ + static_cast<double>(seconds);
    do {
        // Game time does not move at a time scale of 0, so the loop condition also ends the run
        // then instead of spinning forever. At 1/60 of a second per frame and normal scale, 0.05
        // seconds takes three frames.
        Step(config_.fixedFrameTime);
    } while (time_ + 1e-9 < end && !quitRequested_ && timeScale_ > 0.0f);
}

void Engine::AppPause(bool paused) {
    // The count is taken first, so components added by a hook are not told about this event.
    // Disabled components are passed over as well, since only live ones are called.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->live_) Guard([&] { c->OnAppPause(paused); });
    }
    // A paused app may be ended without a word: what was chosen is written now.
    if (paused && settings_.dirty()) settings_.Save();
}

void Engine::AppQuit() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->live_) Guard([&] { c->OnAppQuit(); });
    }
    // Saved after the hooks, so that settings changed in OnAppQuit are written too.
    if (settings_.dirty()) settings_.Save();
    quitRequested_ = true;
}

// Modules are called in the order they were added; null and repeated ones are ignored. Step walks
// this list directly, so modules must not be added or removed from within a module callback.
void Engine::AddModule(EngineModule* module) {
    if (module && std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

void Engine::RemoveModule(EngineModule* module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), module), modules_.end());
}

// ---------------------------------------------------------------- free functions

GameObject& Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
    return Engine::Current().Instantiate(t, position, rotation, parent);
}
GameObject& Instantiate(const Template& t, Transform* parent) { return Engine::Current().Instantiate(t, parent); }
void Destroy(GameObject& object) { Engine::Current().Destroy(object); }
GameObject* FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

} // namespace engine
