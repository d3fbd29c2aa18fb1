#pragma once
#include <string>

namespace engine {

/// Device and screen facts for diagnostics and defaults. The window backend fills it from the real device;
/// headless runs keep these defaults (shader level from the "Shader Level" setting when present).
struct SystemInfo {
    std::string deviceModel = "PC";
    std::string deviceType = "Desktop";
    std::string operatingSystem = "Linux";
    int systemMemorySize = 0;          ///< Megabytes.
    std::string graphicsDeviceName = "Null Device";
    std::string graphicsDeviceVersion = "None";
    int graphicsMemorySize = 0;        ///< Megabytes.
    int maxTextureSize = 0;
    int graphicsShaderLevel = 50;      ///< 10 x the GL major.minor shading level (3.3 core -> 45 or more).
    bool supportsComputeShaders = false;
    int processorCount = 1;
    std::string processorType;
    bool supports3DTextures = false;
    bool supportsShadows = false;
    std::string platform = "LinuxPlayer";
    int screenWidth = 1280;            ///< Pixels.
    int screenHeight = 720;            ///< Pixels.
    float screenDpi = 96.0f;

    /// The world's current facts (one per process; the window backend updates them).
    static SystemInfo& Current();
};

} // namespace engine
