#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/Time.h"
#include "engine/core/Template.h"

namespace engine {

/// Hash for string maps that are looked up by string_view without building a string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// Settings of a world.
struct EngineConfig {
    /// Frame time used by headless runs, in seconds. [> 0]
    float fixedFrameTime = 1.0f / 60.0f;
    /// Physics step in seconds of game time. [> 0]
    float fixedDeltaTime = 0.02f;
    /// Longest frame time a single frame may advance, in seconds of real time. [> 0]
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Seed of the world's random generator.
    std::uint64_t seed = 1;
    /// Private writable folder (saves, local stores). Empty: the default.
    std::filesystem::path dataDir;
    /// Folder of settings.json. Empty: the default.
    std::filesystem::path configDir;
    /// Keep the settings in memory only (tests that do not care about the file).
    bool memorySettings = false;
};

/// The world: scene objects, components, scenes, the frame loop and the services every system shares.
///
/// One world is current at a time (Engine::Current); the game's free functions and Time go through it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current world; there must be one.
    static Engine& Current();
    /// The current world, or null.
    static Engine* CurrentOrNull();

    // ---- objects ----
    /// A new empty object under parent (a root when null), active, in the current scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds a template at a world position and rotation under parent; see Template.
    GameObject& Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    /// Builds a template at the parent's origin (or the world origin).
    GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
    /// Destroys the object and everything below it at the end of the frame.
    void Destroy(GameObject& object);
    /// Destroys one component at the end of the frame.
    void Destroy(Component& component);
    /// Disables and destroys every object now, survivors included (before the world's subsystems go away).
    void DestroyAllObjects();
    /// Keeps the object's hierarchy (its root) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    /// An active object with the tag, or null (the first created).
    GameObject* FindWithTag(std::string_view tag) const;
    /// Every active object with the tag.
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// An active object with the name, or null.
    GameObject* Find(std::string_view name) const;
    /// The live object with the id, or null.
    GameObject* FindById(std::uint64_t id) const;
    /// Number of objects alive (including inactive ones and ones awaiting destruction).
    int objectCount() const { return static_cast<int>(objects_.size()); }
    /// Every live component of type T, in creation order.
    template <class T>
    void FindComponents(std::vector<T*>& out) const {
        for (const TypeMatch& m : Matches<T>())
            if (m.component->live_) out.push_back(static_cast<T*>(m.typed));
    }
    /// The first live component of type T, or null.
    template <class T>
    T* FindComponent() const {
        for (const TypeMatch& m : Matches<T>())
            if (m.component->live_) return static_cast<T*>(m.typed);
        return nullptr;
    }
    /// Changes whenever a component joins the world or leaves it (not when one is enabled, disabled, activated or
    /// deactivated): while it stays the same, what GetComponent answers on any object stays the same too.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

    // ---- scenes ----
    SceneRegistry& scenes() { return scenes_; }
    /// Replaces the current scene at the end of the frame.
    void LoadScene(int buildIndex);
    /// Starts a background load; see AsyncOperation. The world owns the operation until it is done and the
    /// next load starts.
    AsyncOperation& LoadSceneAsync(int buildIndex);
    /// Build index of the current scene (-1 before any).
    int activeSceneIndex() const { return activeScene_; }
    /// Name of the current scene.
    std::string activeSceneName() const { return scenes_.Name(activeScene_); }
    /// Number of scene switches so far.
    int sceneLoadCount() const { return sceneLoads_; }

    // ---- frame loop ----
    /// Runs one frame that advanced realSeconds of wall time (capped by maximumDeltaTime).
    void Step(float realSeconds);
    /// Runs frames of the fixed frame time.
    void RunFrames(int frames);
    /// Runs fixed frames until seconds of game time have passed (at least one frame).
    void RunSeconds(float seconds);
    /// Sends app pause (true) or resume (false) to every component of an active object.
    void AppPause(bool paused);
    /// Sends app quit to every component of an active object and asks the loop to stop.
    void AppQuit();
    /// Asks the loop to stop after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    const EngineConfig& config() const { return config_; }

    // ---- time (see Time) ----
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double realtimeSinceStartup() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.0f ? s : fixedDeltaTime_; }
    long long frameCount() const { return frameCount_; }
    /// Frames per second the windowed loop paces to: a positive rate, DISPLAY_FRAME_RATE for the display's
    /// refresh rate, or a negative value to leave it to vertical sync alone.
    int targetFrameRate() const { return targetFrameRate_; }
    /// True while a scene loads in the background (LoadSceneAsync until the scene is in place).
    bool loadingScene() const;
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static constexpr int DISPLAY_FRAME_RATE = 0;
    bool neverSleep() const { return neverSleep_; }
    void SetNeverSleep(bool v) { neverSleep_ = v; }
    /// The window should cover the whole display at the desktop's resolution (desktop full screen); the windowed
    /// loop applies a change at the start of its next frame, headless runs only keep the flag.
    bool fullScreen() const { return fullScreen_; }
    void SetFullScreen(bool v) { fullScreen_ = v; }
    /// Presenting should wait for the display's refresh; applied like fullScreen.
    bool vSync() const { return vSync_; }
    void SetVSync(bool v) { vSync_ = v; }
    /// The display's refresh rate in frames per second, as the window reports it (60 until it does).
    int displayRefreshRate() const { return displayRefreshRate_; }
    void SetDisplayRefreshRate(int hz) { displayRefreshRate_ = hz > 0 ? hz : displayRefreshRate_; }

    // ---- shared services ----
    /// Adds a subsystem to the frame loop; the caller keeps ownership and must outlive the world or remove it.
    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);
    /// The first module of type M, or null.
    template <class M>
    M* GetModule() const {
        for (EngineModule* m : modules_)
            if (auto* t = dynamic_cast<M*>(m)) return t;
        return nullptr;
    }
    SettingsStore& settings() { return settings_; }
    TaskQueue& mainThreadTasks() { return tasks_; }
    Random& random() { return random_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& configDir() const { return configDir_; }

    // ---- routines (used by Component) ----
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopAllRoutines(Component& owner);
    /// Number of routines running in the world.
    int routineCount() const {
        int n = 0;
        for (const RoutineSlot& s : routines_) n += s.handle ? 1 : 0;
        return n;
    }

private:
    friend class GameObject;
    friend class Component;

    /// A component of the world that is a T (for the type a list is kept for), and its address as a T.
    struct TypeMatch {
        Component* component;
        void* typed;
    };
    /// The components of the world that are a T, in creation order, as of componentsVersion_.
    struct TypeList {
        std::vector<TypeMatch> matches;
        std::uint64_t version = ~std::uint64_t{0};
    };
    /// A small number of its own for every type asked for, so that its list is found without a search.
    static std::size_t NextTypeSlot();
    template <class T>
    static std::size_t TypeSlot() {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
    /// Every component (live or not) that is a T. The type is tested once per component while the set of
    /// components stays the same, instead of at every search.
    template <class T>
    const std::vector<TypeMatch>& Matches() const {
        const std::size_t slot = TypeSlot<T>();
        if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
        TypeList& list = typeLists_[slot];
        if (list.version != componentsVersion_) {
            list.matches.clear();
            for (Component* c : components_)
                if (T* t = dynamic_cast<T*>(c)) list.matches.push_back(TypeMatch{c, static_cast<void*>(t)});
            list.version = componentsVersion_;
        }
        return list.matches;
    }

    struct RoutineSlot {
        Routine::Handle handle;
        Component* owner;
        std::uint64_t id;
        bool running;
        bool cancelled;
    };

    void Register(GameObject& object);
    void RegisterComponent(Component& c);
    void BeginBuild();
    void EndBuild();
    void CreateSteps(GameObject& object);
    void RefreshLive(Component& c);
    /// The moments with a list of the components that take part in them.
    enum class Moment { Physics, Frame, Late };
    static bool Skips(const Component& c, Moment m);
    void SetLive(Component& c, bool live);
    void List(Moment m, Component& c);
    void Unlist(Moment m, Component& c);
    template <class F> void RunMoment(Moment m, F&& step);
    void RefreshSubtree(GameObject& object);
    void ResumeRoutine(std::size_t index);
    void FinishRoutineAt(std::size_t index);
    void RunRoutines();
    void EndOfFrame();
    void DestroyNow(GameObject& object);
    void FreeObject(GameObject& object);
    void SwitchScene(int buildIndex);
    void IndexTag(GameObject& object, const std::string& oldTag);
    template <class F>
    void Guard(F&& f);

    EngineConfig config_;
    SceneRegistry scenes_;
    SettingsStore settings_;
    TaskQueue tasks_;
    Random random_;
    std::filesystem::path dataDir_;
    std::filesystem::path configDir_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::uint64_t, GameObject*> byId_;
    std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> byTag_;
    std::vector<Component*> components_;
    std::uint64_t componentsVersion_ = 0;
    std::uint64_t nextComponentSequence_ = 1;
    /// Per moment, the live components that have not shown that they do without it, in creation order: a step
    /// walks these instead of every component of the world (most have no step, and most of a pool is asleep).
    std::vector<Component*> stepLists_[3];
    /// Counts every change of the step lists, so that a walk notices one made by the step it ran.
    std::uint64_t stepListChanges_ = 0;
    mutable std::vector<TypeList> typeLists_;
    std::vector<Component*> firstFrames_;
    std::vector<GameObject*> pendingBuild_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<RoutineSlot> routines_;
    std::vector<EngineModule*> modules_;
    int buildDepth_ = 0;
    bool componentsRemoved_ = false;
    std::uint64_t nextObjectId_ = 1;
    std::uint64_t nextRoutineId_ = 1;

    int activeScene_ = -1;
    int pendingScene_ = -1;
    int sceneLoads_ = 0;
    std::unique_ptr<AsyncOperation> asyncOp_;

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double realTime_ = 0.0;
    double fixedTime_ = 0.0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float physicsAccumulator_ = 0.0f;
    long long frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool neverSleep_ = false;
    bool fullScreen_ = false;
    bool vSync_ = true;
    int displayRefreshRate_ = 60;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

/// Builds a template in the current world; see Engine::Instantiate.
GameObject& Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
/// Builds a template in the current world at the parent's origin.
GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
/// Destroys an object of the current world at the end of the frame.
void Destroy(GameObject& object);
/// An active object with the tag in the current world, or null.
GameObject* FindWithTag(std::string_view tag);

} // namespace engine
