#pragma once
#include <vector>

namespace engine {

class GameObject;
class Selectable;

/// The current interface selection and its keyboard / gamepad navigation.
///
/// Selecting an object calls OnDeselect on the previous one (its Selectable and every SelectionListener on
/// it), then OnSelect on the new one. Navigation picks, among the live interactable selectables, the nearest
/// one whose centre lies in the pressed direction; Tab walks them in screen reading order (top to bottom,
/// left to right), wrapping around.
class EventSystem {
  public:
    /// The selected object, or null.
    GameObject* currentSelectedGameObject() const { return selected_; }
    /// The selected element, or null.
    Selectable* currentSelectable() const;
    /// Selects an object (null clears the selection). Selecting the current one again does nothing.
    void SetSelectedGameObject(GameObject* object);
    /// True when the current selection was reached by keys or the gamepad (Enter / A then activate it); a
    /// selection made by a pointer press is not activated by Enter or A.
    bool selectedByNavigation() const { return byNavigation_; }
    /// Element selected by Tab or a navigation key while nothing is selected (null: the first in reading order).
    Selectable* firstSelected() const { return firstSelected_; }
    void SetFirstSelected(Selectable* s) { firstSelected_ = s; }
    /// Keeps navigation, Tab and Submit inside one object's tree (a screen shown over the others); null lifts
    /// the limit. Elements outside it are neither reached nor activated by keys or the gamepad.
    GameObject* scope() const { return scope_; }
    void SetScope(GameObject* root) { scope_ = root; }
    /// True when the element lies inside the scope (always without one).
    bool InScope(const Selectable& s) const;

    /// Moves the selection one step in a direction (dx, dy: −1, 0 or 1; y up). Returns true when something
    /// happened (the selection moved, or the element used the key itself).
    bool Navigate(int dx, int dy);
    /// Selects the next element in reading order (previous when backwards).
    void SelectNext(bool backwards = false);
    /// Activates the selected element (a button clicks, a toggle flips).
    void Submit();

    /// Registry of live selectables, kept by Selectable's enable and disable steps.
    void Register(Selectable& s);
    void Unregister(Selectable& s);
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    /// Forgets an object that is being destroyed.
    void Forget(GameObject& object);

  private:
    Selectable* FirstInReadingOrder() const;

    GameObject* selected_ = nullptr;
    Selectable* firstSelected_ = nullptr;
    GameObject* scope_ = nullptr;
    std::vector<Selectable*> selectables_;
    bool changing_ = false;
    bool byNavigation_ = false;
};

} // namespace engine
