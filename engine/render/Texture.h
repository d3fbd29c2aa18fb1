#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/RenderResource.h"

namespace engine {

/// An RGBA8 image made by code (skins, decals, the font atlas). Row 0 is at v = 0, the bottom of the image as
/// it appears on a primitive's face; colours have straight alpha.
class Texture : public RenderResource {
public:
    /// How texels are blended when sampled.
    enum class Filter { Point, Bilinear };
    /// What lies outside [0, 1].
    enum class Wrap { Repeat, Clamp };

    /// A width × height texture filled with fill. Sizes are clamped to [1, 8192].
    Texture(int width, int height, const Vec4& fill = Vec4(1.0f), std::string name = {});

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Colour of a texel (components 0..1); coordinates are clamped to the image.
    Vec4 GetPixel(int x, int y) const;
    /// Sets a texel (components clamped to 0..1); out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Vec4& color);
    /// Sets every texel.
    void Fill(const Vec4& color);
    /// Replaces the texels with width × height × 4 bytes, row 0 first; a buffer of the wrong size is refused.
    bool SetPixels(const std::vector<std::uint8_t>& rgba);
    /// The texels, 4 bytes each, row 0 first.
    const std::vector<std::uint8_t>& pixels() const {
        Paint();
        return pixels_;
    }
    /// Direct access for generators; call MarkChanged() after writing.
    std::vector<std::uint8_t>& pixels() {
        Paint();
        return pixels_;
    }
    /// Records that pixels() was written directly.
    void MarkChanged() { Changed(); }

    /// Leaves the texels to paint, which is run once, the first time they are read or written (drawn, sampled,
    /// changed), and then let go: a picture that is never shown is never painted. paint writes the texels as a
    /// generator would (pixels(), SetPixel); its writes count as the texture's first contents, not as a change.
    /// Replaces a painter not run yet; Fill and SetPixels replace every texel, so they drop it.
    void PaintLater(std::function<void(Texture&)> paint);
    /// True while a painter waits to be run.
    bool waitsToBePainted() const { return static_cast<bool>(painter_); }

    Filter filter() const { return filter_; }
    void SetFilter(Filter f) {
        filter_ = f;
        Touch();
    }
    Wrap wrap() const { return wrap_; }
    void SetWrap(Wrap w) {
        wrap_ = w;
        Touch();
    }

private:
    // Runs a waiting painter.
    void Paint() const;
    // Touch, except while the first contents are painted.
    void Changed() {
        if (!painting_) Touch();
    }

    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    Filter filter_ = Filter::Bilinear;
    Wrap wrap_ = Wrap::Repeat;
    mutable std::function<void(Texture&)> painter_;
    bool painting_ = false;
};

} // namespace engine
