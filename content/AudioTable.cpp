/*
 * Turns the JSON text of the game's audio description into an AudioTable, stopping with an
 * exception at the first problem it meets. FromFile reads the text and hands it to FromJson, which
 * gathers the named instruments and drum kits in a Library before it parses the tunes that look
 * them up, and then parses the sound effects. The parsing functions keep no state between calls:
 * the Library goes down by const reference, and a tune's parts and drums are written straight into
 * the Song being built. Errors gain context as they climb, so a message can name the file, the
 * table, the tune and the instrument before the cause.
 */
#include "content/AudioTable.h"

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "content/TextFile.h"

namespace content {
namespace {

using nlohmann::json;

// Both ends of the range are allowed. The test is a negated "inside" rather than two "outside"
// tests, because NaN fails both comparisons and is thus rejected too.
void CheckRange(float value, float lo, float hi, const char* what) {
    if (!(value >= lo && value <= hi))
        throw std::runtime_error(std::string(what) + " out of range: " + std::to_string(value));
}

// A missing key gives the fallback, which is checked as well, so a default outside its own limits
// would throw wherever the key is left out. A key holding an unfit type, such as a string, throws
// a json exception instead.
float Ranged(const json& j, const char* key, float fallback, float lo, float hi) {
    const float v = j.value(key, fallback);
    CheckRange(v, lo, hi, key);
    return v;
}

// Names match exactly, case included. InstrumentNamed relies on the throw to refuse a name that is
// neither in the library nor a waveform.
Wave ParseWaveform(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    if (name == "metal") return Wave::Metal;
    if (name == "grit") return Wave::Grit;
    throw std::runtime_error("unknown waveform \"" + name + "\"");
}

FilterMode ParseFilterMode(const std::string& name) {
    if (name == "lowpass") return FilterMode::LowPass;
    if (name == "bandpass") return FilterMode::BandPass;
    if (name == "highpass") return FilterMode::HighPass;
    throw std::runtime_error("unknown filter \"" + name + "\"");
}

// Semitones above the root for the seven degrees of a scale; minor and harmonic, for instance,
// differ just in the last, 10 against 11.
std::vector<int> ParseScale(const std::string& name) {
    if (name == "major") return {0, 2, 4, 5, 7, 9, 11};
    if (name == "minor") return {0, 2, 3, 5, 7, 8, 10};
    if (name == "harmonic") return {0, 2, 3, 5, 7, 8, 11};
    if (name == "dorian") return {0, 2, 3, 5, 7, 9, 10};
    if (name == "phrygian") return {0, 1, 3, 5, 7, 8, 10};
    if (name == "lydian") return {0, 2, 4, 6, 7, 9, 11};
    if (name == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
    throw std::runtime_error("unknown scale \"" + name + "\"");
}

// Tokens: a scale degree with an optional '#' or 'b' (raised or lowered a semitone), '-' to hold the note
// before, '.' for a rest.
std::vector<SongStep> ParseSteps(const std::string& text) {
    std::vector<SongStep> steps;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        SongStep step;
        // Only a lone '-' holds the note; "-3" goes on to the number parsing below and is a
        // negative degree.
        if (token == "-") {
            step.kind = SongStep::Kind::Hold;
            steps.push_back(step);
            continue;
        }
        if (token == ".") {
            // A step left at its default kind is what stands for a rest.
            steps.push_back(step);
            continue;
        }
        std::string number = token;
        // Marks are peeled off the end and summed: "4#" gives degree 4 with +1, "4bb" gives -2,
        // and "4#b" cancels out to 0.
        while (!number.empty() && (number.back() == '#' || number.back() == 'b')) {
            step.accidental += number.back() == '#' ? 1 : -1;
            number.pop_back();
        }
        std::size_t used = 0;
        int degree = 0;
        try {
            degree = std::stoi(number, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoi stops at the first character it cannot use, so "3x" uses 1 of 2 characters and is
        // refused. A throw from stoi, for text without digits or too large a number, arrives here
        // with used at 0. The test for empty catches "#" alone, where used and the length are both
        // 0 and would otherwise match.
        if (number.empty() || used != number.size() || degree < -21 || degree > 28 || step.accidental < -2 ||
            step.accidental > 2)
            throw std::runtime_error("bad melody step \"" + token + "\"");
        step.kind = SongStep::Kind::Note;
        step.degree = degree;
        steps.push_back(step);
    }
    return steps;
}

// ---------------------------------------------------------------- sound effects

EffectLayer ParseNote(const json& j) {
    // The waveform, frequency and duration are required; the other fields fall back to a default.
    // Those read without Ranged are checked together at the end, so a new field read that way
    // needs its own CheckRange there.
    EffectLayer n;
    n.wave = ParseWaveform(j.at("wave").get<std::string>());
    n.frequency = j.at("frequency").get<float>();
    // Follows the frequency read just above, so a layer with only "frequency": 440 starts and ends
    // at 440.
    n.endFrequency = j.value("endFrequency", n.frequency);
    n.slide = Ranged(j, "slide", 0.0f, 0.0f, 10.0f);
    n.duration = j.at("duration").get<float>();
    n.volume = j.value("volume", n.volume);
    n.duty = j.value("duty", n.duty);
    n.vibratoDepth = Ranged(j, "vibratoDepth", 0.0f, 0.0f, 1.0f);
    n.vibratoRate = Ranged(j, "vibratoRate", n.vibratoRate, 0.0f, 100.0f);
    n.tremoloDepth = Ranged(j, "tremoloDepth", 0.0f, 0.0f, 1.0f);
    n.tremoloRate = Ranged(j, "tremoloRate", n.tremoloRate, 0.0f, 200.0f);
    n.detune = Ranged(j, "detune", 0.0f, -1200.0f, 1200.0f);
    n.drive = Ranged(j, "drive", 0.0f, 0.0f, 1.0f);
    n.envelope.attack = j.value("attack", n.envelope.attack);
    n.envelope.decay = j.value("decay", n.envelope.decay);
    n.envelope.sustain = j.value("sustain", n.envelope.sustain);
    n.envelope.release = j.value("release", n.envelope.release);
    n.offset = j.value("offset", 0.0f);
    if (j.contains("filter")) {
        const json& f = j.at("filter");
        // The object's presence alone turns the filter on: an empty one gives a low-pass at the
        // default cutoff. The end cutoff follows the cutoff, so that must be read first.
        n.hasFilter = true;
        n.filter = ParseFilterMode(f.value("type", std::string("lowpass")));
        n.cutoff = Ranged(f, "cutoff", n.cutoff, 10.0f, 20000.0f);
        n.endCutoff = Ranged(f, "endCutoff", n.cutoff, 10.0f, 20000.0f);
        n.resonance = Ranged(f, "resonance", 0.0f, 0.0f, 0.95f);
    }
    if (j.contains("fm")) {
        const json& f = j.at("fm");
        // These fallbacks of 1 apply only when the "fm" object is there; without it the fields
        // keep EffectLayer's own defaults. An index of 5 with no endIndex stays at 5 to the end.
        n.fmRatio = Ranged(f, "ratio", 1.0f, 0.0f, 32.0f);
        n.fmIndex = Ranged(f, "index", 1.0f, 0.0f, 50.0f);
        n.fmEndIndex = Ranged(f, "endIndex", n.fmIndex, 0.0f, 50.0f);
    }
    CheckRange(n.frequency, 1.0f, 20000.0f, "frequency");
    CheckRange(n.endFrequency, 1.0f, 20000.0f, "endFrequency");
    CheckRange(n.duration, 0.001f, 10.0f, "duration");
    CheckRange(n.volume, 0.0f, 1.0f, "volume");
    CheckRange(n.duty, 0.01f, 0.99f, "duty");
    CheckRange(n.envelope.attack, 0.0f, 5.0f, "attack");
    CheckRange(n.envelope.decay, 0.0f, 5.0f, "decay");
    CheckRange(n.envelope.sustain, 0.0f, 1.0f, "sustain");
    CheckRange(n.envelope.release, 0.0f, 5.0f, "release");
    CheckRange(n.offset, 0.0f, 10.0f, "offset");
    return n;
}

// Throws a json exception when the name or the notes are missing, and a runtime_error when the
// list of notes is there but empty.
EffectRecipe ParseSound(const json& j) {
    EffectRecipe s;
    s.name = j.at("name").get<std::string>();
    s.volume = j.value("volume", s.volume);
    s.interval = j.value("interval", s.interval);
    for (const json& note : j.at("notes")) s.notes.push_back(ParseNote(note));
    if (s.notes.empty()) throw std::runtime_error("sound " + s.name + " has no notes");
    s.lowPass = j.value("lowPass", 0.0f);
    s.highPass = j.value("highPass", 0.0f);
    if (j.contains("echo")) {
        const json& e = j.at("echo");
        s.echoDelay = e.at("delay").get<float>();
        s.echoFeedback = e.value("feedback", 0.3f);
        s.echoRepeats = e.value("repeats", 3);
        // Checked inside this branch because the delay has a lower limit above 0, which a sound
        // without an echo need not meet.
        CheckRange(s.echoDelay, 0.001f, 2.0f, "echo delay");
        CheckRange(s.echoFeedback, 0.0f, 0.95f, "echo feedback");
        CheckRange(static_cast<float>(s.echoRepeats), 0.0f, 16.0f, "echo repeats");
    }
    CheckRange(s.volume, 0.0f, 1.0f, "volume");
    CheckRange(s.interval, 0.0f, 10.0f, "interval");
    CheckRange(s.lowPass, 0.0f, 20000.0f, "lowPass");
    CheckRange(s.highPass, 0.0f, 20000.0f, "highPass");
    // The key is the sound's whole JSON, name included, so a change to any value in it changes the
    // key. Layout and member order in the file do not matter, as json keeps object members sorted
    // and dump writes them without spacing.
    s.key = j.dump();
    return s;
}

// ---------------------------------------------------------------- instruments and kits

struct Library {
    // Entries stay raw JSON and are parsed anew for each use, since their text also goes into the
    // key of the tune that names them. An entry that no tune uses is therefore never checked.
    std::map<std::string, json> instruments;
    std::map<std::string, json> kits;
};

// Builds a patch from 1 to 6 voices and the settings they share. Only the voices and their
// waveforms are required; a setting left out takes the patch's own default or the one given here.
InstrumentPatch ParseInstrument(const json& j) {
    InstrumentPatch p;
    for (const json& v : j.at("voices")) {
        InstrumentPatch::Voice voice;
        voice.wave = ParseWaveform(v.at("wave").get<std::string>());
        voice.level = Ranged(v, "level", 1.0f, 0.0f, 2.0f);
        voice.detune = Ranged(v, "detune", 0.0f, -1200.0f, 1200.0f);
        // Read as a float and cut toward zero, so 1.5 becomes 1 and -1.5 becomes -1.
        voice.octave = static_cast<int>(Ranged(v, "octave", 0.0f, -3.0f, 3.0f));
        voice.duty = Ranged(v, "duty", 0.5f, 0.05f, 0.95f);
        p.voices.push_back(voice);
    }
    if (p.voices.empty() || p.voices.size() > 6) throw std::runtime_error("an instrument needs 1 to 6 voices");
    p.amp.attack = Ranged(j, "attack", p.amp.attack, 0.0f, 5.0f);
    p.amp.decay = Ranged(j, "decay", p.amp.decay, 0.0f, 10.0f);
    p.amp.sustain = Ranged(j, "sustain", p.amp.sustain, 0.0f, 1.0f);
    p.amp.release = Ranged(j, "release", p.amp.release, 0.0f, 5.0f);
    p.cutoff = Ranged(j, "cutoff", 0.0f, 0.0f, 20000.0f);
    p.resonance = Ranged(j, "resonance", 0.0f, 0.0f, 0.95f);
    p.filterEnv = Ranged(j, "filterEnv", 0.0f, 0.0f, 8.0f);
    p.filterDecay = Ranged(j, "filterDecay", p.filterDecay, 0.001f, 10.0f);
    p.keyTrack = Ranged(j, "keyTrack", p.keyTrack, 0.0f, 1.0f);
    p.vibratoDepth = Ranged(j, "vibrato", 0.0f, 0.0f, 100.0f);
    p.vibratoRate = Ranged(j, "vibratoRate", p.vibratoRate, 0.0f, 20.0f);
    p.vibratoDelay = Ranged(j, "vibratoDelay", p.vibratoDelay, 0.0f, 5.0f);
    p.fmRatio = Ranged(j, "fmRatio", 0.0f, 0.0f, 32.0f);
    p.fmIndex = Ranged(j, "fmIndex", 0.0f, 0.0f, 50.0f);
    p.fmDecay = Ranged(j, "fmDecay", p.fmDecay, 0.001f, 10.0f);
    p.drive = Ranged(j, "drive", 0.0f, 0.0f, 1.0f);
    p.volume = Ranged(j, "volume", 1.0f, 0.0f, 2.0f);
    return p;
}

// A tune's instrument: one of the table's by name, or a plain voice of a waveform.
InstrumentPatch InstrumentNamed(const std::string& name, const Library& library, std::string& key) {
    // The library is searched first, so an entry called "square" replaces the plain waveform of
    // that name, also for a lead that falls back to its default instrument.
    auto it = library.instruments.find(name);
    if (it != library.instruments.end()) {
        // The tune's own JSON holds just the instrument's name, so the entry's text is added to
        // the key; otherwise editing a shared instrument would leave the keys of its tunes
        // unchanged.
        key += it->second.dump();
        try {
            return ParseInstrument(it->second);
        } catch (const std::runtime_error& e) {
            // Only value errors get the instrument's name here: json exceptions do not derive from
            // runtime_error and pass by.
            throw std::runtime_error("instrument " + name + ": " + e.what());
        }
    }
    // Nothing is added to the key on this path, because the patch depends on the name alone, which
    // is either in the tune's JSON or a fixed default of ParseTune.
    InstrumentPatch p;
    InstrumentPatch::Voice voice;
    voice.wave = ParseWaveform(name);
    voice.duty = 0.35f;
    p.voices.push_back(voice);
    p.amp = {0.005f, 0.12f, 0.6f, 0.08f};
    // Sine and triangle get 0, the same value ParseInstrument gives when no cutoff is set; the
    // other waveforms get 3500.
    p.cutoff = voice.wave == Wave::Sine || voice.wave == Wave::Triangle ? 0.0f : 3500.0f;
    return p;
}

// Must follow the order of DrumPiece: ParseGroove and ParseKit store by position in this list,
// while DefaultGroove stores by the enum's value. A new piece needs a name here too, or its entry
// would be null and break the comparison in ParseGroove.
const char* const PIECE_NAMES[DRUM_PIECE_COUNT] = {"kick",   "snare", "clap", "hat",   "open",
                                                   "shaker", "rim",   "tom",  "hitom", "crash"};

// A kit lists only what it changes; the rest keeps DrumKitPatch's defaults, and so does a piece
// missing from "levels".
DrumKitPatch ParseKit(const json& j) {
    DrumKitPatch k;
    k.kickPitch = Ranged(j, "kickPitch", k.kickPitch, 20.0f, 2000.0f);
    k.kickEnd = Ranged(j, "kickEnd", k.kickEnd, 20.0f, 500.0f);
    k.kickSweep = Ranged(j, "kickSweep", k.kickSweep, 0.001f, 1.0f);
    k.kickDecay = Ranged(j, "kickDecay", k.kickDecay, 0.05f, 3.0f);
    k.kickClick = Ranged(j, "kickClick", k.kickClick, 0.0f, 1.0f);
    k.kickDrive = Ranged(j, "kickDrive", k.kickDrive, 0.0f, 1.0f);
    k.snareTone = Ranged(j, "snareTone", k.snareTone, 50.0f, 1000.0f);
    k.snareToneDecay = Ranged(j, "snareToneDecay", k.snareToneDecay, 0.01f, 2.0f);
    k.snareNoiseDecay = Ranged(j, "snareNoiseDecay", k.snareNoiseDecay, 0.01f, 2.0f);
    k.snareCutoff = Ranged(j, "snareCutoff", k.snareCutoff, 100.0f, 15000.0f);
    k.snareNoise = Ranged(j, "snareNoise", k.snareNoise, 0.0f, 1.0f);
    k.clapCutoff = Ranged(j, "clapCutoff", k.clapCutoff, 200.0f, 8000.0f);
    k.clapDecay = Ranged(j, "clapDecay", k.clapDecay, 0.03f, 2.0f);
    k.hatTone = Ranged(j, "hatTone", k.hatTone, 100.0f, 2000.0f);
    k.hatCutoff = Ranged(j, "hatCutoff", k.hatCutoff, 1000.0f, 16000.0f);
    k.hatDecay = Ranged(j, "hatDecay", k.hatDecay, 0.01f, 1.0f);
    k.openDecay = Ranged(j, "openDecay", k.openDecay, 0.02f, 3.0f);
    k.tomPitch = Ranged(j, "tomPitch", k.tomPitch, 30.0f, 800.0f);
    k.tomDecay = Ranged(j, "tomDecay", k.tomDecay, 0.05f, 2.0f);
    k.crashDecay = Ranged(j, "crashDecay", k.crashDecay, 0.2f, 5.0f);
    if (j.contains("levels")) {
        const json& levels = j.at("levels");
        for (int p = 0; p < DRUM_PIECE_COUNT; ++p)
            k.levels[static_cast<std::size_t>(p)] =
                Ranged(levels, PIECE_NAMES[p], k.levels[static_cast<std::size_t>(p)], 0.0f, 2.0f);
    }
    return k;
}

// Spaces are only for reading and are dropped, so "X... x..." counts as eight steps. The result
// holds whole bars of sixteen; an empty text passes and gives an empty pattern.
std::string ParsePattern(const std::string& text) {
    std::string pattern;
    for (char c : text) {
        if (c == ' ') continue;
        if (c != 'X' && c != 'x' && c != 'o' && c != '.')
            throw std::runtime_error("bad drum step '" + std::string(1, c) + "' in \"" + text + "\"");
        pattern += c;
    }
    if (pattern.size() % STEPS_PER_BAR != 0)
        throw std::runtime_error("a drum pattern needs sixteen steps per bar: \"" + text + "\"");
    return pattern;
}

// Pieces that are not mentioned keep the empty pattern of a new Groove. A misspelt piece throws
// rather than going silently unheard.
Song::Groove ParseGroove(const json& j) {
    Song::Groove g;
    for (auto it = j.begin(); it != j.end(); ++it) {
        int piece = -1;
        for (int p = 0; p < DRUM_PIECE_COUNT; ++p)
            if (it.key() == PIECE_NAMES[p]) piece = p;
        if (piece < 0) throw std::runtime_error("unknown drum piece \"" + it.key() + "\"");
        g.patterns[static_cast<std::size_t>(piece)] = ParsePattern(it.value().get<std::string>());
    }
    return g;
}

// Bypasses ParsePattern, so these strings must already be sixteen steps each, without spaces.
Song::Groove DefaultGroove() {
    Song::Groove g;
    g.patterns[static_cast<std::size_t>(DrumPiece::Kick)] = "X...x...X...x...";
    g.patterns[static_cast<std::size_t>(DrumPiece::Snare)] = "....X.......X...";
    g.patterns[static_cast<std::size_t>(DrumPiece::Hat)] = "x.o.x.o.x.o.x.o.";
    return g;
}

void ParseDrums(const json& j, const Library& library, Song& t) {
    // Covers a missing "drums", which means on, and a plain true or false. The default groove is
    // stored even for false; only t.drums tells the two apart.
    if (!j.contains("drums") || j.at("drums").is_boolean()) {
        t.drums = j.value("drums", true);
        t.grooves['A'] = DefaultGroove();
        return;
    }
    const json& d = j.at("drums");
    t.drums = true;
    if (d.contains("kit")) {
        const json& kit = d.at("kit");
        if (kit.is_string()) {
            auto it = library.kits.find(kit.get<std::string>());
            if (it == library.kits.end())
                throw std::runtime_error("unknown drum kit \"" + kit.get<std::string>() + "\"");
            t.kit = ParseKit(it->second);
            // Added for the same reason as an instrument's text. A kit written inside the tune
            // needs no such step, as the tune's dump already contains it.
            t.key += it->second.dump();
        } else {
            t.kit = ParseKit(kit);
        }
    }
    t.drumsLevel = Ranged(d, "level", 0.0f, -40.0f, 12.0f);
    t.crash = d.value("crash", false);
    // Grooves sit beside the settings in the same object, told apart by their one-capital names.
    // Other keys, such as "kit" or "level", are skipped without an error.
    for (auto it = d.begin(); it != d.end(); ++it) {
        const std::string& name = it.key();
        if (name == "fill")
            t.fill = ParseGroove(it.value());
        else if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
            t.grooves[name[0]] = ParseGroove(it.value());
    }
    // A fill does not count as a groove, so drums with only a kit and a fill still get the default
    // pattern for section A.
    if (t.grooves.empty()) t.grooves['A'] = DefaultGroove();
}

// Unlike ParsePattern, this refuses an empty text. Holds and rests count as steps: "0 - - -" is
// four of the sixteen.
std::vector<SongStep> ParseLine(const std::string& text) {
    std::vector<SongStep> steps = ParseSteps(text);
    if (steps.empty() || steps.size() % STEPS_PER_BAR != 0)
        throw std::runtime_error("a line needs sixteen steps per bar: \"" + text + "\"");
    return steps;
}

// A part's line: one for every section, or one per section letter.
void ParseLines(const json& j, const char* key, const char* fallback, Song::Part& part) {
    if (!j.contains(key)) {
        // '*' is the key of a line that serves every section. An object may use it as well, since
        // only the length of its keys is checked.
        if (fallback) part.lines['*'] = ParseLine(fallback);
        return;
    }
    const json& lines = j.at(key);
    if (lines.is_string()) {
        part.lines['*'] = ParseLine(lines.get<std::string>());
        return;
    }
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (it.key().size() != 1) throw std::runtime_error(std::string(key) + ": sections are single letters");
        part.lines[it.key()[0]] = ParseLine(it.value().get<std::string>());
    }
}

void ParsePart(const json& j, const char* name, const char* defaultInstrument, const char* lineKey,
               const char* defaultLine, float defaultLevel, const Library& library, Song& t, Song::Part& part) {
    // A part with a default instrument is always present; one without, as ParseTune calls it for
    // "arp", exists only if the tune names it. A part that is absent returns here untouched, so
    // its line and octave keys are not read.
    const bool present = j.contains(name) || defaultInstrument;
    if (!present) return;
    part.enabled = true;
    const std::string instrument = j.contains(name) ? j.at(name).get<std::string>() : defaultInstrument;
    part.patch = InstrumentNamed(instrument, library, t.key);
    part.level = defaultLevel;
    // "mix" may list just some of the parts; those it omits keep their default level.
    if (j.contains("mix")) part.level = Ranged(j.at("mix"), name, defaultLevel, -40.0f, 12.0f);
    // The key is built from the part's name, for example "bassOctave". The temporary string lives
    // until the whole statement ends, so the pointer is valid throughout the call.
    part.octave = static_cast<int>(Ranged(j, (std::string(name) + "Octave").c_str(), 0.0f, -2.0f, 2.0f));
    if (lineKey) ParseLines(j, lineKey, defaultLine, part);
}

Song ParseTune(const json& j, const Library& library) {
    Song t;
    // Must come before the parts and drums are parsed, since they append the text of library
    // entries to this key; set later, it would wipe them out.
    t.key = j.dump();
    t.name = j.at("name").get<std::string>();
    t.bpm = j.at("bpm").get<float>();
    t.root = j.at("root").get<int>();
    t.scale = ParseScale(j.value("scale", std::string("minor")));
    t.chords = j.at("chords").get<std::vector<int>>();
    CheckRange(t.bpm, 40.0f, 240.0f, "bpm");
    CheckRange(static_cast<float>(t.root), 24.0f, 84.0f, "root");
    if (t.chords.empty() || t.chords.size() > 16) throw std::runtime_error("tune " + t.name + ": 1 to 16 chords");
    for (int c : t.chords) CheckRange(static_cast<float>(c), -7.0f, 14.0f, "chord degree");
    // Without "sections" each chord belongs to section A: four chords give "AAAA".
    t.sections = j.value("sections", std::string(t.chords.size(), 'A'));
    if (t.sections.size() != t.chords.size())
        throw std::runtime_error("tune " + t.name + ": one section letter per chord");
    for (char c : t.sections)
        if (c < 'A' || c > 'Z') throw std::runtime_error("tune " + t.name + ": sections are letters A to Z");
    t.chordSize = static_cast<int>(Ranged(j, "chordSize", 3.0f, 3.0f, 4.0f));

    t.melody = ParseSteps(j.at("melody").get<std::string>());
    // The melody's length decides its resolution: with 4 chords, 32 steps means eight per chord
    // and 64 means sixteen. Any other length throws.
    if (t.melody.size() == t.chords.size() * 8)
        t.melodySteps = 8;
    else if (t.melody.size() == t.chords.size() * 16)
        t.melodySteps = 16;
    else
        throw std::runtime_error("tune " + t.name + ": the melody needs eight steps per chord (or sixteen)");

    // The lead has no line key because its notes are the melody parsed above. The order of these
    // calls is also the order in which library texts join the key.
    ParsePart(j, "lead", "square", nullptr, nullptr, -4.0f, library, t, t.lead);
    ParsePart(j, "bass", "saw", "bassLine", "0 - 7 - 0 - 7 - 0 - 7 - 0 - 7 -", -3.0f, library, t, t.bass);
    ParsePart(j, "pad", "triangle", "padLine", "0 - - - - - - - - - - - - - - -", -9.0f, library, t, t.pad);
    ParsePart(j, "arp", nullptr, "arpLine", "0 1 2 1 0 1 2 1 0 1 2 1 0 1 2 1", -11.0f, library, t, t.arp);
    ParseDrums(j, library, t);

    if (j.contains("echo")) {
        const json& e = j.at("echo");
        t.echo.beats = Ranged(e, "beats", 0.75f, 0.0f, 4.0f);
        t.echo.feedback = Ranged(e, "feedback", t.echo.feedback, 0.0f, 0.9f);
        t.echo.mix = Ranged(e, "mix", t.echo.mix, 0.0f, 1.0f);
        t.echo.arpSend = Ranged(e, "arp", 0.0f, 0.0f, 1.0f);
        t.echo.damping = Ranged(e, "damping", t.echo.damping, 200.0f, 20000.0f);
    }
    if (j.contains("sweep")) {
        const json& s = j.at("sweep");
        t.sweep.from = Ranged(s, "from", 400.0f, 20.0f, 20000.0f);
        t.sweep.to = Ranged(s, "to", 4000.0f, 20.0f, 20000.0f);
        t.sweep.bars = static_cast<int>(Ranged(s, "bars", 0.0f, 0.0f, 16.0f));
        t.sweep.resonance = Ranged(s, "resonance", t.sweep.resonance, 0.0f, 0.9f);
        // One chord counts as one bar here: with 8 chords a sweep of 4 bars fits and one of 3
        // throws. The test for more than 0 also keeps the remainder from dividing by zero.
        if (t.sweep.bars > 0 && t.chords.size() % static_cast<std::size_t>(t.sweep.bars) != 0)
            throw std::runtime_error("tune " + t.name + ": the sweep must fit the loop a whole number of times");
    }
    t.pump = Ranged(j, "pump", 0.0f, 0.0f, 0.9f);
    t.swing = Ranged(j, "swing", 0.0f, 0.0f, 0.5f);
    t.loudness = Ranged(j, "loudness", t.loudness, -30.0f, -8.0f);
    return t;
}

// Adds the tune's name to value errors that lack it; json exceptions go up unchanged.
Song ParseNamedTune(const json& j, const Library& library) {
    try {
        return ParseTune(j, library);
    } catch (const json::exception&) {
        throw;
    } catch (const std::runtime_error& e) {
        // ParseTune reads the name before it can throw a runtime_error, so by now it is known to
        // be a string.
        const std::string name = j.is_object() ? j.value("name", std::string()) : std::string();
        if (name.empty()) throw;
        const std::string what = e.what();
        // ParseTune puts the name in some messages itself; without this test they would carry it
        // twice.
        if (what.rfind("tune ", 0) == 0) throw;
        throw std::runtime_error("tune " + name + ": " + what);
    }
}

// The sound tables are indexed by the sound types' values, so their rows must come in this order.
const char* const PLAYER_SOUND_NAMES[] = {"Blaster_Shot", "Grenade_Shot", "Sword_Sheathe",       "Melee_Hit",
                                          "Rocket_Hit",   "Missile_Hit",  "Mech_Transformation", "Jump"};
const char* const ZOMBIE_SOUND_NAMES[] = {"Bullet_Hit", "Grenade_Hit", "Sword_Hit", "Death"};

// N comes from the name array, so the expected count follows the list. The size is compared first,
// which keeps the loop within the sounds.
template <std::size_t N>
void CheckNames(const std::vector<EffectRecipe>& sounds, const char* const (&names)[N], const char* table) {
    if (sounds.size() != N)
        throw std::runtime_error(std::string(table) + ": expected " + std::to_string(N) + " sounds, found " +
                                 std::to_string(sounds.size()));
    for (std::size_t i = 0; i < N; ++i)
        if (sounds[i].name != names[i])
            throw std::runtime_error(std::string(table) + " row " + std::to_string(i) + " must be " + names[i] +
                                     ", found " + sounds[i].name);
}

} // namespace

// The pointers lead into this table, so they hold only while it stays alive, in place, and its
// music list is not changed.
std::vector<const AudioTable::Tune*> AudioTable::Tunes() const {
    std::vector<const Tune*> tunes;
    if (hasMenuMusic) tunes.push_back(&menuMusic);
    for (const LevelMusic& level : music) {
        tunes.push_back(&level.classic);
        if (level.hasSurvival) tunes.push_back(&level.survival);
    }
    return tunes;
}

// Searches moreSounds only, in file order, so the first of two sounds with the same name wins. The
// pointer leads into this table.
const AudioTable::Sound* AudioTable::FindSound(std::string_view name) const {
    for (const Sound& s : moreSounds)
        if (s.name == name) return &s;
    return nullptr;
}

// "music", "playerSounds" and "zombieSounds" are required; the other keys are optional.
AudioTable AudioTable::FromJson(std::string_view text) {
    AudioTable a;
    try {
        const json j = json::parse(text);
        a.sampleRate = j.value("sampleRate", a.sampleRate);
        a.musicVolume = j.value("musicVolume", a.musicVolume);
        a.sfxVolume = j.value("sfxVolume", a.sfxVolume);
        CheckRange(static_cast<float>(a.sampleRate), 8000.0f, 96000.0f, "sampleRate");
        CheckRange(a.musicVolume, 0.0f, 1.0f, "musicVolume");
        CheckRange(a.sfxVolume, 0.0f, 1.0f, "sfxVolume");
        // Must be filled before any tune is parsed, because a name not found in it is taken for a
        // waveform or refused as an unknown kit. It is needed only during parsing: tunes hold
        // parsed patches, not references to it.
        Library library;
        if (j.contains("instruments"))
            for (auto it = j.at("instruments").begin(); it != j.at("instruments").end(); ++it)
                library.instruments[it.key()] = it.value();
        if (j.contains("kits"))
            for (auto it = j.at("kits").begin(); it != j.at("kits").end(); ++it) library.kits[it.key()] = it.value();
        for (const json& level : j.at("music")) {
            LevelMusic m;
            m.classic = ParseNamedTune(level.at("classic"), library);
            if (level.contains("survival")) {
                m.hasSurvival = true;
                m.survival = ParseNamedTune(level.at("survival"), library);
            }
            // Levels are appended in file order, which makes the position in the file the level
            // index.
            a.music.push_back(std::move(m));
        }
        if (j.contains("menu")) {
            a.hasMenuMusic = true;
            a.menuMusic = ParseNamedTune(j.at("menu"), library);
        }
        for (const json& s : j.at("playerSounds")) a.playerSounds.push_back(ParseSound(s));
        for (const json& s : j.at("zombieSounds")) a.zombieSounds.push_back(ParseSound(s));
        CheckNames(a.playerSounds, PLAYER_SOUND_NAMES, "playerSounds");
        CheckNames(a.zombieSounds, ZOMBIE_SOUND_NAMES, "zombieSounds");
        if (j.contains("moreSounds"))
            for (const json& s : j.at("moreSounds")) a.moreSounds.push_back(ParseSound(s));
    } catch (const json::exception& e) {
        // json's exceptions derive from std::exception, not runtime_error, so they need this
        // separate handler to reach the caller as the one type the header promises.
        throw std::runtime_error(std::string("audio table: ") + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("audio table: ") + e.what());
    }
    return a;
}

// Puts the file's name, without its folder, before the message, giving for example "audio.json:
// audio table: tune ...".
AudioTable AudioTable::FromFile(const std::filesystem::path& file) {
    try {
        return FromJson(TextFile::Read(file));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

} // namespace content
