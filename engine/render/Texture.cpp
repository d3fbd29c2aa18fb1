/*
 * Keeps an image as bytes in memory and moves its version whenever they change, which is how a GPU
 * copy learns it is stale. The texels may be left to a painter function that waits until something
 * needs them; reads and single-texel writes run it first, while whole-image writes throw it away.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int MAX_SIZE = 8192;

std::uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0; // also not-a-number
    if (v >= 1.0f) return 255;
    // Rounds to nearest rather than down: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}
} // namespace

Texture::Texture(int width, int height, const Vec4& fill, std::string name)
    : name_(std::move(name)), width_(std::clamp(width, 1, MAX_SIZE)), height_(std::clamp(height, 1, MAX_SIZE)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
    Fill(fill);
}

void Texture::PaintLater(std::function<void(Texture&)> paint) {
    painter_ = std::move(paint);
    // The version moves now, since the later painting does not move it; a copy made earlier is
    // thereby refreshed.
    Changed();
}

void Texture::Paint() const {
    if (!painter_) return;
    // A texture is only ever made as a changeable object (see the asset store), so painting through it is sound.
    Texture& self = const_cast<Texture&>(*this);
    // The painter is taken out before it runs, so its own calls to pixels() or SetPixel find none
    // waiting and do not start it again.
    const std::function<void(Texture&)> paint = std::move(self.painter_);
    self.painter_ = nullptr;
    struct Painting {
        Texture& texture;
        explicit Painting(Texture& t) : texture(t) { texture.painting_ = true; }
        ~Painting() { texture.painting_ = false; }
    } painting(self);
    paint(self);
}

Vec4 Texture::GetPixel(int x, int y) const {
    Paint();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    return Vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const Vec4& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Paints first, or a painter run later would overwrite this texel.
    Paint();
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    pixels_[i] = ToByte(color.r);
    pixels_[i + 1] = ToByte(color.g);
    pixels_[i + 2] = ToByte(color.b);
    pixels_[i + 3] = ToByte(color.a);
    Changed();
}

void Texture::Fill(const Vec4& color) {
    painter_ = nullptr;
    const std::uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    Changed();
}

bool Texture::SetPixels(const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != pixels_.size()) return false;
    painter_ = nullptr;
    pixels_ = rgba;
    Changed();
    return true;
}

} // namespace engine
