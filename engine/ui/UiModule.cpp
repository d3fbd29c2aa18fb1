/*
 * Routes pointer and key input to the components it concerns and flattens the canvas trees into
 * one triangle list. PollInput adopts the renderer's viewport size and then turns device state
 * into PointerDown, PointerMove and PointerUp calls, which raycast and remember their press, drag
 * and hover targets in a Pointer slot. Render adopts the size again and walks the sorted canvases
 * front to back in drawing order, while Raycast goes through the canvases in reverse and keeps the
 * last hit in a tree, so what is drawn last is hit first. Both walks narrow the clip by the same
 * mask rule and must stay in step. Canvases and objects are held as raw pointers, dropped by
 * Unregister and ObjectDestroyed.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

/// The nearest object at or above start with a receiver that wants presses.
GameObject* FindPressObject(GameObject* start) {
    // Climbing lets a press on a label inside a button reach the button. AcceptsPointer is not
    // asked here: a receiver that wants presses but refuses the pointer still ends the climb, and
    // Deliver then skips it, so the press does not fall through to a parent.
    for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : o->components())
            if (auto* r = dynamic_cast<PointerReceiver*>(c.get()); r && c->enabled() && r->WantsPress()) return o;
    }
    return nullptr;
}

/// The first receiver of object that handles drags and takes the pointer now.
PointerReceiver* DragReceiverOn(GameObject& object) {
    // PointerMove asks this again on each move instead of keeping the receiver, so a component
    // that stops accepting the pointer in mid-drag gets no further OnDrag.
    for (const auto& c : object.components())
        if (auto* r = dynamic_cast<PointerReceiver*>(c.get()); r && r->WantsDrag() && r->AcceptsPointer()) return r;
    return nullptr;
}

/// The nearest object at or above start whose receiver takes drags.
GameObject* FindDragObject(GameObject* start) {
    // Searched separately from the press object, so a button may take the press while an ancestor
    // takes the drag.
    for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (DragReceiverOn(*o)) return o;
    return nullptr;
}

/// The nearest object at or above start that can hold the selection.
GameObject* FindSelectableObject(GameObject* start) {
    for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o->GetComponent<Selectable>()) return o;
    return nullptr;
}

/// Calls fn on every receiver of object (only those taking the pointer unless always). Indices, because a
/// handler may add components; every call is guarded so one faulty handler does not end the dispatch.
template <class F> void Deliver(GameObject* object, bool always, F&& fn) {
    if (!object) return;
    const auto& components = object->components();
    // The size is read again on each pass, so a component added by a handler is visited too.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* r = dynamic_cast<PointerReceiver*>(components[i].get());
        // Closing events (exit, up, end of drag) pass always, so a receiver that was disabled
        // after the opening event still gets to undo its pressed or highlighted state.
        if (!r || (!always && !r->AcceptsPointer())) continue;
        Guarded([&] { fn(*r); });
    }
}

UiClipRect ToClip(const UiRect& r, bool clipped) {
    // Unclipped graphics all get the same default rectangle, so EmitGraphic can compare clips
    // field by field when it merges commands.
    if (!clipped) return {};
    return {r.x, r.y, r.width, r.height};
}

} // namespace

UiModule::UiModule() : drawList_(std::make_unique<UiDrawList>()) {
    // Pooled objects may carry canvases of their own (a missile's target mark), so a busy level holds many.
    canvases_.reserve(CANVAS_CAPACITY);
    sortedCanvases_.reserve(CANVAS_CAPACITY);
    // A quad takes four vertices and two triangles, that is six indices: 4096 quads reserve 16384
    // vertices and 24576 indices. This is no limit; the lists grow beyond it.
    drawList_->vertices.reserve(DRAW_LIST_QUADS * 4);
    drawList_->indices.reserve(DRAW_LIST_QUADS * 6);
    drawList_->commands.reserve(CANVAS_CAPACITY);
}

// Defined here because the header only forward-declares UiDrawList, and the unique_ptr needs the
// complete type to delete it.
UiModule::~UiModule() = default;

UiModule* UiModule::Current() {
    Engine* world = Engine::CurrentOrNull();
    return world ? world->GetModule<UiModule>() : nullptr;
}

void UiModule::SetScreenSize(const Vec2& pixels) {
    // Written as a negated test so that NaN is rejected along with zero and negative sizes; the
    // previous size then stays in force.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f)) return;
    screenSize_ = pixels;
    UpdateCanvases();
}

void UiModule::SetWorldToScreen(std::function<bool(const Vec3&, Vec2&)> projector) {
    worldToScreen_ = std::move(projector);
}

void UiModule::Register(Canvas& canvas) {
    // Registering twice keeps one entry; a duplicate would be drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

// sortedCanvases_ is left alone, so its users must call SortCanvases before reading it, as Raycast
// and BuildDrawList do.
void UiModule::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiModule::UpdateCanvases() {
    for (Canvas* c : canvases_) {
        // A nested canvas is reached through its root's object tree and is not sized on its own.
        if (!c->isRootCanvas()) continue;
        c->UpdateForScreen(screenSize_);
        if (c->renderMode() != Canvas::RenderMode::WorldSpace) continue;
        // Stays at the origin when Project fails without writing a point; the false result goes to
        // PlaceOnScreen along with it.
        Vec2 screen(0.0f);
        const bool visible = Project(c->transform().position(), screen);
        c->PlaceOnScreen(screen, c->scaleFactor(), visible);
    }
}

bool UiModule::Project(const Vec3& world, Vec2& screen) const {
    // A projector that was set takes precedence over the camera, even when a main camera exists.
    if (worldToScreen_) return worldToScreen_(world, screen);
    const Engine* w = Engine::CurrentOrNull();
    const Camera* camera = w ? Camera::MainOf(*w) : nullptr;
    if (!camera) return false;
    const Vec3 p = camera->WorldToScreenPoint(world);
    screen = Vec2(p.x, p.y);
    // Only a point in front of the camera counts as visible; the screen point is written either
    // way.
    return p.z > 0.0f;
}

void UiModule::FollowRenderer(Engine& world) {
    if (const RenderModule* render = world.GetModule<RenderModule>()) {
        const Vec2 viewport(static_cast<float>(render->viewportWidth()), static_cast<float>(render->viewportHeight()));
        // Canvases are resized here only on a change. With a render module present, a differing
        // size given to SetScreenSize lasts only until the next PollInput or Render.
        if (viewport != screenSize_) SetScreenSize(viewport);
    }
}

void UiModule::SortCanvases() {
    sortedCanvases_.assign(canvases_.begin(), canvases_.end());
    // Insertion sort: stable (equal orders keep registration order) and free of allocation.
    for (std::size_t i = 1; i < sortedCanvases_.size(); ++i) {
        Canvas* c = sortedCanvases_[i];
        std::size_t j = i;
        // The strict comparison is what keeps equal orders stable: with orders A 0, B 5, C 0, C
        // moves ahead of B (5 > 0) but stops behind A (0 > 0 is false), giving A, C, B.
        while (j > 0 && sortedCanvases_[j - 1]->sortingOrder() > c->sortingOrder()) {
            sortedCanvases_[j] = sortedCanvases_[j - 1];
            --j;
        }
        sortedCanvases_[j] = c;
    }
}

// ---- raycasts ----

void UiModule::RaycastTree(GameObject& object, const Vec2& p, const UiRect& clip, bool clipped, Graphic*& best) {
    // An inactive object hides its whole subtree from the pointer.
    if (!object.activeInHierarchy()) return;
    UiRect inner = clip;
    bool innerClipped = clipped;
    // The mask clips the graphics on its own object as well as those below it.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
            // Nested masks only narrow: an outer span of 0 to 100 and an inner one of 50 to 150
            // leave 50 to 100.
            inner = clipped ? UiRect::Intersect(clip, rt->screenRect()) : rt->screenRect();
            innerClipped = true;
        }
    }
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        // A graphic that is no raycast target is passed over, so the pointer reaches whatever lies
        // behind it.
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget()) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt || !rt->screenRect().Contains(p)) continue;
        if (innerClipped && !inner.Contains(p)) continue;
        best = g; // later in the hierarchy draws on top
    }
    // Children come after the object's own graphics and share best, so a child's hit replaces its
    // parent's.
    for (Transform* child : object.transform().children())
        RaycastTree(child->gameObject(), p, inner, innerClipped, best);
}

GameObject* UiModule::Raycast(const Vec2& screenPoint) {
    // Refreshed on each call, because pointer calls can come between frames, after canvases have
    // moved, appeared or changed order.
    UpdateCanvases();
    SortCanvases();
    // Backwards through the drawing order, so among equal sorting orders the canvas registered
    // last wins, just as it is drawn on top. The first canvas with a hit ends the search, and
    // canvases behind it get nothing.
    for (auto it = sortedCanvases_.rbegin(); it != sortedCanvases_.rend(); ++it) {
        Canvas* c = *it;
        if (!c->isActiveAndEnabled() || !c->isVisible() || !c->isRootCanvas()) continue;
        Graphic* best = nullptr;
        RaycastTree(c->gameObject(), screenPoint, UiRect{}, false, best);
        if (best) return &best->gameObject();
    }
    return nullptr;
}

// ---- pointers ----

UiModule::Pointer* UiModule::FindPointer(int id, bool create) {
    for (Pointer& p : pointers_)
        if (p.used && p.data.pointerId == id) return &p;
    if (!create) return nullptr;
    for (Pointer& p : pointers_) {
        if (p.used) continue;
        // A full reset, so a reused slot carries no targets or click state over from the finger
        // that held it before.
        p = Pointer{};
        p.used = true;
        p.data.pointerId = id;
        return &p;
    }
    return nullptr; // more fingers than we follow: the extra ones are ignored
}

void UiModule::SendHover(Pointer& p, GameObject* target) {
    if (target == p.hoverObject) return;
    GameObject* old = p.hoverObject;
    // Updated before the events go out, so a handler that feeds pointer calls itself sees the new
    // hover state. The data is copied for the same reason: such a call may overwrite the slot.
    p.hoverObject = target;
    const PointerEventData data = p.data;
    Deliver(old, true, [&](PointerReceiver& r) { r.OnPointerExit(data); });
    Deliver(target, false, [&](PointerReceiver& r) { r.OnPointerEnter(data); });
}

void UiModule::PointerDown(int pointerId, const Vec2& position) {
    Pointer* p = FindPointer(pointerId, true);
    // A second press of a pointer that is already down is ignored, as is a new finger when all
    // slots are taken.
    if (!p || p->down) return;
    GameObject* hit = Raycast(position);
    p->down = true;
    p->clickEligible = true;
    // Must be computed before the position is overwritten on the next line.
    p->data.delta = position - p->data.position;
    p->data.position = position;
    p->data.pressPosition = position;
    p->data.dragging = false;
    p->pressObject = FindPressObject(hit);
    p->dragObject = FindDragObject(hit);
    // Only the mouse hovers; a finger's press sends no enter or exit.
    if (pointerId == PointerEventData::MOUSE_ID) SendHover(*p, p->pressObject);

    // Pressing anything but the selected element (or nothing at all) takes the selection away.
    if (FindSelectableObject(hit) != eventSystem_.currentSelectedGameObject())
        eventSystem_.SetSelectedGameObject(nullptr);

    const PointerEventData data = p->data;
    // Comes after the selection was cleared, so a handler that selects its own object is not
    // undone.
    Deliver(p->pressObject, false, [&](PointerReceiver& r) { r.OnPointerDown(data); });
}

void UiModule::PointerMove(int pointerId, const Vec2& position) {
    const bool mouse = pointerId == PointerEventData::MOUSE_ID;
    // Only the mouse may create a slot by moving; a finger that never went down is ignored.
    Pointer* p = FindPointer(pointerId, mouse);
    if (!p) return;
    p->data.delta = position - p->data.position;
    p->data.position = position;
    // Hover is worked out only while the button is up, so a pressed mouse keeps its hover target
    // until it moves after the release.
    if (mouse && !p->down) {
        SendHover(*p, FindPressObject(Raycast(position)));
        return;
    }
    if (!p->down || !p->dragObject) return;

    if (!p->data.dragging) {
        PointerReceiver* r = DragReceiverOn(*p->dragObject);
        if (!r) return;
        // Straight distance from the press point, not the path travelled: with a threshold of 10,
        // moves to 4 and 8 pixels away are held back and one to 12 starts the drag. A receiver
        // without the threshold, such as Slider, starts at the first move.
        const float moved = glm::length(position - p->data.pressPosition);
        if (r->UsesDragThreshold() && moved < DRAG_THRESHOLD) return;
        p->data.dragging = true;
        // When the pressed object itself takes the drag, its press goes on, and releasing over it
        // still counts as a click.
        if (p->dragObject != p->pressObject) {
            // Another element took the drag (a scroll view under a button): the press ends without a click.
            const PointerEventData up = p->data;
            Deliver(p->pressObject, true, [&](PointerReceiver& rr) { rr.OnPointerUp(up); });
            // Cleared so that PointerUp sends neither a second OnPointerUp nor a click.
            p->pressObject = nullptr;
            p->clickEligible = false;
        }
        const PointerEventData data = p->data;
        Guarded([&] { r->OnBeginDrag(data); });
    }
    // Tested again because OnBeginDrag may have destroyed the object, in which case
    // ObjectDestroyed has nulled it. Otherwise the move that starts a drag also delivers its first
    // OnDrag.
    if (p->dragObject) {
        if (PointerReceiver* r = DragReceiverOn(*p->dragObject)) {
            const PointerEventData data = p->data;
            Guarded([&] { r->OnDrag(data); });
        }
    }
}

void UiModule::PointerUp(int pointerId, const Vec2& position) {
    Pointer* p = FindPointer(pointerId, false);
    if (!p || !p->down) return;
    // Brings a drag up to the release point before it ends; this last step may itself cross the
    // threshold and cancel the click.
    if (position != p->data.position) PointerMove(pointerId, position);
    GameObject* releasedOver = FindPressObject(Raycast(position));
    // Taken before the slot is reset, so the closing handlers still see dragging as true after a
    // drag.
    const PointerEventData data = p->data;
    GameObject* press = p->pressObject;
    GameObject* drag = p->data.dragging ? p->dragObject : nullptr;
    // Both ends are resolved by FindPressObject, so pressing a button's label and releasing on its
    // background is still a click.
    const bool click = p->clickEligible && press && releasedOver == press;

    // The slot is released before any handler runs, so a handler that feeds a new press with the
    // same id is not refused as already down.
    p->down = false;
    p->pressObject = nullptr;
    p->dragObject = nullptr;
    p->clickEligible = false;
    p->data.dragging = false;
    if (pointerId != PointerEventData::MOUSE_ID) p->used = false; // the mouse stays for hovering

    // The order is up, click, end of drag; the click alone requires that the receiver still
    // accepts the pointer.
    Deliver(press, true, [&](PointerReceiver& r) { r.OnPointerUp(data); });
    if (click) Deliver(press, false, [&](PointerReceiver& r) { r.OnPointerClick(data); });
    if (drag)
        Deliver(drag, true, [&](PointerReceiver& r) {
            if (r.WantsDrag()) r.OnEndDrag(data);
        });
}

void UiModule::Tap(const Vec2& position, int pointerId) {
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

// ---- devices ----

void UiModule::ReadDevices(Engine& world) {
    InputModule* input = world.GetModule<InputModule>();
    if (!input) return;

    const Vec2 mouse = input->mousePosition();
    // A mouse at rest causes no raycast each frame; hover is refreshed when it moves or presses.
    if (mouse != lastMousePosition_) {
        lastMousePosition_ = mouse;
        PointerMove(PointerEventData::MOUSE_ID, mouse);
    }
    // Down is handled before up, so a press and release that both fall within one poll still make
    // a click.
    if (input->GetMouseButtonDown(0)) PointerDown(PointerEventData::MOUSE_ID, mouse);
    if (input->GetMouseButtonUp(0)) PointerUp(PointerEventData::MOUSE_ID, mouse);

    for (int i = 0; i < input->touchCount(); ++i) {
        const Touch t = input->GetTouch(i);
        if (t.fingerId < 0) continue;
        switch (t.phase) {
        case TouchPhase::Began:
            PointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            PointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            PointerUp(t.fingerId, t.position);
            break;
        }
    }

    // Keys and the gamepad drive the selection. Arrows and the d-pad also steer the robot, so they only move
    // a selection that keys made (or start at a screen's chosen first element); Tab always starts one, and
    // Enter / A only activate a selection that keys made.
    const bool shift = input->GetKey(KeyCode::LeftShift) || input->GetKey(KeyCode::RightShift);
    if (input->GetKeyDown(KeyCode::Tab)) eventSystem_.SelectNext(shift);
    // Opposite directions cancel: left and right in the same frame give dx 0 and no navigation.
    int dx = 0, dy = 0;
    if (input->GetKeyDown(KeyCode::LeftArrow) || input->GetGamepadButtonDown(GamepadButton::DPadLeft)) dx -= 1;
    if (input->GetKeyDown(KeyCode::RightArrow) || input->GetGamepadButtonDown(GamepadButton::DPadRight)) dx += 1;
    if (input->GetKeyDown(KeyCode::UpArrow) || input->GetGamepadButtonDown(GamepadButton::DPadUp)) dy += 1;
    if (input->GetKeyDown(KeyCode::DownArrow) || input->GetGamepadButtonDown(GamepadButton::DPadDown)) dy -= 1;
    if (dx != 0 || dy != 0) {
        const bool keyed = eventSystem_.currentSelectedGameObject() && eventSystem_.selectedByNavigation();
        // With a selection made by the pointer both conditions are false, so the arrows leave it
        // alone.
        const bool canStart = !eventSystem_.currentSelectedGameObject() && eventSystem_.firstSelected();
        if (keyed || canStart) eventSystem_.Navigate(dx, dy);
    }
    if ((input->GetKeyDown(KeyCode::Enter) || input->GetGamepadButtonDown(GamepadButton::A)) &&
        eventSystem_.selectedByNavigation())
        eventSystem_.Submit();
}

void UiModule::PollInput(Engine& world) {
    // Comes first so that this frame's pointer positions are tested against canvases of the
    // current size; it runs even when device input is switched off.
    FollowRenderer(world);
    if (readDeviceInput_) ReadDevices(world);
}

// ---- drawing ----

void UiModule::EmitGraphic(Graphic& g, const UiRect& clip, bool clipped, const Canvas& canvas) {
    if (clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) return; // wholly outside its mask
    const RectTransform* rt = g.rectTransform();
    if (!rt) return;
    // Asked for only after the clip test, so a graphic wholly outside its mask costs no mesh
    // rebuild.
    const VertexHelper& mesh = g.UpdateMesh();
    if (mesh.indices().empty()) return;
    // A graphic faded out all the way (a cleared fade panel over the whole screen) changes no pixel; leaving it out
    // spares a software renderer a blend over everything it covers.
    const Vec4 tint = g.tint();
    if (tint.a <= 0.0f) return;
    if (std::none_of(mesh.vertices().begin(), mesh.vertices().end(),
                     [](const UiMeshVertex& v) { return v.color.a > 0.0f; }))
        return;

    UiDrawList& out = *drawList_;
    const RectTransform::CanvasMapping m = rt->ToCanvas();
    const float f = canvas.scaleFactor();
    const Vec2 origin = canvas.screenOrigin();
    const Texture* texture = g.mainTexture();
    const UiClipRect clipRect = ToClip(clip, clipped);

    // Mesh indices count from the mesh's own first vertex, so they are shifted by the vertices
    // already in the list: with 8 present, index 2 becomes 10. Must be read before the vertices
    // are appended.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    // Canvas units become pixels: a mapped point (10, 20) at scale 2 with the origin at (100, 50)
    // lands on (120, 90).
    for (const UiMeshVertex& v : mesh.vertices())
        out.vertices.push_back({origin + m.Apply(v.position) * f, v.uv, v.color * tint});
    const int first = static_cast<int>(out.indices.size());
    for (std::uint32_t i : mesh.indices()) out.indices.push_back(base + i);
    const int count = static_cast<int>(mesh.indices().size());

    if (!out.commands.empty()) {
        UiDrawCommand& last = out.commands.back();
        const bool sameClip = last.clip.x == clipRect.x && last.clip.y == clipRect.y &&
                              last.clip.width == clipRect.width && last.clip.height == clipRect.height;
        // Only the latest command may be extended, since joining an earlier one would change what
        // is drawn over what. With the same texture and clip, indices 0 to 5 followed by 6 to 11
        // become one command of 12.
        if (last.texture == texture && sameClip && last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    out.commands.push_back({texture, first, count, clipRect});
}

void UiModule::EmitTree(GameObject& object, const UiRect& clip, bool clipped, const Canvas& canvas) {
    if (!object.activeInHierarchy()) return;
    UiRect inner = clip;
    bool innerClipped = clipped;
    // Must match the mask rule in RaycastTree, or elements could be clicked where they are not
    // drawn.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
            inner = clipped ? UiRect::Intersect(clip, rt->screenRect()) : rt->screenRect();
            innerClipped = true;
        }
    }
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(components[i].get()); g && g->isActiveAndEnabled())
            EmitGraphic(*g, inner, innerClipped, canvas);
    // Children are emitted after the object's own graphics and therefore cover them.
    for (Transform* child : object.transform().children()) EmitTree(child->gameObject(), inner, innerClipped, canvas);
}

void UiModule::BuildDrawList() {
    UpdateCanvases();
    SortCanvases();
    drawList_->Clear();
    drawList_->screenSize = screenSize_;
    for (Canvas* c : sortedCanvases_) {
        // Nested canvases are skipped here because EmitTree reaches them through their root;
        // otherwise they would be drawn twice.
        if (!c->isActiveAndEnabled() || !c->isVisible() || !c->isRootCanvas()) continue;
        EmitTree(c->gameObject(), UiRect{}, false, *c);
    }
}

void UiModule::Render(Engine& world) {
    FollowRenderer(world);
    // Without a render module the list is still built, so a headless world can inspect it.
    if (const RenderModule* render = world.GetModule<RenderModule>(); render && !render->willDraw()) {
        UpdateCanvases();
        // Emptied so that readers do not take an earlier frame's list for this one.
        drawList_->Clear();
        drawList_->screenSize = screenSize_;
        return;
    }
    BuildDrawList();
}

void UiModule::ObjectDestroyed(Engine& world, GameObject& object) {
    (void)world;
    eventSystem_.Forget(object);
    // Several pointers may hold the same object, so every slot is checked. The slot itself stays
    // in use: a finger whose target is gone is followed until it lifts, but makes no click.
    for (Pointer& p : pointers_) {
        if (p.pressObject == &object) p.pressObject = nullptr;
        if (p.dragObject == &object) p.dragObject = nullptr;
        if (p.hoverObject == &object) p.hoverObject = nullptr;
    }
}

} // namespace engine
