/*
 * Tracks which interface object is selected and moves that selection by direction, by reading
 * order or on request. Selectables join a registry, and the key-driven methods pass over those
 * that are not interactable or lie outside the scope. Moves go through SetSelectedGameObject,
 * which notifies the old and the new object and clears the navigation flag, so Navigate and
 * SelectNext raise that flag after the call. The object pointers are not owned, so Forget has to
 * run before an object dies.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SelectionListener.h"

namespace engine {

namespace {

Vec2 CenterOf(const Selectable& s) {
    const RectTransform* rt = s.GetComponent<RectTransform>();
    return rt ? rt->screenRect().center() : Vec2(0.0f);
}

/// Reading order: higher rows first, then left to right. Rows within a few pixels count as one.
bool ReadsBefore(const Vec2& a, const Vec2& b) {
    // Centres at y 100 and 103 share a row, so x decides; at 100 and 105 the one at 105 reads
    // first.
    if (std::fabs(a.y - b.y) > 4.0f) return a.y > b.y;
    return a.x < b.x;
}

/// Calls OnSelect or OnDeselect on every interested component of the object. Indices, because a callback
/// may add components.
void Notify(GameObject& object, bool selected) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (auto* s = dynamic_cast<Selectable*>(c)) {
            Guarded([&] { selected ? s->OnSelect() : s->OnDeselect(); });
            s->UpdateTint();
        }
        if (auto* l = dynamic_cast<SelectionListener*>(c)) Guarded([&] { selected ? l->OnSelect() : l->OnDeselect(); });
    }
}

} // namespace

Selectable* EventSystem::currentSelectable() const {
    return selected_ ? selected_->GetComponent<Selectable>() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    byNavigation_ = false;
    // The flag is cleared before this test, so pressing the already selected object still turns it
    // into a pointer selection. A request made by a callback while a change is running is dropped,
    // which prevents recursion.
    if (object == selected_ || changing_) return;
    changing_ = true;
    GameObject* previous = selected_;
    // OnDeselect callbacks see no selection at all, neither the old object nor the new one.
    selected_ = nullptr;
    if (previous) Notify(*previous, false);
    selected_ = object;
    if (object) Notify(*object, true);
    changing_ = false;
}

bool EventSystem::InScope(const Selectable& s) const {
    if (!scope_) return true;
    // The walk starts at the element itself, so a selectable on the scope object counts as inside.
    for (const Transform* t = &s.transform(); t; t = t->parent())
        if (&t->gameObject() == scope_) return true;
    return false;
}

bool EventSystem::Navigate(int dx, int dy) {
    Selectable* current = currentSelectable();
    // Without a usable current element the key press only lands on firstSelected_; the direction
    // is ignored.
    if (!current || !current->IsInteractable() || !InScope(*current)) {
        Selectable* first =
            firstSelected_ && firstSelected_->IsInteractable() && InScope(*firstSelected_) ? firstSelected_ : nullptr;
        if (!first) return false;
        SetSelectedGameObject(&first->gameObject());
        byNavigation_ = true;
        return true;
    }
    if (current->OnMove(dx, dy)) {
        byNavigation_ = true;
        return true;
    }
    // dx and dy must not both be 0, since a zero vector has no direction to normalize.
    const Vec2 dir = glm::normalize(Vec2(static_cast<float>(dx), static_cast<float>(dy)));
    const Vec2 from = CenterOf(*current);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : selectables_) {
        if (s == current || !s->IsInteractable() || !InScope(*s)) continue;
        const Vec2 d = CenterOf(*s) - from;
        const float along = glm::dot(d, dir);
        // Skips elements behind the current one or level with it; half a pixel absorbs rounding.
        if (along <= 0.5f) continue;
        // Prefer elements straight ahead: sideways distance weighs double.
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Moving right, an element at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2
        // × 30 = 120, so the farther but straight one wins.
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    // The selection stays put but now counts as reached by keys, even if a pointer made it.
    if (!best) {
        byNavigation_ = true;
        return false;
    }
    SetSelectedGameObject(&best->gameObject());
    byNavigation_ = true;
    return true;
}

Selectable* EventSystem::FirstInReadingOrder() const {
    Selectable* best = nullptr;
    Vec2 bestCenter(0.0f);
    for (Selectable* s : selectables_) {
        if (!s->IsInteractable() || !InScope(*s)) continue;
        const Vec2 c = CenterOf(*s);
        if (!best || ReadsBefore(c, bestCenter)) {
            best = s;
            bestCenter = c;
        }
    }
    return best;
}

void EventSystem::SelectNext(bool backwards) {
    Selectable* current = currentSelectable();
    Selectable* pick = nullptr;
    if (current && current->IsInteractable() && InScope(*current)) {
        const Vec2 from = CenterOf(*current);
        Vec2 pickCenter(0.0f);
        Selectable* wrap = nullptr;
        Vec2 wrapCenter(0.0f);
        for (Selectable* s : selectables_) {
            if (s == current || !s->IsInteractable() || !InScope(*s)) continue;
            const Vec2 c = CenterOf(*s);
            const bool after = backwards ? ReadsBefore(c, from) : ReadsBefore(from, c);
            // Keeps the closest element past the current one: the earliest of those after it, or
            // the latest of those before it when going backwards.
            if (after && (!pick || (backwards ? ReadsBefore(pickCenter, c) : ReadsBefore(c, pickCenter)))) {
                pick = s;
                pickCenter = c;
            }
            // Also tracks the far end of the order, the first element or the last when backwards,
            // to wrap to when nothing lies past the current one.
            if (!wrap || (backwards ? ReadsBefore(wrapCenter, c) : ReadsBefore(c, wrapCenter))) {
                wrap = s;
                wrapCenter = c;
            }
        }
        if (!pick) pick = wrap;
    } else {
        pick = firstSelected_ && firstSelected_->IsInteractable() && InScope(*firstSelected_) ? firstSelected_
                                                                                              : FirstInReadingOrder();
    }
    if (!pick) return;
    SetSelectedGameObject(&pick->gameObject());
    byNavigation_ = true;
}

void EventSystem::Submit() {
    Selectable* current = currentSelectable();
    if (current && current->IsInteractable() && InScope(*current)) current->OnSubmit();
}

void EventSystem::Register(Selectable& s) {
    if (std::find(selectables_.begin(), selectables_.end(), &s) == selectables_.end()) selectables_.push_back(&s);
}

void EventSystem::Unregister(Selectable& s) { std::erase(selectables_, &s); }

// Drops the pointers without calling OnDeselect, because the object is already on its way out.
void EventSystem::Forget(GameObject& object) {
    if (selected_ == &object) {
        selected_ = nullptr;
        byNavigation_ = false;
    }
    if (firstSelected_ && &firstSelected_->gameObject() == &object) firstSelected_ = nullptr;
    if (scope_ == &object) scope_ = nullptr;
}

} // namespace engine
