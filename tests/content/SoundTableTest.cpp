/*
 * Builds sound tables as JSON text and checks how AudioTable reads or refuses them. The helpers
 * wrap a few tune fields in an otherwise complete table, so each test spells out only what it is
 * about. One test follows a full tune into its parsed fields and compares the keys of two tunes;
 * the other feeds faulty tables through ErrorOf and looks for the reason in the message.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "content/AudioTable.h"

using namespace content;

namespace {

// Gives the message of the refusal, or an empty string when the table is accepted. Only
// std::runtime_error is caught; an exception of another kind leaves this helper and fails the
// test.
std::string ErrorOf(const std::string& text) {
    try {
        AudioTable::FromJson(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// The sound rows every table needs, each a plain beep.
std::string SoundRows(std::initializer_list<const char*> names) {
    std::string rows;
    // The comma goes before a row, and only once rows holds something, so the list has no leading
    // or trailing comma, which JSON would not allow.
    for (const char* name : names)
        rows += std::string(rows.empty() ? "" : ",") + R"({"name":")" + name +
                R"(","notes":[{"wave":"sine","frequency":440,"duration":0.1}]})";
    return "[" + rows + "]";
}

// A table around one tune (its fields after the name), with instruments and kits beside it.
std::string TableWith(const std::string& tuneFields, const std::string& library = "") {
    return R"({)" + library + R"("music":[{"classic":{"name":"T","bpm":120,"root":45,"chords":[0,3],)" + tuneFields +
           R"(}}],"playerSounds":)" +
           SoundRows({"Blaster_Shot", "Grenade_Shot", "Sword_Sheathe", "Melee_Hit", "Rocket_Hit", "Missile_Hit",
                      "Mech_Transformation", "Jump"}) +
           R"(,"zombieSounds":)" + SoundRows({"Bullet_Hit", "Grenade_Hit", "Sword_Hit", "Death"}) + "}";
}

// Sixteen steps over the table's two chords make 8 steps per chord. A number starts a note, "-"
// holds it and "." is a rest, so step 1 is a hold, step 3 a rest and step 6 the degree 7.
const std::string MELODY = R"("melody":"0 - 2 . 4 - 7 - 4 - 2 . 0 - - -")";

} // namespace

TEST(SoundTable, TunesWithTheirInstrumentsSectionsAndGroovesAreRead) {
    const std::string library =
        R"("instruments":{"glow":{"voices":[{"wave":"saw","detune":-7},{"wave":"saw","detune":7}],
        "attack":0.2,"cutoff":1200}},"kits":{"soft":{"kickPitch":120,"levels":{"snare":0.4}}},)";
    const AudioTable t = AudioTable::FromJson(TableWith(MELODY + R"(,"sections":"AB","pad":"glow","lead":"sine",
        "bassLine":{"A":"0 . . . 0 . . . 0 . . . 0 . 7 -","B":"0 - - - - - - - - - - - - - - -"},
        "drums":{"kit":"soft","crash":true,"A":{"kick":"X...x...X...x..."},"fill":{"snare":"....X...X.X.XXXX"}},
        "echo":{"beats":0.75},"sweep":{"from":500,"to":5000,"bars":1},"pump":0.3)",
                                                        library));
    const AudioTable::Tune& tune = t.music[0].classic;
    EXPECT_EQ(tune.sections, "AB");
    EXPECT_EQ(tune.melodySteps, 8);
    EXPECT_EQ(tune.melody[1].kind, SongStep::Kind::Hold);
    EXPECT_EQ(tune.melody[3].kind, SongStep::Kind::Rest);
    EXPECT_EQ(tune.melody[6].degree, 7);
    // Stops the test here if the voices are missing, since the next line reads the second one.
    ASSERT_EQ(tune.pad.patch.voices.size(), 2u);
    EXPECT_EQ(tune.pad.patch.voices[1].detune, 7.0f);
    EXPECT_EQ(tune.pad.patch.cutoff, 1200.0f);
    // No instrument is called "sine", so the name is taken as a plain waveform and becomes the
    // patch's first voice.
    EXPECT_EQ(tune.lead.patch.voices[0].wave, Wave::Sine);
    EXPECT_FALSE(tune.arp.enabled);
    EXPECT_EQ(tune.bass.lines.at('B').size(), 16u);
    EXPECT_EQ(tune.kit.kickPitch, 120.0f);
    EXPECT_EQ(tune.kit.levels[static_cast<std::size_t>(DrumPiece::Snare)], 0.4f);
    EXPECT_EQ(tune.grooves.at('A').patterns[static_cast<std::size_t>(DrumPiece::Kick)], "X...x...X...x...");
    EXPECT_EQ(tune.fill.patterns[static_cast<std::size_t>(DrumPiece::Snare)], "....X...X.X.XXXX");
    EXPECT_TRUE(tune.crash);
    EXPECT_EQ(tune.sweep.bars, 1);
    // A tune's key covers the instruments it names, so retuning an instrument makes a new clip.
    const AudioTable retuned = AudioTable::FromJson(TableWith(
        MELODY + R"(,"sections":"AB","pad":"glow")", R"("instruments":{"glow":{"voices":[{"wave":"saw"}]}},)"));
    // Both tunes have the same text and name the same pad; only the definition of "glow" differs,
    // one voice against two detuned ones with a cutoff.
    const AudioTable same = AudioTable::FromJson(TableWith(MELODY + R"(,"sections":"AB","pad":"glow")", library));
    EXPECT_NE(retuned.music[0].classic.key, same.music[0].classic.key);
}

TEST(SoundTable, BadTunesAndSoundsAreRefusedWithTheReason) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The table has two chords, which decides several cases: one section letter is too few, and a
    // sweep of 3 bars does not fit into 2 a whole number of times. The last case writes its own
    // table because the fault sits in a sound row. That table also lacks the other sounds, so the
    // filter must be reported before any complaint about them.
    const Case cases[] = {
        {TableWith(MELODY + R"(,"pad":"choir")"), "unknown waveform \"choir\""},
        {TableWith(MELODY + R"(,"sections":"A")"), "one section letter per chord"},
        {TableWith(MELODY + R"(,"bassLine":"0 . 0 .")"), "sixteen steps per bar"},
        {TableWith(MELODY + R"(,"drums":{"A":{"cowbell":"x...x...x...x..."}})"), "unknown drum piece \"cowbell\""},
        {TableWith(MELODY + R"(,"drums":{"A":{"kick":"x...q...x...x..."}})"), "bad drum step 'q'"},
        {TableWith(MELODY + R"(,"drums":{"A":{"kick":"x...x..."}})"), "sixteen steps per bar"},
        {TableWith(MELODY + R"(,"drums":{"kit":"huge"})"), "unknown drum kit \"huge\""},
        {TableWith(MELODY + R"(,"sweep":{"from":300,"to":3000,"bars":3})"), "whole number of times"},
        {TableWith(MELODY + R"(,"lead":"thin")", R"("instruments":{"thin":{"voices":[]}},)"),
         "instrument thin: an instrument needs 1 to 6 voices"},
        {TableWith(R"("melody":"0 - 2 . 4 - 7 - 4 - 2 . 0 - 3x -")"), "bad melody step \"3x\""},
        {R"({"music":[],"playerSounds":[{"name":"Blaster_Shot","notes":[{"wave":"saw","frequency":900,
           "duration":0.1,"filter":{"type":"notch","cutoff":500}}]}],"zombieSounds":[]})",
         "unknown filter \"notch\""},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        // An accepted table gives an empty error, in which none of the expected texts can be
        // found, so wrongly accepting one fails here too.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.expected << " / " << error;
    }
}
