#include "content/AudioTable.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "content/TextFile.h"

namespace content {
namespace {

using nlohmann::json;

engine::Waveform ParseWaveform(const std::string& name) {
    if (name == "sine") return engine::Waveform::Sine;
    if (name == "square") return engine::Waveform::Square;
    if (name == "saw") return engine::Waveform::Saw;
    if (name == "triangle") return engine::Waveform::Triangle;
    if (name == "noise") return engine::Waveform::Noise;
    throw std::runtime_error("unknown waveform \"" + name + "\"");
}

std::vector<int> ParseScale(const std::string& name) {
    if (name == "major") return {0, 2, 4, 5, 7, 9, 11};
    if (name == "minor") return {0, 2, 3, 5, 7, 8, 10};
    if (name == "dorian") return {0, 2, 3, 5, 7, 9, 10};
    if (name == "phrygian") return {0, 1, 3, 5, 7, 8, 10};
    if (name == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
    throw std::runtime_error("unknown scale \"" + name + "\"");
}

std::vector<int> ParseMelody(const std::string& text) {
    std::vector<int> steps;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "-") {
            steps.push_back(AudioTable::REST);
            continue;
        }
        std::size_t used = 0;
        int degree = 0;
        try {
            degree = std::stoi(token, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != token.size() || degree < -21 || degree > 28)
            throw std::runtime_error("bad melody step \"" + token + "\"");
        steps.push_back(degree);
    }
    return steps;
}

void CheckRange(float value, float lo, float hi, const char* what) {
    if (!(value >= lo && value <= hi))
        throw std::runtime_error(std::string(what) + " out of range: " + std::to_string(value));
}

AudioTable::Note ParseNote(const json& j) {
    AudioTable::Note n;
    engine::Tone& t = n.tone;
    t.waveform = ParseWaveform(j.at("wave").get<std::string>());
    t.frequency = j.at("frequency").get<float>();
    t.endFrequency = j.value("endFrequency", t.frequency);
    t.duration = j.at("duration").get<float>();
    t.volume = j.value("volume", t.volume);
    t.duty = j.value("duty", t.duty);
    t.vibratoDepth = j.value("vibratoDepth", t.vibratoDepth);
    t.vibratoRate = j.value("vibratoRate", t.vibratoRate);
    t.envelope.attack = j.value("attack", t.envelope.attack);
    t.envelope.decay = j.value("decay", t.envelope.decay);
    t.envelope.sustain = j.value("sustain", t.envelope.sustain);
    t.envelope.release = j.value("release", t.envelope.release);
    n.offset = j.value("offset", 0.0f);
    CheckRange(t.frequency, 1.0f, 20000.0f, "frequency");
    CheckRange(t.endFrequency, 1.0f, 20000.0f, "endFrequency");
    CheckRange(t.duration, 0.001f, 10.0f, "duration");
    CheckRange(t.volume, 0.0f, 1.0f, "volume");
    CheckRange(t.duty, 0.01f, 0.99f, "duty");
    CheckRange(t.envelope.attack, 0.0f, 5.0f, "attack");
    CheckRange(t.envelope.decay, 0.0f, 5.0f, "decay");
    CheckRange(t.envelope.sustain, 0.0f, 1.0f, "sustain");
    CheckRange(t.envelope.release, 0.0f, 5.0f, "release");
    CheckRange(n.offset, 0.0f, 10.0f, "offset");
    return n;
}

AudioTable::Sound ParseSound(const json& j) {
    AudioTable::Sound s;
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
        CheckRange(s.echoDelay, 0.001f, 2.0f, "echo delay");
        CheckRange(s.echoFeedback, 0.0f, 0.95f, "echo feedback");
        CheckRange(static_cast<float>(s.echoRepeats), 0.0f, 16.0f, "echo repeats");
    }
    CheckRange(s.volume, 0.0f, 1.0f, "volume");
    CheckRange(s.interval, 0.0f, 10.0f, "interval");
    CheckRange(s.lowPass, 0.0f, 20000.0f, "lowPass");
    CheckRange(s.highPass, 0.0f, 20000.0f, "highPass");
    s.key = j.dump();
    return s;
}

AudioTable::Tune ParseTune(const json& j) {
    AudioTable::Tune t;
    t.name = j.at("name").get<std::string>();
    t.bpm = j.at("bpm").get<float>();
    t.root = j.at("root").get<int>();
    t.scale = ParseScale(j.value("scale", std::string("minor")));
    t.chords = j.at("chords").get<std::vector<int>>();
    t.melody = ParseMelody(j.at("melody").get<std::string>());
    t.lead = ParseWaveform(j.value("lead", std::string("square")));
    t.bass = ParseWaveform(j.value("bass", std::string("saw")));
    t.drums = j.value("drums", true);
    CheckRange(t.bpm, 40.0f, 240.0f, "bpm");
    CheckRange(static_cast<float>(t.root), 24.0f, 84.0f, "root");
    if (t.chords.empty() || t.chords.size() > 16) throw std::runtime_error("tune " + t.name + ": 1 to 16 chords");
    for (int c : t.chords) CheckRange(static_cast<float>(c), -7.0f, 14.0f, "chord degree");
    if (t.melody.size() != t.chords.size() * 8)
        throw std::runtime_error("tune " + t.name + ": the melody needs eight steps per chord");
    t.key = j.dump();
    return t;
}

// The sound tables are indexed by the sound types' values, so their rows must come in this order.
const char* const PLAYER_SOUND_NAMES[] = {"Blaster_Shot", "Grenade_Shot", "Sword_Sheathe",       "Melee_Hit",
                                          "Rocket_Hit",   "Missile_Hit",  "Mech_Transformation", "Jump"};
const char* const ZOMBIE_SOUND_NAMES[] = {"Bullet_Hit", "Grenade_Hit", "Sword_Hit", "Death"};

template <std::size_t N>
void CheckNames(const std::vector<AudioTable::Sound>& sounds, const char* const (&names)[N], const char* table) {
    if (sounds.size() != N)
        throw std::runtime_error(std::string(table) + ": expected " + std::to_string(N) + " sounds, found " +
                                 std::to_string(sounds.size()));
    for (std::size_t i = 0; i < N; ++i)
        if (sounds[i].name != names[i])
            throw std::runtime_error(std::string(table) + " row " + std::to_string(i) + " must be " + names[i] +
                                     ", found " + sounds[i].name);
}

} // namespace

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
        for (const json& level : j.at("music")) {
            LevelMusic m;
            m.classic = ParseTune(level.at("classic"));
            if (level.contains("survival")) {
                m.hasSurvival = true;
                m.survival = ParseTune(level.at("survival"));
            }
            a.music.push_back(std::move(m));
        }
        for (const json& s : j.at("playerSounds")) a.playerSounds.push_back(ParseSound(s));
        for (const json& s : j.at("zombieSounds")) a.zombieSounds.push_back(ParseSound(s));
        CheckNames(a.playerSounds, PLAYER_SOUND_NAMES, "playerSounds");
        CheckNames(a.zombieSounds, ZOMBIE_SOUND_NAMES, "zombieSounds");
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("audio table: ") + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("audio table: ") + e.what());
    }
    return a;
}

AudioTable AudioTable::FromFile(const std::filesystem::path& file) {
    try {
        return FromJson(TextFile::Read(file));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

} // namespace content
