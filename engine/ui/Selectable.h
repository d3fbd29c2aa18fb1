#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {

class Graphic;
class UiModule;

/// Base of the interactive elements (Button, Slider, Toggle): the interactable flag, colour transitions of a
/// target graphic, the current selection and keyboard / gamepad navigation.
///
/// Pressing an element selects it; pressing anything else (or nothing) moves the selection away.
class Selectable : public Component, public PointerReceiver {
  public:
    /// What the element shows.
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    /// False: pointers, keys and Click do nothing and the element shows its disabled colour.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Interactable and live.
    bool IsInteractable() const;
    /// Graphic tinted by the state colours (the Graphic on the same object unless set). Not owned.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    /// State colours.
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    /// The state shown now.
    State currentState() const;

    /// Applies the colour of the current state to the target graphic.
    void UpdateTint();

    /// Makes this element the current selection (calls Deselect on the previous one).
    void Select();
    /// True when this is the current selection.
    bool isSelected() const;
    /// True while a pointer holds the element down (from its press until it lets go or the element is disabled).
    bool isPressed() const { return pressCount_ > 0; }

    /// Called when the element becomes / stops being the current selection.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// Keyboard Enter / gamepad A while selected.
    virtual void OnSubmit() {}
    /// A navigation key while selected; return true when the element used it itself (a slider's left and
    /// right), false to move the selection.
    virtual bool OnMove(int dx, int dy) {
        (void)dx;
        (void)dy;
        return false;
    }

    bool WantsPress() const override { return true; }
    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// The interface module of this world (null when the world has none).
    UiModule* module() const { return module_; }

  private:
    Graphic* targetGraphic_ = nullptr;
    ColorBlock colors_;
    UiModule* module_ = nullptr;
    int hoverCount_ = 0;
    int pressCount_ = 0;
    bool interactable_ = true;
};

} // namespace engine
