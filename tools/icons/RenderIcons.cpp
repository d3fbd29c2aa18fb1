// Renders the game's icons from the robot: the main menu's robot, in its battle form with its default
// weapons and skin, drawn offscreen without the menu's interface or turntable, cut out of its background and
// written as square PNGs at the sizes a desktop asks for.
//
//   voltrun_icons FOLDER [SIZE...]     writes FOLDER/voltrun-SIZE.png (default sizes 16 to 512)
//
// Exits 0 when the icons are written, 77 when the machine has no OpenGL 3.3 context to draw with, 1 otherwise.
//
// The cut-out draws the same frame over black and over white: where the two agree the robot is opaque, and
// their difference gives the coverage of its edges.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/Content.h"
#include "content/GameModules.h"
#include "content/menu/Turntable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace {

constexpr int RENDER_SIZE = 1024;
constexpr int MENU_SCENE = 1;
constexpr int EXIT_NO_GL = 77;

struct Image {
    int size = 0;
    std::vector<float> rgba; // premultiplied, 0..1
};

// The robot's colour and coverage from the frame drawn over black and over white.
Image CutOut(const std::vector<std::uint8_t>& black, const std::vector<std::uint8_t>& white, int size) {
    Image out;
    out.size = size;
    out.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t p = 0; p < static_cast<std::size_t>(size) * size; ++p) {
        float difference = 0.0f;
        for (int c = 0; c < 3; ++c) difference += (white[p * 4 + c] - black[p * 4 + c]) / 255.0f;
        const float alpha = std::clamp(1.0f - difference / 3.0f, 0.0f, 1.0f);
        // Over black the drawn colour is the premultiplied colour itself.
        for (int c = 0; c < 3; ++c) out.rgba[p * 4 + c] = std::min(black[p * 4 + c] / 255.0f, alpha);
        out.rgba[p * 4 + 3] = alpha;
    }
    return out;
}

// Area average onto size x size pixels (premultiplied, so edges do not darken).
Image Shrink(const Image& from, int size) {
    Image out;
    out.size = size;
    out.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0.0f);
    const double scale = static_cast<double>(from.size) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int x0 = static_cast<int>(std::floor(x * scale)), x1 = static_cast<int>(std::ceil((x + 1) * scale));
            const int y0 = static_cast<int>(std::floor(y * scale)), y1 = static_cast<int>(std::ceil((y + 1) * scale));
            double sum[4] = {0, 0, 0, 0};
            double weight = 0.0;
            for (int sy = y0; sy < std::min(y1, from.size); ++sy)
                for (int sx = x0; sx < std::min(x1, from.size); ++sx) {
                    // How much of the source pixel lies inside the destination pixel.
                    const double wx = std::min<double>(sx + 1, (x + 1) * scale) - std::max<double>(sx, x * scale);
                    const double wy = std::min<double>(sy + 1, (y + 1) * scale) - std::max<double>(sy, y * scale);
                    const double w = std::max(0.0, wx) * std::max(0.0, wy);
                    const std::size_t i = (static_cast<std::size_t>(sy) * from.size + sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += from.rgba[i + c] * w;
                    weight += w;
                }
            const std::size_t o = (static_cast<std::size_t>(y) * size + x) * 4;
            for (int c = 0; c < 4; ++c) out.rgba[o + c] = static_cast<float>(weight > 0 ? sum[c] / weight : 0.0);
        }
    return out;
}

// The smallest square holding every visible pixel, with a margin, centred on them (transparent outside).
Image CropToRobot(const Image& from) {
    int left = from.size, right = -1, top = from.size, bottom = -1;
    for (int y = 0; y < from.size; ++y)
        for (int x = 0; x < from.size; ++x)
            if (from.rgba[(static_cast<std::size_t>(y) * from.size + x) * 4 + 3] > 0.02f) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return from;
    const int side = static_cast<int>(std::max(right - left + 1, bottom - top + 1) * 1.06f);
    const int x0 = (left + right + 1) / 2 - side / 2, y0 = (top + bottom + 1) / 2 - side / 2;
    Image out;
    out.size = side;
    out.rgba.assign(static_cast<std::size_t>(side) * side * 4, 0.0f);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= from.size || sy >= from.size) continue;
            std::copy_n(&from.rgba[(static_cast<std::size_t>(sy) * from.size + sx) * 4], 4,
                        &out.rgba[(static_cast<std::size_t>(y) * side + x) * 4]);
        }
    return out;
}

std::vector<std::uint8_t> ToPng(const Image& image) {
    std::vector<std::uint8_t> bytes(image.rgba.size());
    for (std::size_t p = 0; p < image.rgba.size(); p += 4) {
        const float alpha = image.rgba[p + 3];
        for (int c = 0; c < 3; ++c) {
            const float straight = alpha > 0.0f ? image.rgba[p + c] / alpha : 0.0f;
            bytes[p + c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
        }
        bytes[p + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    }
    return bytes;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "voltrun_icons: %s\n", what.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: voltrun_icons FOLDER [SIZE...]");
    const std::filesystem::path folder = argv[1];
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > RENDER_SIZE) return Fail(std::string("not an icon size: ") + argv[i]);
        sizes.push_back(size);
    }
    if (sizes.empty()) sizes = {16, 24, 32, 48, 64, 128, 256, 512};

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("voltrun-icons-" + std::to_string(getpid()));
    engine::EngineConfig config;
    config.dataDir = scratch;
    config.memorySettings = true;
    engine::Engine world(config);
    content::GameModules modules(world);
    content::RegisterAll(world);
    engine::RenderModule& render = modules.render();
    engine::WindowedRunner runner(world, render);
    engine::UiModule& ui = modules.ui();
    runner.SetViewportListener(
        [&ui](int w, int h) { ui.SetScreenSize(engine::Vec2(static_cast<float>(w), static_cast<float>(h))); });
    engine::WindowSettings window;
    window.width = window.height = RENDER_SIZE;
    window.hidden = true;
    window.vsync = false;
    window.resizable = false;
    if (std::string error; !runner.Open(window, &error)) {
        Fail("no OpenGL 3.3 context: " + error);
        return EXIT_NO_GL;
    }

    world.LoadScene(0);
    for (int i = 0; i < 900 && world.activeSceneIndex() != MENU_SCENE; ++i) runner.RunFrame(1.0f / 60.0f);
    if (world.activeSceneIndex() != MENU_SCENE) return Fail("the main menu did not open");

    // The robot alone: no interface, no turntable, turned three quarters towards the camera.
    render.SetUiDrawList(nullptr);
    content::Turntable* turntable = world.FindComponent<content::Turntable>();
    if (!turntable) return Fail("the menu has no robot");
    turntable->SetEnabled(false);
    engine::GameObject& robot = turntable->gameObject();
    robot.transform().SetPosition(engine::Vec3(0.0f, 0.75f, 0.0f));
    robot.transform().SetRotation(engine::Math::Euler(engine::Vec3(0.0f, 215.0f, 0.0f)));
    if (engine::GameObject* plinth = world.Find("Turntable")) plinth->SetActive(false);
    // Time for the robot to unfold into its battle form.
    for (int i = 0; i < 120; ++i) runner.RunFrame(1.0f / 60.0f);

    engine::Camera* camera = engine::Camera::MainOf(world);
    if (!camera) return Fail("the menu has no camera");
    // The whole robot in view, from a little above; the picture is then cropped to it.
    camera->transform().SetPosition(engine::Vec3(0.0f, 2.2f, -5.5f));
    camera->transform().LookAt(engine::Vec3(0.0f, 0.9f, 0.0f));
    camera->SetFieldOfView(40.0f);

    std::vector<std::uint8_t> frames[2];
    for (int pass = 0; pass < 2; ++pass) {
        const float grey = static_cast<float>(pass);
        camera->SetBackgroundColor(engine::Vec4(grey, grey, grey, 1.0f));
        render.DrawNow(world);
        int w = 0, h = 0;
        if (!render.CaptureFrame(frames[pass], w, h) || w != RENDER_SIZE || h != RENDER_SIZE)
            return Fail("the frame could not be read");
    }
    const Image full = CropToRobot(CutOut(frames[0], frames[1], RENDER_SIZE));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int size : sizes) {
        const Image icon = Shrink(full, size);
        const std::filesystem::path file = folder / ("voltrun-" + std::to_string(size) + ".png");
        if (!engine::PngWriter::Write(file, size, size, ToPng(icon))) return Fail("could not write " + file.string());
        std::printf("%s\n", file.c_str());
    }
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
