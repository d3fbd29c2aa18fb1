#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

/// Mixed into a Component that reacts to pointers. The interface module finds the topmost raycast target
/// under a pointer; presses go to the nearest object at or above it with a receiver that WantsPress (all its
/// receivers that accept the pointer get Down, Up and Click; one that does not accept, such as a disabled
/// button, still swallows the press), drags to the nearest receiver that WantsDrag and accepts.
///
/// Order for one pointer: Enter (mouse hover), Down, BeginDrag / Drag... / EndDrag, Up, Click. Click comes
/// only when the pointer is released over the element it went down on and no other element took the drag.
class PointerReceiver {
  public:
    virtual ~PointerReceiver() = default;
    /// Whether presses and clicks should stop here (false lets them go to a receiver further up).
    virtual bool WantsPress() const { return false; }
    /// Whether drags should stop here.
    virtual bool WantsDrag() const { return false; }
    /// Whether the pointer should be delivered to this receiver right now (an inactive element says no).
    virtual bool AcceptsPointer() const { return true; }
    /// Whether a drag starts only after the pointer moved DRAG_THRESHOLD pixels (sticks and sliders follow
    /// the pointer from the press instead).
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnPointerEnter(const PointerEventData& e) { (void)e; }
    virtual void OnPointerExit(const PointerEventData& e) { (void)e; }
    virtual void OnPointerDown(const PointerEventData& e) { (void)e; }
    virtual void OnPointerUp(const PointerEventData& e) { (void)e; }
    virtual void OnPointerClick(const PointerEventData& e) { (void)e; }
    virtual void OnBeginDrag(const PointerEventData& e) { (void)e; }
    virtual void OnDrag(const PointerEventData& e) { (void)e; }
    virtual void OnEndDrag(const PointerEventData& e) { (void)e; }
};

} // namespace engine
