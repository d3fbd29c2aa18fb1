#pragma once

namespace engine {

class AudioRenderer;

/// A sound device that pulls mixed samples from an AudioRenderer on its own thread.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// Opens the device, sets the renderer's format and starts pulling. Returns false (having logged why)
    /// when no device is available; the game then runs silent.
    virtual bool Start(AudioRenderer& renderer) = 0;
    /// Stops pulling and closes the device; the renderer is not touched afterwards.
    virtual void Stop() = 0;
    /// Pauses or resumes the device (app focus).
    virtual void SetPaused(bool paused) { (void)paused; }
};

} // namespace engine
