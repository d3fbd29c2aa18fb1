#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Graphic;
class PointerReceiver;
struct UiDrawList;

/// The interface of a world: canvases, pointer dispatch, the selection and the draw list.
///
/// Each frame, in PollInput, it reads the mouse, touches and navigation keys from the input layer (add it
/// after the input module) and dispatches them: presses and clicks to the topmost interactable element under
/// the pointer, drags to the element that handles them, several touches at once. In Render it sizes the
/// canvases for the screen, rebuilds the meshes of dirty graphics and fills the screen-space draw list in
/// drawing order (canvas sorting order, then hierarchy order). Headless runs do all of this too, unless the
/// render module will draw nothing (RenderModule::willDraw): then the canvases are still sized and placed for the
/// screen, but no mesh is rebuilt and the draw list stays empty.
///
/// Code and tests can feed pointers and keys directly through the Pointer* and navigation calls. What the
/// on-screen sticks and buttons write reaches the named axes and buttons at the input module's next poll, so
/// game code reads it in the following frame. The renderer draws drawList() when given it
/// (RenderModule::SetUiDrawList).
class UiModule : public EngineModule {
  public:
    /// Most pointers followed at once (the mouse and nine fingers).
    static constexpr int MAX_POINTERS = 10;
    /// Pixels a pointer must move from its press before it counts as a drag.
    static constexpr float DRAG_THRESHOLD = 10.0f;
    /// Canvases (and draw commands) reserved for, so that a busy level does not grow the lists. [> 0]
    static constexpr std::size_t CANVAS_CAPACITY = 256;
    /// Quads of the per-frame draw list reserved for. [> 0]
    static constexpr std::size_t DRAW_LIST_QUADS = 4096;

    UiModule();
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    /// The interface module of the current world, or null.
    static UiModule* Current();

    /// Screen size in pixels: the render module's viewport when the world has one, else 1920 × 1080 until
    /// told otherwise.
    const Vec2& screenSize() const { return screenSize_; }
    void SetScreenSize(const Vec2& pixels);
    /// Projects a world point to a screen pixel (origin lower-left) for world-space canvases; returns false
    /// when the point is behind the camera. Without one the world's main camera is used (and world-space
    /// canvases are hidden when there is no camera).
    void SetWorldToScreen(std::function<bool(const Vec3& world, Vec2& screen)> projector);
    /// Whether the mouse, touches and keys of the input layer are read in PollInput (default true).
    void SetReadDeviceInput(bool on) { readDeviceInput_ = on; }

    /// The selection and navigation.
    EventSystem& eventSystem() { return eventSystem_; }

    // ---- pointers (screen pixels, origin lower-left, y up) ----
    /// A pointer went down.
    void PointerDown(int pointerId, const Vec2& position);
    /// A pointer moved (the mouse also moves without a press, for highlighting).
    void PointerMove(int pointerId, const Vec2& position);
    /// A pointer went up.
    void PointerUp(int pointerId, const Vec2& position);
    /// Down and up at one point: a tap.
    void Tap(const Vec2& position, int pointerId = PointerEventData::MOUSE_ID);
    /// The topmost raycast-target graphic's object under a screen point, or null.
    GameObject* Raycast(const Vec2& screenPoint);

    /// The draw list built by the last Render, in screen pixels.
    const UiDrawList& drawList() const { return *drawList_; }
    /// Builds the draw list now (Render does it every frame).
    void BuildDrawList();

    /// Registry of live canvases, kept by Canvas's enable and disable steps.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    void PollInput(Engine& world) override;
    void Render(Engine& world) override;
    void ObjectDestroyed(Engine& world, GameObject& object) override;

  private:
    struct Pointer {
        bool used = false;
        bool down = false;
        bool clickEligible = false;
        PointerEventData data;
        GameObject* pressObject = nullptr;
        GameObject* dragObject = nullptr;
        GameObject* hoverObject = nullptr;
    };

    Pointer* FindPointer(int id, bool create);
    void FollowRenderer(Engine& world);
    bool Project(const Vec3& world, Vec2& screen) const;
    void ReadDevices(Engine& world);
    void UpdateCanvases();
    void SortCanvases();
    void SendHover(Pointer& p, GameObject* target);
    void EmitTree(GameObject& object, const UiRect& clip, bool clipped, const Canvas& canvas);
    void EmitGraphic(Graphic& g, const UiRect& clip, bool clipped, const Canvas& canvas);
    void RaycastTree(GameObject& object, const Vec2& p, const UiRect& clip, bool clipped, Graphic*& best);

    EventSystem eventSystem_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sortedCanvases_;
    std::array<Pointer, MAX_POINTERS> pointers_{};
    std::unique_ptr<UiDrawList> drawList_;
    std::function<bool(const Vec3&, Vec2&)> worldToScreen_;
    Vec2 screenSize_{1920.0f, 1080.0f};
    Vec2 lastMousePosition_{-1.0f};
    bool readDeviceInput_ = true;
};

} // namespace engine
