#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "content/sound/DrumKitPatch.h"
#include "content/sound/DrumPiece.h"
#include "content/sound/InstrumentPatch.h"
#include "content/sound/SongStep.h"

namespace content {

/// Steps in a bar: lines and drum patterns are written in sixteenth notes.
inline constexpr int STEPS_PER_BAR = 16;

/// The settings of a music loop: key, tempo, form, harmony, the parts and their instruments, drums, effects
/// and loudness. SongRenderer turns it into samples.
///
/// The loop has one bar of four beats per chord. Each bar belongs to a section (a letter); parts and drums may
/// play a different line or groove per section. Lines are written in sixteenth notes and repeat when
/// shorter than the loop.
struct Song {
    /// A melodic part: its instrument, level in the mix and lines per section.
    struct Part {
        /// False: the part is silent.
        bool enabled = false;
        InstrumentPatch patch;
        /// Loudness of the part in the mix, in dB against the drums. [−40, 12]
        float level = 0.0f;
        /// Octaves above the part's usual register. [−2, 2]
        int octave = 0;
        /// Sixteenth-note steps by section letter ('*': every section without its own line).
        std::map<char, std::vector<SongStep>> lines;
    };
    /// The drum patterns of one section: for each DrumPiece, one character per sixteenth ("" : silent).
    /// 'X' accent, 'x' normal, 'o' ghost, '.' nothing.
    struct Groove {
        std::array<std::string, DRUM_PIECE_COUNT> patterns;
    };
    /// A tempo-synced echo of the lead (and some of the arpeggio).
    struct Echo {
        /// Delay in beats (0: no echo). [0, 4]
        float beats = 0.0f;
        /// Share of each repeat fed into the next. [0, 0.9]
        float feedback = 0.35f;
        /// Level of the first repeat against the lead. [0, 1]
        float mix = 0.3f;
        /// Share of the arpeggio sent to the echo. [0, 1]
        float arpSend = 0.0f;
        /// Low-pass on the repeats in Hz, so they grow darker as they fade.
        float damping = 4000.0f;
    };
    /// A slow low-pass sweep over the pads and the arpeggio, repeating every few bars.
    struct Sweep {
        /// Lowest and highest cutoff in Hz (from 0: no sweep).
        float from = 0.0f;
        float to = 0.0f;
        /// Bars of one closed-open-closed cycle (0: the whole loop); the loop must hold whole cycles.
        int bars = 0;
        /// Resonance of the swept filter. [0, 0.9]
        float resonance = 0.2f;
    };

    /// The name its clip carries ("Level 1 Classic").
    std::string name;
    /// Beats per minute. [40, 240]
    float bpm = 120.0f;
    /// Note number of the key's root (69 = A4); parts find their own octave. [24, 84]
    int root = 45;
    /// Semitone steps of the scale from the root.
    std::vector<int> scale;
    /// Scale degree of each bar's chord; the loop has one bar per entry. [1 to 16 bars]
    std::vector<int> chords;
    /// Section letter of each bar.
    std::string sections;
    /// Notes in a chord: 3 (triads) or 4 (sevenths).
    int chordSize = 3;
    /// The lead: melodySteps steps per bar (8 or 16) over the whole loop.
    std::vector<SongStep> melody;
    int melodySteps = 8;

    /// Plays the melody.
    Part lead;
    /// Steps are scale degrees above the bar's chord root.
    Part bass;
    /// Each note step strikes the bar's chord.
    Part pad;
    /// Steps are chord-tone indices, climbing an octave each chordSize.
    Part arp;

    /// False: no drums.
    bool drums = true;
    /// The sound of the drums.
    DrumKitPatch kit;
    /// Level of the drums in dB: the reference of the mix. [−40, 12]
    float drumsLevel = 0.0f;
    /// Grooves by section letter ('A' stands in for a section without its own).
    std::map<char, Groove> grooves;
    /// Patterns that replace the groove's in the last bar of each run of a section (and every eighth bar of a
    /// long run); pieces left empty keep the groove.
    Groove fill;
    /// A cymbal crash on the first beat of each run of a section.
    bool crash = false;

    /// The lead's echo.
    Echo echo;
    /// The sweep over the chords.
    Sweep sweep;
    /// Depth of the ducking of bass, pads and arpeggio after each kick. [0, 0.9]
    float pump = 0.0f;
    /// Share of a sixteenth by which the off-beat sixteenths are late. [0, 0.5]
    float swing = 0.0f;
    /// Loudness of the finished loop in dB RMS. [−30, −8]
    float loudness = -17.0f;
    /// The settings as text; two songs with the same key render to the same loop.
    std::string key;
};

} // namespace content
