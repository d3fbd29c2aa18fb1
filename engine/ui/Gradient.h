#pragma once
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

/// A colour that varies along t in [0, 1], defined by colour keys and alpha keys.
///
/// Evaluate blends linearly between the neighbouring keys (in Fixed mode it takes the first key at or after
/// t, so colours change in steps); before the first key and after the last it holds the end key. Without
/// keys colour is white and alpha 1.
class Gradient {
  public:
    /// A colour (RGB, alpha ignored) at a time. [0, 1]
    struct ColorKey {
        Vec3 color{1.0f};
        float time = 0.0f;
    };
    /// An alpha at a time. [0, 1]
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };
    /// Blend between keys, or step at each key.
    enum class Mode { Blend, Fixed };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

    /// Replaces the keys (they are sorted by time).
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }
    Mode mode() const { return mode_; }
    void SetMode(Mode m) { mode_ = m; }

    /// RGBA at t (clamped to [0, 1]).
    Vec4 Evaluate(float t) const;

  private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
    Mode mode_ = Mode::Blend;
};

} // namespace engine
