#pragma once
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

/// How much the renderer draws. High is everything; Low lights surfaces per vertex, draws fewer particles and
/// ground decals, and draws the 3D scene at a lower resolution stretched over the screen (the interface stays
/// sharp): smoothly on a graphics card, in blocks of pixels on a software renderer, where a smooth stretch would
/// cost about what the smaller scene saves.
///
/// The settings store key "Graphics Detail" holds "High" or "Low". Without either, the choice is automatic: Low on
/// a software renderer (Mesa's llvmpipe or softpipe, SwiftShader), otherwise High until frames run slow, then Low
/// for the rest of the run.
class GraphicsDetail {
  public:
    enum class Level { High, Low };

    /// The settings store key.
    static constexpr std::string_view KEY = "Graphics Detail";
    static constexpr std::string_view HIGH = "High";
    static constexpr std::string_view LOW = "Low";
    /// An automatic High drops to Low when drawn frames take longer than this on average. [seconds]
    static constexpr double SLOW_FRAME = 1.0 / 50.0;
    /// Frames averaged for that. [> 0]
    static constexpr int SLOW_WINDOW = 120;

    /// Chooses from the setting, or automatically for the graphics device named deviceName.
    void Choose(const SettingsStore& settings, std::string_view deviceName);
    /// The real time a drawn frame took since the one before; an automatic High drops to Low when frames are
    /// slow. Frames longer than a second (a stall, a load) are not counted.
    void FrameTook(double seconds);

    Level level() const { return level_; }
    bool isLow() const { return level_ == Level::Low; }
    /// True when no setting decides.
    bool isAutomatic() const { return automatic_; }
    /// True when the device last chosen for draws on the processor.
    bool onSoftwareRenderer() const { return software_; }

    /// True for the names of renderers that draw on the processor.
    static bool IsSoftwareRenderer(std::string_view deviceName);

  private:
    Level level_ = Level::High;
    bool automatic_ = true;
    bool slow_ = false;
    bool software_ = false;
    double windowSeconds_ = 0.0;
    int windowFrames_ = 0;
};

} // namespace engine
