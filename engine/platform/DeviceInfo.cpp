/*
 * Collects machine facts from sysfs, procfs, the os-release file, SDL and the current OpenGL
 * context into SystemInfo. The text helpers return an empty string when a source is missing, which
 * lets the fill methods substitute values such as "PC" or "Unknown" instead of failing.
 * FillHeadless runs FillHost itself, while FillGraphics sets only graphics and screen fields and
 * leaves the host part to a separate call.
 */
#include "engine/platform/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/utsname.h>

#include "engine/core/SettingsStore.h"
#include "engine/core/SystemInfo.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

std::string Trim(std::string s) {
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() of the reverse iterator is the position just past the last non-space character. An
    // all-space string is already empty here, so nothing more is erased.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

// The value of the first "key<spaces>: value" line of a /proc style file.
std::string Field(const char* path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        const auto colon = line.find(':');
        // Splits at the first colon, so the value may contain others. A matching line without a
        // colon is skipped and the search goes on.
        if (colon != std::string::npos) return Trim(line.substr(colon + 1));
    }
    return {};
}

std::string OsRelease() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME="; the quotes around the value are removed as well.
            std::string v = line.substr(12);
            v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
            return v;
        }
    return {};
}

std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on error, and a std::string must not be built from null.
    return s ? s : "";
}

} // namespace

int DeviceInfo::ShaderLevelForGl(int major, int minor) {
    // Packs the version as 3.2 -> 32, which needs a one-digit minor. The tests run from the
    // highest down, so 32 passes over 43, 40 and 33 and yields 35.
    const int v = major * 10 + minor;
    if (v >= 43) return 50;
    if (v >= 40) return 46;
    if (v >= 33) return 45;
    if (v >= 30) return 35;
    return 30;
}

void DeviceInfo::FillHost(SystemInfo& info) {
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Trimming again removes the joining space when one part is empty; with both empty the result
    // is empty and "PC" is used.
    const std::string model = Trim(vendor + " " + product);
    info.deviceModel = model.empty() ? "PC" : model;
    info.deviceType = "Desktop";
    utsname u{};
    std::string os = "Linux";
    if (uname(&u) == 0) os = std::string(u.sysname) + " " + u.release;
    const std::string distro = OsRelease();
    info.operatingSystem = distro.empty() ? os : os + " / " + distro;
    // SDL reports mebibytes.
    info.systemMemorySize = std::max(0, SDL_GetSystemRAM());
    info.processorCount = std::max(1, SDL_GetCPUCount());
    const std::string cpu = Field("/proc/cpuinfo", "model name");
    info.processorType = cpu.empty() ? "Unknown" : cpu;
    info.platform = "LinuxPlayer";
}

void DeviceInfo::FillGraphics(SystemInfo& info, const Window& window) {
    const std::string vendor = GlString(GL_VENDOR);
    const std::string renderer = GlString(GL_RENDERER);
    info.graphicsDeviceName = renderer.empty() ? "Unknown" : renderer;
    info.graphicsDeviceVersion = "OpenGL " + GlString(GL_VERSION);
    // epoxy packs the version as major * 10 + minor, so 45 is split back into 4 and 5.
    const int version = epoxy_gl_version();
    info.graphicsShaderLevel = ShaderLevelForGl(version / 10, version % 10);
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    info.maxTextureSize = maxTexture;
    // Compute shaders are core from 4.3; older contexts may still offer them through the
    // extension.
    info.supportsComputeShaders = version >= 43 || epoxy_has_gl_extension("GL_ARB_compute_shader");
    info.supports3DTextures = true; // core in every OpenGL 3.3 context
    info.supportsShadows = true;    // depth textures and comparison samplers are core as well
    // Stays 0 when neither vendor extension is present. Both report kibibytes, so 8388608 becomes
    // 8192.
    info.graphicsMemorySize = 0;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(0x9047 /* GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, &kb);
        info.graphicsMemorySize = kb / 1024;
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        // This query writes four integers, so the array must hold all four; only the first is
        // used.
        GLint free[4] = {};
        glGetIntegerv(0x87FC /* TEXTURE_FREE_MEMORY_ATI */, free);
        info.graphicsMemorySize = free[0] / 1024;
    }
    // Empties the error queue so that an error raised by the queries above is not blamed on later
    // GL calls.
    while (glGetError() != GL_NO_ERROR) {
    }
    info.screenWidth = window.drawableWidth();
    info.screenHeight = window.drawableHeight();
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window.nativeHandle()));
    // SDL_GetDisplayDPI returns 0 on success. A failed lookup or a density of zero falls back to
    // 96.
    info.screenDpi = (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) ? ddpi : 96.0f;
}

void DeviceInfo::FillHeadless(SystemInfo& info, const SettingsStore& settings) {
    FillHost(info);
    info.graphicsDeviceName = "Null Device";
    info.graphicsDeviceVersion = "None";
    info.graphicsMemorySize = 0;
    info.maxTextureSize = 0;
    info.supportsComputeShaders = false;
    info.supports3DTextures = false;
    info.supportsShadows = false;
    // Without the setting, the shader level already in info is kept.
    if (settings.HasKey("Shader Level")) info.graphicsShaderLevel = settings.GetInt("Shader Level", info.graphicsShaderLevel);
}

} // namespace engine
