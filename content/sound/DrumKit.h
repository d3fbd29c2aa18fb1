#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "content/sound/DrumKitPatch.h"
#include "content/sound/DrumPiece.h"

namespace content {

/// A drum kit synthesised from a DrumKitPatch: each piece is rendered once, when first struck, then struck as
/// often as a pattern asks by mixing its samples in at a velocity.
class DrumKit {
  public:
    DrumKit(const DrumKitPatch& patch, int sampleRate, std::uint32_t seed);

    /// The samples of a piece, scaled by the patch's level for it.
    const std::vector<float>& Piece(DrumPiece piece);

  private:
    std::vector<float> Render(DrumPiece piece);
    std::vector<float> Kick();
    std::vector<float> Snare();
    std::vector<float> Clap();
    std::vector<float> Hat(float decay);
    std::vector<float> Shaker();
    std::vector<float> Rim();
    std::vector<float> Tom(float pitch);
    std::vector<float> Crash();

    DrumKitPatch patch_;
    int sampleRate_;
    std::uint32_t seed_;
    std::array<std::vector<float>, DRUM_PIECE_COUNT> pieces_;
    std::array<bool, DRUM_PIECE_COUNT> rendered_{};
};

} // namespace content
