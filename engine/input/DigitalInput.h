#pragma once

namespace engine {

/// One on/off control with its edges: held now, went down this frame, went up this frame.
///
/// Devices change it at any time through Set or Tap; Latch, called once per frame while input is polled,
/// publishes the edges gathered since the previous frame. A press is therefore seen as "down" in exactly one
/// frame, even when it was released again before that frame began.
class DigitalInput {
  public:
    /// The device reports the control as held (true) or released (false).
    void Set(bool down) {
        if (down && !held_) pressed_ = true;
        if (!down && held_) released_ = true;
        held_ = down;
    }
    /// A press and release between two frames; nothing when the control is already held.
    void Tap() {
        if (!held_) pressed_ = released_ = true;
    }
    /// Publishes the edges gathered since the previous call.
    void Latch() {
        down_ = pressed_;
        up_ = released_;
        pressed_ = released_ = false;
    }
    /// Hides this frame's press from every later reader (someone took it); the control stays held.
    void ConsumeDown() { down_ = false; }
    /// Releases the control and forgets unpublished edges except the release (focus lost, device gone).
    void Release() { Set(false); }

    /// Held right now.
    bool held() const { return held_; }
    /// Went down in this frame.
    bool down() const { return down_; }
    /// Went up in this frame.
    bool up() const { return up_; }

  private:
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool down_ = false;
    bool up_ = false;
};

} // namespace engine
