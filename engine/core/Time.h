#pragma once

namespace engine {

/// The world's clock. Frame time is wall time (capped) times the time scale; headless runs use a fixed frame
/// time. During OnPhysicsStep, deltaTime is the fixed step.
class Time {
public:
    /// Seconds of game time of the current frame (the fixed step inside physics steps).
    static float deltaTime();
    /// Seconds of real time of the current frame.
    static float unscaledDeltaTime();
    /// Game time since the world started, in seconds.
    static double time();
    /// Real time since the world started, in seconds.
    static double realtimeSinceStartup();
    /// Fixed physics step in seconds of game time.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Multiplier from real to game time; 0 pauses.
    static float timeScale();
    static void SetTimeScale(float scale);
    /// Frames run so far.
    static long long frameCount();
    /// Target frame rate for the windowed loop (-1: as fast as vsync allows).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Whether the screen may sleep while the game runs.
    static bool neverSleep();
    static void SetNeverSleep(bool value);
};

} // namespace engine
