#pragma once

namespace content {

/// The pieces of a DrumKit, in the order of its level table.
enum class DrumPiece { Kick, Snare, Clap, Hat, OpenHat, Shaker, Rim, LowTom, HighTom, Crash };

/// Number of DrumPiece values.
constexpr int DRUM_PIECE_COUNT = 10;

} // namespace content
