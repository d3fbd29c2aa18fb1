/*
 * Runs the real game in a window, hidden when offscreen, and turns its frames into pictures whose
 * pixels can be compared with theme colours. Open() must come first, as it creates the modules and
 * the runner that the other steps use; ReachMenu() then runs the start-up. Shot() passes each
 * picture through a PNG file on disk.
 */
#include "tests/game/ui/RenderedMenu.h"

#include <cmath>

#include <stb_image.h>

#include "content/ui/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/platform/WindowSettings.h"

namespace menu_test {

engine::Vec3 ThemeRgb(std::string_view name, float shade) {
    // Static, so the theme file is read on the first call only.
    static const content::Theme theme = content::Theme::FromFile(engine::Paths::GameDataDir() / "ui" / "theme.json",
                                                                 engine::Paths::GameDataDir() / "fonts");
    return engine::Vec3(theme.Colour(content::ColourRef{std::string(name), -1.0f, shade}));
}

engine::Vec3 Picture::At(int x, int y) const {
    // Screen positions count y from the bottom, while the image stores its top row first. In a
    // 1280x720 picture, (0, 0) is row 719 and starts at byte 719 * 1280 * 4 = 3681280. The
    // position must lie inside the picture, which Near() checks before calling.
    const int row = height - 1 - y;
    const std::size_t i =
        (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return engine::Vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
}

bool Picture::Near(int x, int y, const engine::Vec3& want, float tolerance) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const engine::Vec3 got = At(x, y);
    // Each channel is judged alone: with a tolerance of 0.06, a wanted 0.3 accepts about 0.24 to
    // 0.36.
    return std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
           std::fabs(got.b - want.b) <= tolerance;
}

bool RenderedGame::Open(int width, int height, std::string* error, bool offscreen) {
    // SDL picks its drivers when it is initialised, so these are set before the window opens; the
    // final 1 replaces a value already in the environment.
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    else setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    modules_ = std::make_unique<content::GameModules>(tw.world());
    content::RegisterAll(tw.world());
    runner_ = std::make_unique<engine::WindowedRunner>(tw.world(), modules_->render());
    engine::UiModule* ui = &modules_->ui();
    runner_->SetViewportListener(
        [ui](int w, int h) { ui->SetScreenSize(engine::Vec2(static_cast<float>(w), static_cast<float>(h))); });
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = offscreen;
    settings.vsync = false;
    settings.resizable = !offscreen;
    return runner_->Open(settings, error);
}

RenderedGame::~RenderedGame() {
    // The runner uses the render module and its listener points at the interface module, so it has
    // to go before them.
    runner_.reset();
    modules_.reset();
}

void RenderedGame::Frames(int count) {
    // A fixed step keeps runs comparable: 30 frames are half a second of game time, however long
    // drawing takes.
    for (int i = 0; i < count; ++i) runner_->RunFrame(1.0f / 60.0f);
}

bool RenderedGame::ReachMenu() {
    world().LoadScene(0);
    for (int i = 0; i < 600 && world().activeSceneIndex() != 1; ++i) Frames(1);
    Frames(20);
    return world().activeSceneIndex() == 1;
}

engine::Vec2 RenderedGame::Centre(const std::string& name) {
    engine::GameObject* o = world().Find(name);
    // A negative position stands for "not found"; callers test x for it.
    if (!o) return engine::Vec2(-1.0f);
    const engine::RectTransform* rt = o->GetComponent<engine::RectTransform>();
    return rt ? rt->screenRect().center() : engine::Vec2(-1.0f);
}

engine::Vec2 RenderedGame::Size(const std::string& name) {
    engine::GameObject* o = world().Find(name);
    const engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->screenRect().size() : engine::Vec2(0.0f);
}

void RenderedGame::Tap(const std::string& name) {
    const engine::Vec2 at = Centre(name);
    EXPECT_GE(at.x, 0.0f) << name << " is not on screen";
    modules_->ui().Tap(at);
    Frames(3);
}

std::filesystem::path RenderedGame::ShotFolder() {
    std::filesystem::path folder = std::filesystem::current_path() / "menu-shots";
    std::filesystem::create_directories(folder);
    return folder;
}

Picture RenderedGame::Shot(const std::string& name) {
    const std::filesystem::path path = ShotFolder() / (name + ".png");
    // Removes the picture of an earlier run, so that a failed screenshot cannot be mistaken for a
    // new one.
    std::filesystem::remove(path);
    modules_->render().RequestScreenshot(path);
    // The request is served while frames run, so the file can be read only after them.
    Frames(2);
    Picture p;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, matching the four bytes per pixel that
    // At() expects.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
        stbi_image_free(data);
    }
    return p;
}

} // namespace menu_test
