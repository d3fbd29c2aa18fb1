/*
 * Turns a song's settings into samples by placing every note and drum hit on a grid of sixteenth
 * steps, each a whole number of samples. Play and PlayDrums first reduce lines and patterns to
 * steps, then add each sound to a bus at the sample StepStart gives. Render runs the parts in a
 * fixed order: drums first, because their kick times drive the ducking, then bass, arpeggio, pads
 * and lead, with each bus levelled before it joins the output. Two buses are reused throughout, so
 * a bus must be added to the output before it is cleared for the next part.
 */
#include "content/sound/SongRenderer.h"

#include <algorithm>
#include <cmath>

#include "content/sound/DrumKit.h"
#include "content/sound/Instrument.h"
#include "content/sound/LoopBuffer.h"
#include "content/sound/LoopEffects.h"
#include "content/sound/Mastering.h"
#include "content/sound/Samples.h"
#include "content/sound/Seed.h"

namespace content {
namespace {

// Every bus is levelled to this RMS times its part's level before the mix.
constexpr float BUS_REFERENCE = 0.1f;
// The limiter starts bending at this level and never lets a sample reach the ceiling.
constexpr float LIMIT_KNEE = 0.6f;
constexpr float LIMIT_CEILING = 0.97f;

// The lowest note of each part's register: a root lands in the octave above it.
constexpr int LEAD_FLOOR = 60;
constexpr int BASS_FLOOR = 33;
constexpr int PAD_FLOOR = 53;

// Moves root by whole octaves into [floor, floor + 12). The upper end is excluded, so root 45
// gives 69 over floor 60 but 33 over floor 33.
int Register(int root, int floor) {
    while (root < floor) root += 12;
    while (root >= floor + 12) root -= 12;
    return root;
}

// Characters other than the three hit marks count as silence, and PlayDrums makes no hit for
// velocity 0.
float Velocity(char c) {
    switch (c) {
    case 'X':
        return 1.0f;
    case 'x':
        return 0.78f;
    case 'o':
        return 0.42f;
    default:
        return 0.0f;
    }
}

long StepSamples(const Song& song, int sampleRate) {
    // A beat holds four steps. At 120 bpm and 44100 Hz a step is 0.125 s = 5512.5 samples, rounded
    // to 5513. The floors of 1 avoid a division by zero and a step without length.
    return std::max(1L, std::lround(60.0 / std::max(song.bpm, 1.0f) / 4.0 * sampleRate));
}

// Amplitude decibels: 20 dB is a factor of 10, −6 dB about one half.
float FromDb(float db) { return std::pow(10.0f, db / 20.0f); }

void AddInto(std::vector<float>& dst, const std::vector<float>& src, float gain) {
    // The shorter buffer sets the count, so neither is overrun. The two must be different buffers,
    // as AddScaled requires.
    Samples::AddScaled(dst.data(), src.data(), std::min(dst.size(), src.size()), gain);
}

// The gain that brings a bus to the reference level times its part's level, measured while it plays.
float LevelGain(const std::vector<float>& bus, float levelDb) {
    const float rms = Mastering::ActiveRms(bus);
    // An RMS of 0.2 at −6 dB gives 0.1 × 0.5 / 0.2 = 0.25. An RMS of 0 yields gain 0 instead of a
    // division by zero.
    return rms > 0.0f ? BUS_REFERENCE * FromDb(levelDb) / rms : 0.0f;
}

} // namespace

// The song is kept by reference, so it must outlive the renderer and keep its tempo and chords
// unchanged, because the lengths are computed once here. The later members build on sampleRate_
// and stepSamples_, so the declaration order in the class matters.
SongRenderer::SongRenderer(const Song& song, int sampleRate)
    : song_(song), sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      bars_(std::max(1, static_cast<int>(song.chords.size()))), stepSamples_(StepSamples(song, sampleRate_)),
      stepSeconds_(static_cast<double>(stepSamples_) / sampleRate_), loopSamples_(LoopSamples(song, sampleRate_)) {}

std::size_t SongRenderer::LoopSamples(const Song& song, int sampleRate) {
    const std::size_t bars = std::max<std::size_t>(song.chords.size(), 1);
    // Uses the same fallback rate as the constructor, and multiplies the already rounded step, so
    // the length agrees exactly with the grid of StepStart: four bars of 5513-sample steps make
    // 352832 samples.
    return bars * STEPS_PER_BAR * static_cast<std::size_t>(StepSamples(song, sampleRate > 0 ? sampleRate : 44100));
}

long SongRenderer::StepStart(int step) const {
    long at = step * stepSamples_;
    // Swing delays odd steps only, so beats stay on the grid. With 5513-sample steps and swing
    // 0.25, step 3 starts at 16539 + 1378 = 17917. Steps past the loop's end are valid and give
    // positions beyond it.
    if (step % 2 == 1) at += std::lround(song_.swing * static_cast<double>(stepSamples_));
    return at;
}

int SongRenderer::ScaleNote(int degree) const {
    const int size = song_.scale.empty() ? 1 : static_cast<int>(song_.scale.size());
    // Floor, not integer division, so negative degrees work: in a seven-note scale degree −1
    // becomes octave −1, index 6. Truncation would give index −1, outside the scale.
    const int octave = static_cast<int>(std::floor(static_cast<float>(degree) / static_cast<float>(size)));
    const int index = degree - octave * size;
    return 12 * octave + (song_.scale.empty() ? 0 : song_.scale[static_cast<std::size_t>(index)]);
}

// Builds the chord from every second scale degree. With root 45, a major scale and floor 53, chord
// 0 gives 57, 61, 64 and chord 3 gives 54, 57, 62. There is at least one note, so the arpeggio can
// divide by the count.
std::vector<int> SongRenderer::Voicing(int bar) const {
    const int chord = ChordOf(bar);
    const int floor = PAD_FLOOR + 12 * song_.pad.octave;
    std::vector<int> notes;
    for (int k = 0; k < std::max(song_.chordSize, 1); ++k) {
        // Each chord tone in the same octave window: neighbouring chords then share or step between notes
        // instead of jumping, as a player's hands would.
        const int note = Register(song_.root + ScaleNote(chord + 2 * k), floor);
        notes.push_back(note);
    }
    // Folding into one octave can leave the tones out of pitch order; the arpeggio indexes them
    // and relies on rising notes.
    std::sort(notes.begin(), notes.end());
    return notes;
}

char SongRenderer::SectionOf(int bar) const {
    // A song without a letter for the bar plays it as part of the first section.
    return bar >= 0 && static_cast<std::size_t>(bar) < song_.sections.size()
               ? song_.sections[static_cast<std::size_t>(bar)]
               : 'A';
}

int SongRenderer::ChordOf(int bar) const {
    return song_.chords.empty() ? 0 : song_.chords[static_cast<std::size_t>(bar) % song_.chords.size()];
}

// Finds the first bar of the unbroken stretch of the same letter: in "AABB" bar 3 gives 2. The
// search stops at bar 0 and does not go round the loop.
int SongRenderer::RunStart(int bar) const {
    int start = bar;
    while (start > 0 && SectionOf(start - 1) == SectionOf(bar)) --start;
    return start;
}

std::vector<SongStep> SongRenderer::Flatten(const Song::Part& part) const {
    // Steps start out as rests, so a bar with no line to play stays silent.
    std::vector<SongStep> flat(static_cast<std::size_t>(bars_ * STEPS_PER_BAR));
    for (int bar = 0; bar < bars_; ++bar) {
        const char section = SectionOf(bar);
        auto line = part.lines.find(section);
        if (line == part.lines.end()) line = part.lines.find('*');
        if (line == part.lines.end()) line = part.lines.find('A');
        // A section whose own line exists but is empty is silent; it does not fall back to '*' or
        // 'A'.
        if (line == part.lines.end() || line->second.empty()) continue;
        const std::vector<SongStep>& steps = line->second;
        // Counting from the start of the run lets a line longer than a bar carry on through it and
        // restart with the next section. In a run of three bars, a 32-step line plays steps 0, 16
        // and 0 at the bar starts.
        const int from = (bar - RunStart(bar)) * STEPS_PER_BAR;
        for (int s = 0; s < STEPS_PER_BAR; ++s)
            flat[static_cast<std::size_t>(bar * STEPS_PER_BAR + s)] =
                steps[static_cast<std::size_t>(from + s) % steps.size()];
    }
    return flat;
}

std::vector<SongStep> SongRenderer::MelodySteps() const {
    std::vector<SongStep> flat;
    const int stretch = song_.melodySteps >= STEPS_PER_BAR ? 1 : STEPS_PER_BAR / std::max(song_.melodySteps, 1);
    for (const SongStep& step : song_.melody) {
        flat.push_back(step);
        SongStep after = step;
        // With 8 steps per bar each step fills two sixteenths. The extra one of a note becomes a
        // hold, so the note lasts longer instead of being struck twice.
        if (step.kind != SongStep::Kind::Rest) after.kind = SongStep::Kind::Hold;
        for (int k = 1; k < stretch; ++k) flat.push_back(after);
    }
    // Cuts a melody that is too long and fills a short one with rests, so the lead matches the
    // loop.
    flat.resize(static_cast<std::size_t>(bars_ * STEPS_PER_BAR));
    return flat;
}

void SongRenderer::Play(Role role, const Song::Part& part, LoopBuffer& bus) const {
    if (!part.enabled) return;
    const std::vector<SongStep> flat = role == Role::Lead ? MelodySteps() : Flatten(part);
    const int total = static_cast<int>(flat.size());
    // Mixing in the role gives each part its own noise, while the same song name always yields the
    // same seeds.
    Instrument instrument(part.patch, sampleRate_, Seed::Of(song_.name) ^ static_cast<std::uint32_t>(role) * 977u);
    const int leadBase = Register(song_.root, LEAD_FLOOR) + 12 * part.octave;
    const int bassBase = Register(song_.root, BASS_FLOOR) + 12 * part.octave;
    const double rate = sampleRate_;

    for (int i = 0; i < total; ++i) {
        const SongStep& step = flat[static_cast<std::size_t>(i)];
        // Holds are consumed by the note before them; a hold that follows a rest makes no sound.
        if (step.kind != SongStep::Kind::Note) continue;
        // Holds after the note lengthen it, round the loop's end if need be.
        int length = 1;
        // In a one-bar loop, a note on step 14 with holds on 15, 0 and 1 gets length 4 and ends at
        // step 18. The bound stops the search when everything but the note is a hold.
        while (length < total && flat[static_cast<std::size_t>((i + length) % total)].kind == SongStep::Kind::Hold)
            ++length;
        const long start = StepStart(i);
        const long end = StepStart(i + length);
        const double seconds = static_cast<double>(end - start) / rate;
        // A small breath before the next note keeps repeated notes distinct.
        const double gap = std::min(0.3 * stepSeconds_, 0.03);
        // The gap is 30% of a step but at most 0.03 s. For a single 5513-sample step at 44100 Hz
        // the cap applies, leaving 5513 − 1323 = 4190 samples.
        const int held = std::max(1, static_cast<int>(std::lround((seconds - gap) * rate)));
        const int bar = i / STEPS_PER_BAR;
        const int chord = ChordOf(bar);
        const float accent = i % 4 == 0 ? 1.0f : 0.82f;

        switch (role) {
        case Role::Lead: {
            // Lead degrees count from the key's root, not from the bar's chord.
            const int midi = leadBase + ScaleNote(step.degree) + step.accidental;
            bus.Add(instrument.Note(midi, held), start, 1.0f);
            break;
        }
        case Role::Bass: {
            // The chord's root stays low: above the fifth of the key it drops an octave.
            int chordRoot = bassBase + ScaleNote(chord) % 12;
            if (chordRoot > bassBase + 7) chordRoot -= 12;
            // Subtracting the two scale notes gives the interval above the chord root within the
            // scale. In a major scale with bassBase 33, chord 5 lies 9 semitones up, so its root
            // drops from 42 to 30; degree 2 then adds 12 − 9 = 3, giving 33.
            const int midi = chordRoot + ScaleNote(chord + step.degree) - ScaleNote(chord) + step.accidental;
            bus.Add(instrument.Note(midi, held), start, accent);
            break;
        }
        case Role::Pad: {
            // The step's degree plays no part here; its accidental shifts the whole chord.
            for (int note : Voicing(bar)) bus.Add(instrument.Note(note + step.accidental, held), start, 1.0f);
            break;
        }
        case Role::Arp: {
            const std::vector<int> chordNotes = Voicing(bar);
            const int n = static_cast<int>(chordNotes.size());
            // A negative degree would give a negative remainder and index outside the chord.
            const int d = std::max(step.degree, 0);
            // With three chord notes, degree 4 takes the second note one octave up. The fixed 12
            // puts the arpeggio an octave above the voicing.
            const int midi = chordNotes[static_cast<std::size_t>(d % n)] + 12 * (d / n) + 12 + step.accidental;
            bus.Add(instrument.Note(midi, held), start, accent);
            break;
        }
        }
    }
}

// Besides filling the bus, appends the start sample of each kick for Render's ducking. With drums
// off, kicks is left as it was.
void SongRenderer::PlayDrums(LoopBuffer& bus, std::vector<long>& kicks) const {
    if (!song_.drums) return;
    DrumKit kit(song_.kit, sampleRate_, Seed::Of(song_.name) + 5u);
    const int total = bars_ * STEPS_PER_BAR;
    // Hits first, so an open hat can be choked by the closed hat that follows it.
    struct Hit {
        DrumPiece piece;
        int step;
        float velocity;
    };
    std::vector<Hit> hits;
    for (int bar = 0; bar < bars_; ++bar) {
        const char section = SectionOf(bar);
        auto groove = song_.grooves.find(section);
        if (groove == song_.grooves.end()) groove = song_.grooves.find('A');
        // A bar without a groove is skipped whole, so it gets neither fill nor crash.
        if (groove == song_.grooves.end()) continue;
        const int runStart = RunStart(bar);
        const bool lastOfRun = bar + 1 == bars_ || SectionOf(bar + 1) != section;
        // A run of 12 bars starting at bar 0 has fills in bars 7 and 11.
        const bool fill = lastOfRun || (bar - runStart + 1) % 8 == 0;
        for (int p = 0; p < DRUM_PIECE_COUNT; ++p) {
            const std::string& fillPattern = song_.fill.patterns[static_cast<std::size_t>(p)];
            const bool useFill = fill && !fillPattern.empty();
            const std::string& pattern = useFill ? fillPattern : groove->second.patterns[static_cast<std::size_t>(p)];
            if (pattern.empty()) continue;
            // A fill is read from its first character, whereas a groove pattern continues from the
            // start of the run.
            const int from = useFill ? 0 : (bar - runStart) * STEPS_PER_BAR;
            for (int s = 0; s < STEPS_PER_BAR; ++s) {
                const float v = Velocity(pattern[static_cast<std::size_t>(from + s) % pattern.size()]);
                if (v > 0.0f) hits.push_back({static_cast<DrumPiece>(p), bar * STEPS_PER_BAR + s, v});
            }
        }
        if (song_.crash && (bar == runStart || bar == 0)) hits.push_back({DrumPiece::Crash, bar * STEPS_PER_BAR, 1.0f});
    }
    std::vector<int> closedHats;
    for (const Hit& h : hits)
        if (h.piece == DrumPiece::Hat) closedHats.push_back(h.step);
    // The binary search below needs ascending steps.
    std::sort(closedHats.begin(), closedHats.end());

    const std::size_t fade = static_cast<std::size_t>(0.006 * sampleRate_);
    for (const Hit& h : hits) {
        const long start = StepStart(h.step);
        // Stays 0 for hits that no closed hat cuts short.
        std::size_t maxLength = 0;
        if (h.piece == DrumPiece::OpenHat && !closedHats.empty()) {
            // Looks strictly later, so a closed hat on the same step does not choke the open one.
            auto next = std::upper_bound(closedHats.begin(), closedHats.end(), h.step);
            // With no closed hat left, the first one of the next pass does the choking: in a
            // one-bar loop, an open hat on step 14 and a closed one on step 0 give step 16.
            const int nextStep = next != closedHats.end() ? *next : closedHats.front() + total;
            // The fade is added to the distance, so the open hat dies away under the start of the
            // closed one.
            maxLength = static_cast<std::size_t>(std::max(1L, StepStart(nextStep) - start)) + fade;
        }
        bus.Add(kit.Piece(h.piece), start, h.velocity, maxLength, maxLength ? fade : 0);
        if (h.piece == DrumPiece::Kick) kicks.push_back(start);
    }
}

std::vector<float> SongRenderer::Render() const {
    // A loop is long (a million samples and more), so the parts take turns in a few shared buses instead of
    // one buffer each.
    const std::size_t n = loopSamples_;
    if (song_.chords.empty()) return std::vector<float>(n, 0.0f);
    const int rate = sampleRate_;
    // Taken from the rounded step rather than the tempo, so echo and ducking stay aligned with the
    // notes.
    const double beatSamples = 4.0 * static_cast<double>(stepSamples_);
    std::vector<float> out(n, 0.0f);
    LoopBuffer bus(n), arp(n);

    std::vector<long> kicks;
    PlayDrums(bus, kicks);
    AddInto(out, bus.samples(), LevelGain(bus.samples(), song_.drumsLevel));
    const bool pumps = song_.pump > 0.0f && !kicks.empty();
    // Empty when nothing pumps, so duck may be read only where pumps is true.
    const std::vector<float> duck =
        pumps ? LoopEffects::Ducking(n, kicks, song_.pump, static_cast<int>(0.9 * beatSamples)) : std::vector<float>();

    bus.Clear();
    Play(Role::Bass, song_.bass, bus);
    const float gBass = LevelGain(bus.samples(), song_.bass.level);
    // The bass breathes with the kick too, less deeply than the chords.
    constexpr float BASS_DUCK = 0.7f;
    if (pumps) {
        // Where duck is 0.4 the bass is scaled by 1 − 0.7 × 0.6 = 0.58.
        for (std::size_t i = 0; i < n; ++i) out[i] += bus.samples()[i] * gBass * (1.0f - BASS_DUCK * (1.0f - duck[i]));
    } else {
        AddInto(out, bus.samples(), gBass);
    }

    // Pads and arpeggio share one bus: they pump with the kick and go through the sweep together.
    Play(Role::Arp, song_.arp, arp);
    const float gArp = LevelGain(arp.samples(), song_.arp.level);
    bus.Clear();
    Play(Role::Pad, song_.pad, bus);
    const float gPads = LevelGain(bus.samples(), song_.pad.level);
    // An alias of the shared bus, not a copy: the result must reach the output before the bus is
    // cleared for the lead.
    std::vector<float>& chords = bus.samples();
    // Both gains were measured on the separate, unpumped parts, so ducking and sweep do not
    // disturb the balance.
    for (std::size_t i = 0; i < n; ++i) chords[i] = chords[i] * gPads + arp.samples()[i] * gArp;
    if (pumps)
        for (std::size_t i = 0; i < n; ++i) chords[i] *= duck[i];
    if (song_.sweep.from > 0.0f) {
        // Whole cycles only: 8 bars with a 4-bar sweep give 2, and a sweep longer than the loop
        // gives 1.
        const int cycles = song_.sweep.bars > 0 ? std::max(1, bars_ / song_.sweep.bars) : 1;
        LoopEffects::Sweep(chords, song_.sweep.from, song_.sweep.to, cycles, song_.sweep.resonance, rate);
    }
    AddInto(out, chords, 1.0f);

    bus.Clear();
    Play(Role::Lead, song_.lead, bus);
    const float gLead = LevelGain(bus.samples(), song_.lead.level);
    AddInto(out, bus.samples(), gLead);
    if (song_.echo.beats > 0.0f) {
        // The echo's send: the lead and a share of the arpeggio, built in the arpeggio's bus.
        std::vector<float>& send = arp.samples();
        const float arpSend = gArp * song_.echo.arpSend;
        // Overwrites the arpeggio in place, which is possible because its dry sound is already in
        // the output. The arpeggio reaches the echo without ducking or sweep.
        for (std::size_t i = 0; i < n; ++i) send[i] = bus.samples()[i] * gLead + send[i] * arpSend;
        // With 5513-sample steps, 0.75 beats is 0.75 × 22052 = 16539 samples, exactly three steps.
        const int delay = static_cast<int>(std::lround(song_.echo.beats * beatSamples));
        AddInto(out, LoopEffects::Echo(send, delay, song_.echo.feedback, song_.echo.damping, rate), song_.echo.mix);
    }

    // Comes last because loudness and limiting apply to the whole sum, echo included.
    Mastering::Master(out, song_.loudness, LIMIT_KNEE, LIMIT_CEILING);
    return out;
}

} // namespace content
