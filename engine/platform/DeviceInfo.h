#pragma once

namespace engine {

struct SystemInfo;
class SettingsStore;
class Window;

/// Fills SystemInfo with the facts of this machine: the device, processor and memory always, the graphics
/// device and screen from the window's OpenGL context when there is one.
class DeviceInfo {
public:
    /// Device, operating system, memory and processor (no window needed).
    static void FillHost(SystemInfo& info);
    /// Graphics device (name, version, memory, limits, shader level) from the current OpenGL context, and
    /// the screen size and density of the window's display. Needs the window's context to be current.
    static void FillGraphics(SystemInfo& info, const Window& window);
    /// Headless runs: no graphics device; the shader level comes from the "Shader Level" setting when present.
    static void FillHeadless(SystemInfo& info, const SettingsStore& settings);
    /// The shader level reported for an OpenGL version: 30 below 3.0, 35 for 3.0–3.2, 45 for 3.3,
    /// 46 for 4.0–4.2, 50 from 4.3 (compute shaders) on.
    static int ShaderLevelForGl(int major, int minor);
};

} // namespace engine
