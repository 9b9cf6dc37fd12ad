/*
 * Follows sound descriptions from JSON text to float samples, using the game's own data folder,
 * deliberately broken text and small folders written for a single test. Loading checks a
 * description and returns its problems as a list, each with a file, a place and a problem. Samples
 * come later, from synthesiseAll(), so a test that looks at sound has to call it after loading.
 * The tests on the game's clips share one library that is filled once and then just read, while
 * the others build their own, so no clip left by one can satisfy another.
 */
#include "platform/audio/clip_library.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <fstream>

namespace toval {
namespace {

// Built from the source tree's path, which the build passes in as TOVAL_SOURCE_DIR, so the tests
// find the data whatever directory they run from.
const std::filesystem::path kAudioFolder = std::filesystem::path(TOVAL_SOURCE_DIR) / "data" / "audio";

// Largest distance from zero, and 0 for an empty vector. std::max(peak, NaN) gives back peak, so a
// NaN sample would go unnoticed here; that is why the clip test checks isfinite before it looks at
// the peak.
float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Largest jump between neighbouring samples. Starting at 1 and looking back keeps an empty vector
// from underflowing size() - 1; with fewer than two samples the result is 0.
float largestStep(const std::vector<float>& samples) {
    float step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

// Synthesising all the game's clips is shared work, so it is done once for the suite and kept in
// statics. The tests must not change library_, or their results would depend on the order they run
// in.
class GameClips : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = new ClipLibrary;
        // The errors are kept rather than checked here, so that one test can report them by
        // message while the others still run.
        errors_ = library_->loadFolder(kAudioFolder);
        library_->synthesiseAll();
    }
    static void TearDownTestSuite() { delete library_; }

    static ClipLibrary* library_;
    static std::vector<ClipError> errors_;
};

ClipLibrary* GameClips::library_ = nullptr;
std::vector<ClipError> GameClips::errors_;

TEST_F(GameClips, EveryDescriptionLoadsWithoutErrors) {
    // ADD_FAILURE does not end the test, so all the bad descriptions are listed in one run.
    for (const ClipError& e : errors_) ADD_FAILURE() << e.message();
    // Has to match the rows of the table in the next test: a new sound needs both this count and a
    // row there.
    EXPECT_EQ(library_->size(), 11u);
}

TEST_F(GameClips, EachClipHasItsLengthAndIsNotSilent) {
    struct Case {
        const char* name;
        double seconds;
        bool loop;
    };
    const Case cases[] = {
        {"swoosh", 0.4, false},  {"thud", 0.35, false}, {"creak", 0.6, false}, {"twang", 0.9, false},
        {"fanfare", 1.6, false}, {"lose", 1.75, false}, {"music", 16, true},   {"click", 0.06, false},
        {"pop", 0.2, false},     {"coin", 0.55, false}, {"lock", 0.22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Clip* clip = library_->find(c.name);
        // Ends the whole test at the first missing clip, because the checks below dereference the
        // pointer.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        // Rounding keeps a product that lands just under a whole number from losing a frame. At
        // 48000 frames a second, 0.35 s is 16800 samples.
        EXPECT_EQ(clip->samples.size(), static_cast<std::size_t>(std::lround(c.seconds * kSampleRate)));
        EXPECT_EQ(clip->loop, c.loop);
        // Comes before the peak and energy checks because comparisons with NaN are false and would
        // hide it from peakOf().
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return std::isfinite(s); }));
        const float peak = peakOf(clip->samples);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        double energy = 0;
        // Summed in double: the 16 s of music are 768000 samples, and a float total would lose the
        // small squares as it grows.
        for (float s : clip->samples) energy += double{s} * s;
        // Root mean square, which a lone spike cannot satisfy: one sample of 0.9 in the 19200 of a
        // 0.4 s clip passes the peak check but gives 0.9 / sqrt(19200), about 0.006.
        EXPECT_GT(std::sqrt(energy / clip->samples.size()), 0.02) << "mostly silent";
    }
}

// A one-shot must begin and end at rest, or every play of it clicks.
TEST_F(GameClips, OneShotClipsStartAndEndAtRest) {
    for (const std::string& name : library_->names()) {
        const Clip& clip = *library_->find(name);
        // A loop does not have to start or end at rest; what matters there is the seam, which the
        // music test checks.
        if (clip.loop) continue;
        SCOPED_TRACE(name);
        EXPECT_LT(std::abs(clip.samples.front()), 0.05f);
        EXPECT_LT(std::abs(clip.samples.back()), 0.01f);
    }
}

TEST_F(GameClips, MusicLoopsWithoutAJumpAtTheSeam) {
    const Clip& music = *library_->find("music");
    // When the loop wraps, the last sample is followed directly by the first, so their difference
    // is one more step of the waveform. It is inaudible as a jump if the music already makes steps
    // as large.
    const float seam = std::abs(music.samples.front() - music.samples.back());
    EXPECT_LE(seam, largestStep(music.samples));
    // the last notes ring on into the start rather than the start being silent
    EXPECT_GT(std::abs(music.samples[kSampleRate / 100]), 0.001f);
}

// Loads the same folder into a second library and compares the samples bit for bit in value, with
// no tolerance. Noise drawn from a clock or from a generator shared between clips and runs would
// fail here.
TEST_F(GameClips, SynthesisIsTheSameEveryTime) {
    ClipLibrary again;
    ASSERT_TRUE(again.loadFolder(kAudioFolder).empty());
    again.synthesiseAll();
    for (const std::string& name : library_->names()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(again.find(name)->samples, library_->find(name)->samples);
    }
}

// Equal temperament around A4 = 440 Hz. C4 lies nine semitones below, so 440 * 2^(-9/12) =
// 261.6256. The octave number belongs to the letter before the accidental is applied, which makes
// Cb4 the same pitch as B3, and A-1 is five octaves down at 440 / 32 = 13.75.
TEST(NoteFrequency, NamesAndOctaves) {
    struct Case {
        const char* name;
        double hz;
    };
    const Case cases[] = {{"A4", 440},         {"A3", 220},       {"C4", 261.6256},  {"C#4", 277.1826},
                          {"Db4", 277.1826},   {"B3", 246.9417},  {"Cb4", 246.9417}, {"E6", 1318.5102},
                          {"A-1", 440.0 / 32}, {"G9", 12543.8540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be an ASSERT: the next line dereferences the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(noteFrequency(c.name).has_value());
        EXPECT_NEAR(*noteFrequency(c.name), c.hz, 1e-3);
    }
    // In turn: no text, no octave, a letter past G, a small letter, two accidentals, trailing
    // text, octaves just outside -1 to 9, and no letter. Each must give an empty optional rather
    // than a nearby note.
    for (const char* bad : {"", "A", "H4", "a4", "C##4", "C4x", "C10", "C-2", "#4"})
        EXPECT_FALSE(noteFrequency(bad).has_value()) << bad;
}

// Joins the messages one to a line, so that a wrong error count shows which errors were found.
std::string messages(const std::vector<ClipError>& errors) {
    std::string text;
    for (const ClipError& e : errors) text += e.message() + "\n";
    return text;
}

// Wraps one layer in an otherwise good description.
std::string withLayer(const std::string& layer) {
    // The clip is 1 s long, which is what puts a layer with "start": 1 past its end in the cases
    // below.
    return R"({"length": 1, "layers": [)" + layer + "]}";
}

// Each text holds a single mistake and must give a single error, so a fault that sets off
// follow-on errors fails too. The place is a path of keys and indexes, and is empty when the
// document as a whole is at fault. A missing key is reported at the object that lacks it, an
// unknown key at the key itself.
TEST(BrokenDescription, NamesThePlaceAndTheProblem) {
    struct Case {
        std::string text;
        std::string place;
        std::string problem;  // contained in the message
    };
    // The inside of a valid sine layer without its braces, so that a case can add one faulty key
    // after a comma.
    const std::string sine = R"("wave": "sine", "freq": 440)";
    const Case cases[] = {
        {"{\"length\": 1,\n \"layers\": [}", "", "not valid JSON: expected a value"},
        {"{\"length\": 1e400,\n \"layers\": [{\"wave\": \"noise\"}]}", "", "the number 1e400 is too large"},
        {"[1, 2]", "", "must be an object"},
        {R"({"layers": [{"wave": "noise"}]})", "", "missing 'length'"},
        {R"({"length": -0.5, "layers": [{"wave": "noise"}]})", "length", "must be > 0 and <= 60"},
        {R"({"length": "1", "layers": [{"wave": "noise"}]})", "length", "must be a number"},
        {R"({"length": 1, "lenght": 2, "layers": [{"wave": "noise"}]})", "lenght", "unknown key"},
        {R"({"length": 1})", "", "missing 'layers'"},
        {R"({"length": 1, "layers": []})", "layers", "must be a non-empty array"},
        {R"({"length": 1, "loop": "yes", "layers": [{"wave": "noise"}]})", "loop", "must be true or false"},
        {R"({"length": 1, "seed": -1, "layers": [{"wave": "noise"}]})", "seed", "whole number"},
        {R"({"length": 1, "peak": 1.5, "layers": [{"wave": "noise"}]})", "peak", "must be > 0 and <= 1"},
        {withLayer(R"({"freq": 440})"), "layers[0]", "missing 'wave'"},
        {withLayer(R"({"wave": "sawtooth", "freq": 440})"), "layers[0].wave", "must be \"sine\""},
        {withLayer(R"({"wave": "sine"})"), "layers[0]", "missing 'freq'"},
        {withLayer(R"({"wave": "sine", "freq": 0})"), "layers[0].freq", "must be between 1 and 20000"},
        {withLayer(R"({"wave": "pluck", "freq": {"from": 440, "to": 1e-6}})"), "layers[0].freq.to",
         "must be between 1 and 20000"},
        {withLayer(R"({"wave": "noise", "envelope": {"release": 1e9}})"), "layers[0].envelope.release",
         "must be between 0 and 60"},
        {withLayer(R"({"wave": "sine", "notes": ["C4:100", "D4"], "repeat": 2})"), "layers[0].notes",
         "last longer than 60 s"},
        {withLayer("{" + sine + R"(, "vibrato": {"rate": 5, "depth": 36}})"), "layers[0].vibrato.depth",
         "must be between 0 and 24"},
        {withLayer(R"({"wave": "sine", "freq": {"from": 440}})"), "layers[0].freq", "missing 'to'"},
        {withLayer(R"({"wave": "sine", "freq": {"from": 440, "to": 220, "curve": "log"}})"), "layers[0].freq.curve",
         "must be \"exp\" or \"linear\""},
        {withLayer(R"({"wave": "sine", "freq": "A4"})"), "layers[0].freq", "must be a number of Hz"},
        {withLayer(R"({"wave": "noise", "start": 1})"), "layers[0].start", "past the end of the clip"},
        {withLayer(R"({"wave": "noise", "length": -1})"), "layers[0].length", "must be > 0"},
        {withLayer("{" + sine + R"(, "envelope": {"atack": 0.1}})"), "layers[0].envelope.atack", "unknown key"},
        {withLayer("{" + sine + R"(, "envelope": {"sustain": 1.5}})"), "layers[0].envelope.sustain",
         "must be between 0 and 1"},
        {withLayer("{" + sine + R"(, "envelope": {"attack": -0.1}})"), "layers[0].envelope.attack",
         "must be between 0 and 60"},
        {withLayer("{" + sine + R"(, "envelope": 0.1})"), "layers[0].envelope", "must be an object"},
        {withLayer("{" + sine + R"(, "filter": {"type": "notch", "freq": 100}})"), "layers[0].filter.type",
         "must be \"lowpass\""},
        {withLayer("{" + sine + R"(, "filter": {"type": "lowpass"}})"), "layers[0].filter", "missing 'freq'"},
        {withLayer("{" + sine + R"(, "filter": {"type": "lowpass", "freq": 100, "q": 0}})"), "layers[0].filter.q",
         "must be > 0"},
        {withLayer("{" + sine + R"(, "vibrato": {"rate": 5}})"), "layers[0].vibrato", "missing 'depth'"},
        {withLayer("{" + sine + R"(, "harmonics": []})"), "layers[0].harmonics",
         "must be an array of 1 to 64 amplitudes"},
        {withLayer("{" + sine + R"(, "harmonics": [1, -0.5]})"), "layers[0].harmonics[1]", "must be >= 0"},
        {withLayer(R"({"wave": "noise", "harmonics": [1, 0.5]})"), "layers[0].harmonics", "needs the sine wave"},
        {withLayer(R"({"wave": "sine", "notes": ["C4", "H4:2"]})"), "layers[0].notes[1]", "bad note name \"H4\""},
        {withLayer(R"({"wave": "sine", "notes": ["C4+E#:2"]})"), "layers[0].notes[0]", "bad note name \"E#\""},
        {withLayer(R"({"wave": "sine", "notes": ["C4:0"]})"), "layers[0].notes[0]", "bad beats in note \"C4:0\""},
        {withLayer(R"({"wave": "sine", "notes": ["C4:fast"]})"), "layers[0].notes[0]", "bad beats"},
        {withLayer(R"({"wave": "sine", "notes": [60]})"), "layers[0].notes[0]", "must be a note"},
        {withLayer(R"({"wave": "sine", "notes": []})"), "layers[0].notes", "non-empty array of notes"},
        {withLayer(R"({"wave": "sine", "notes": ["C4"], "freq": 440})"), "layers[0].freq", "not used with 'notes'"},
        {withLayer(R"({"wave": "sine", "notes": ["C4"], "repeat": 1.5})"), "layers[0].repeat", "whole number"},
        {withLayer(R"({"wave": "noise", "repeat": 2})"), "layers[0].repeat", "only used with 'notes'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh library for each case, so that finding "broken" afterwards can only mean that
        // this text left a clip behind.
        ClipLibrary library;
        const std::vector<ClipError> errors = library.loadText("data/audio/broken.json", c.text);
        ASSERT_EQ(errors.size(), 1u) << messages(errors);
        EXPECT_EQ(errors[0].file, "data/audio/broken.json");
        EXPECT_EQ(errors[0].place, c.place);
        EXPECT_NE(errors[0].problem.find(c.problem), std::string::npos) << errors[0].problem;
        // The clip's name is the file name without folder and extension. A description with an
        // error must leave no clip under it.
        EXPECT_EQ(library.find("broken"), nullptr);
    }
}

// Errors do not come in text order: the gain is reported before the note, although it is written
// after it. The bad note is played three times by "repeat" yet is reported once.
TEST(BrokenDescription, ReportsEveryProblemOnceAndTheMessageReadsFileFirst) {
    ClipLibrary library;
    const std::vector<ClipError> errors = library.loadText(
        "bad.json", R"({"length": 0, "layers": [{"wave": "sine", "notes": ["X1"], "repeat": 3, "gain": -1}]})");
    ASSERT_EQ(errors.size(), 3u);
    // Line and column count from 1 and point at the opening quote of the key, here the second
    // character of the text.
    EXPECT_EQ(errors[0].message(), "bad.json:1:2: length: must be > 0 and <= 60");
    EXPECT_EQ(errors[1].message(), "bad.json:1:73: layers[0].gain: must be >= 0");
    EXPECT_EQ(errors[2].place, "layers[0].notes[0]");
    const std::vector<ClipError> syntax = library.loadText("bad.json", "{\"length\": 1,\n \"layers\": [}");
    ASSERT_EQ(syntax.size(), 1u);
    EXPECT_EQ(syntax[0].message().rfind("bad.json:2:13: not valid JSON: expected a value", 0), 0u)
        << syntax[0].message();
}

// Gives each test an empty folder of its own and removes it afterwards. The process id and the
// test's name in the path keep test runs going on at the same time out of each other's files.
class ClipFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("toval-clips-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The stream is a temporary, destroyed at the end of the statement, which flushes and closes
    // the file. It is complete on disk before a test calls loadFolder().
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

    std::filesystem::path folder_;
};

// One bad description must not keep the good ones from loading, a file without the .json extension
// is passed over without an error, and a // comment in a description is accepted.
TEST_F(ClipFolder, LoadsTheGoodFilesAndNamesTheBadOnes) {
    write("beep.json", "// a test tone\n" + withLayer(R"({"wave": "sine", "freq": 1000})"));
    write("broken.json", withLayer(R"({"wave": "sine", "freq": -1})"));
    write("notes.txt", "not a description");
    ClipLibrary library;
    const std::vector<ClipError> errors = library.loadFolder(folder_);
    ASSERT_EQ(errors.size(), 1u);
    // Errors from a folder carry the full path of the file, while loadText() reports the name it
    // was given.
    EXPECT_EQ(errors[0].file, (folder_ / "broken.json").string());
    EXPECT_EQ(errors[0].place, "layers[0].freq");
    EXPECT_EQ(library.names(), std::vector<std::string>{"beep"});
    // Its length is known at once; its samples come when a sound card is to play it.
    EXPECT_EQ(library.find("beep")->frames, static_cast<std::size_t>(kSampleRate));
    EXPECT_TRUE(library.find("beep")->samples.empty());
    library.synthesiseAll();
    EXPECT_EQ(library.find("beep")->samples.size(), static_cast<std::size_t>(kSampleRate));
}

// Past the most sounds a data folder holds, the files after it in name order are named and not read; a
// sound read again still replaces its clip.
TEST_F(ClipFolder, HoldsTheMostSoundsOfADataFolderAndNamesEachPastIt) {
    // Two past the limit, to show that each surplus file gets its own error and not just the
    // first.
    const std::size_t files = kMostSoundsInADataFolder + 2;
    // Zero-padded to three digits so that name order is number order, which holds while there are
    // fewer than 1000 files.
    for (std::size_t i = 0; i < files; ++i)
        write(fmt::format("s{:03}.json", i), withLayer(R"({"wave": "sine", "freq": 440})"));
    ClipLibrary library;
    const std::vector<ClipError> errors = library.loadFolder(folder_);
    ASSERT_EQ(errors.size(), 2u);
    // Error i belongs to file kMostSoundsInADataFolder + i, since numbering starts at 0 and the
    // files below the limit were all taken. There is no line or column because the file was not
    // read.
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].message(), (folder_ / fmt::format("s{:03}.json", kMostSoundsInADataFolder + i)).string() +
                                           ": more than " + std::to_string(kMostSoundsInADataFolder) +
                                           " sounds, the most a data folder holds: this one is not read");
    }
    EXPECT_EQ(library.size(), kMostSoundsInADataFolder);
    EXPECT_EQ(library.find(fmt::format("s{:03}", kMostSoundsInADataFolder)), nullptr);
    // The library is full at this point, but s000 is already in it, so no room is needed.
    EXPECT_TRUE(library.loadText("s000.json", withLayer(R"({"wave": "sine", "freq": 880})")).empty());
}

// A folder that cannot be read comes back as an ordinary error naming the folder, not as an
// exception.
TEST_F(ClipFolder, AMissingFolderIsAnError) {
    ClipLibrary library;
    const std::vector<ClipError> errors = library.loadFolder(folder_ / "nowhere");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, (folder_ / "nowhere").string());
    EXPECT_NE(errors[0].problem.find("cannot read the folder"), std::string::npos);
}

// The vocabulary does what it says: pitch, sequence timing, looping and the peak.
TEST(Synthesis, ToneNotesAndLoop) {
    // One library takes three clips in turn, with synthesiseAll() after each load, because a new
    // clip has no samples until then. Each samples reference is last used before the next load.
    ClipLibrary library;
    ASSERT_TRUE(library.loadText("a440.json", withLayer(R"({"wave": "sine", "freq": 440})")).empty());
    library.synthesiseAll();
    const std::vector<float>& tone = library.find("a440")->samples;
    int rising = 0;
    // Counts the upward crossings of zero, one per period, so a second of 440 Hz gives 440. One
    // may be missing at the edge, because sample 0 has no sample before it.
    for (std::size_t i = 1; i < tone.size(); ++i) rising += tone[i - 1] < 0 && tone[i] >= 0;
    EXPECT_NEAR(rising, 440, 1);
    // The description names no peak, so the loudest sample is brought to the default of 0.9.
    EXPECT_NEAR(peakOf(tone), 0.9f, 1e-4f);

    // two beats at 60 bpm: a note for the first second, a rest for the second
    ASSERT_TRUE(library
                    .loadText("seq.json", R"({"length": 2, "tempo": 60, "layers": [{"wave": "square",
                        "notes": ["A4", "-"], "envelope": {"release": 0}}]})")
                    .empty());
    library.synthesiseAll();
    const std::vector<float>& seq = library.find("seq")->samples;
    // The braces copy a range into a temporary vector, here the first second alone.
    EXPECT_GT(peakOf({seq.begin(), seq.begin() + kSampleRate}), 0.5f);
    // With a release of 0 the note stops at its beat. Ten frames of margin are left, and from
    // there on the rest has to be exactly zero.
    EXPECT_EQ(peakOf({seq.begin() + kSampleRate + 10, seq.end()}), 0.0f);

    // in a loop, a note held past the end sounds again at the start
    ASSERT_TRUE(library
                    .loadText("wrap.json", R"({"length": 1, "loop": true, "layers": [{"wave": "sine",
                        "freq": 220, "start": 0.5, "length": 1}]})")
                    .empty());
    library.synthesiseAll();
    const std::vector<float>& wrap = library.find("wrap")->samples;
    // The layer runs from 0.5 s to 1.5 s in a clip of 1 s, so its last half second wraps round to
    // 0 to 0.5 s. Without the wrap this half would be silent.
    EXPECT_GT(peakOf({wrap.begin(), wrap.begin() + kSampleRate / 2}), 0.5f);
}

}  // namespace
}  // namespace toval
