#pragma once
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {

/// A touch button for the input layer: holding a pointer on it holds the virtual button of its name down
/// (so "went down this frame" reads true in the frame of the press). Works beside a Button on the same
/// object, which still receives its click.
class OnScreenButton : public Component, public PointerReceiver {
  public:
    /// Virtual button name written (for example "Jump").
    const std::string& buttonName() const { return buttonName_; }
    void SetButtonName(std::string name) { buttonName_ = std::move(name); }
    /// True while a pointer holds the button.
    bool isHeld() const { return holders_ > 0; }

    bool WantsPress() const override { return true; }
    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

  private:
    void Write(bool down);

    std::string buttonName_;
    int holders_ = 0;
};

} // namespace engine
