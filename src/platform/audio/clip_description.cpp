/*
 * Turns the JSON text of a sound into a checked ClipDescription, or into a list of everything
 * wrong with it. The text is parsed once, then a Reader walks the clip, its layers and their
 * parts, recording each problem with its key path and handing back a fallback so that reading can
 * go on. Notes become voices with a start, a held time and a frequency, while a layer without
 * notes becomes a single voice. Totals over all layers are checked last, and one recorded problem
 * is enough for the whole clip to be dropped.
 */
#include "platform/audio/clip_description.h"

#include <fmt/format.h>

#include "platform/data/json_file.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace toval {

// Equal ends return early, which also keeps the 0 to 0 sweep of a noise layer out of the division
// to / from. Going from 100 to 400 Hz in 2 s, the value at 1 s is 200 exponentially (100 * 4^0.5)
// and 250 linearly.
double Sweep::at(double seconds) const {
    if (from == to || seconds >= time) return to;
    const double u = seconds / time;
    return exponential ? from * std::pow(to / from, u) : from + (to - from) * u;
}

// Takes a capital letter, at most one '#' or 'b', and an octave from -1 to 9 that must use up the
// rest of the text. A missing octave, as in "C#", leaves from_chars nothing to read and gives no
// frequency.
std::optional<double> noteFrequency(std::string_view name) {
    static constexpr int kSemitoneOf[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitoneOf[name[0] - 'A'];
    name.remove_prefix(1);
    if (name[0] == '#' || name[0] == 'b') {
        semitone += name[0] == '#' ? 1 : -1;
        name.remove_prefix(1);
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), octave);
    if (ec != std::errc() || end != name.data() + name.size() || octave < -1 || octave > 9) return std::nullopt;
    // Octaves start at C, so C4 is (4 + 1) * 12 + 0 = 60 and A4 is 69, the 440 Hz reference. An
    // accidental may cross the octave: Cb4 is 59, the same pitch as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

namespace {

using Json = nlohmann::json;

constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr double kMostSeconds = 60;  // keeps a typo from asking for gigabytes
// Each voice is made sample by sample, and a sine's partials are summed for each: the limits keep a damaged
// file from taking minutes or gigabytes to make, far above the game's own sounds (the music has 70 voices).
constexpr std::size_t kMostLayers = 64;
constexpr std::size_t kMostVoices = 4096;  // of a clip, every layer's notes and repeats counted
constexpr std::size_t kMostHarmonics = 64;
constexpr double kMostVoiceSeconds = 1200;  // every voice's sounding time added up

// The range a number must lie in, along with the words that report a breach of it. The upper end
// is always included, the lower one unless openMin is set: kLength reads "must be > 0 and <= 60",
// while kPositive, having no upper end, reads "must be > 0".
struct Limits {
    double min = 0;
    double max = kUnbounded;
    bool openMin = false;  // min itself is not allowed

    bool allows(double v) const { return (openMin ? v > min : v >= min) && v <= max; }
    std::string describe() const {
        if (max == kUnbounded) return fmt::format("must be {} {}", openMin ? ">" : ">=", min);
        if (openMin) return fmt::format("must be > {} and <= {}", min, max);
        return fmt::format("must be between {} and {}", min, max);
    }
};

constexpr Limits kPositive{0, kUnbounded, true};
constexpr Limits kNonNegative{0, kUnbounded, false};
constexpr Limits kUnit{0, 1, false};
// Start times and envelope stages may be 0; kLength, for durations that get divided by or must
// sound, may not.
constexpr Limits kTime{0, kMostSeconds, false};
constexpr Limits kLength{0, kMostSeconds, true};
constexpr Limits kHz{1, 20000, false};

// Checks values against the vocabulary and records every problem with its place.
class Reader {
public:
    // Both references are kept, so the file and the error list must outlive the Reader.
    Reader(const JsonFile& file, std::vector<ClipError>& errors) : file_(file), errors_(errors) {}

    bool failed() const { return failed_; }

    // Has its own flag because `errors` belongs to the caller and may already hold problems from
    // other descriptions.
    void fail(const std::string& place, std::string problem) {
        errors_.push_back(file_.errorAt(place, std::move(problem)));
        failed_ = true;
    }

    bool expectObject(const Json& value, const std::string& place) {
        if (value.is_object()) return true;
        fail(place, "must be an object");
        return false;
    }

    // Reports unknown keys instead of ignoring them, so a misspelt "atack" does not quietly leave
    // the default in force.
    void checkKeys(const Json& object, const std::string& place, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) fail(member(place, key), "unknown key");
        }
    }

    double number(const Json& object, const std::string& place, const char* key, double fallback, Limits limits) {
        if (!object.contains(key)) return fallback;
        return checkedNumber(object.at(key), member(place, key), fallback, limits);
    }

    // Gives 0 after a problem, even where the limits exclude 0, as for a frequency. Code that goes
    // on with the result must cope with that until the description is dropped.
    double required(const Json& object, const std::string& place, const char* key, Limits limits) {
        if (!object.contains(key)) {
            fail(place, fmt::format("missing '{}'", key));
            return 0;
        }
        return checkedNumber(object.at(key), member(place, key), 0, limits);
    }

    std::int64_t whole(const Json& object, const std::string& place, const char* key, std::int64_t fallback,
                       std::int64_t min, std::int64_t max) {
        if (!object.contains(key)) return fallback;
        const Json& value = object.at(key);
        // The range is compared as double before the value is read as a signed integer, so a huge
        // unsigned number is refused instead of wrapping to a negative one. A number written 2.0
        // is refused too, because the parser stores it as floating point.
        if (!value.is_number_integer() || value.get<double>() < min || value.get<double>() > max) {
            fail(member(place, key), fmt::format("must be a whole number from {} to {}", min, max));
            return fallback;
        }
        return value.get<std::int64_t>();
    }

    double checkedNumber(const Json& value, const std::string& place, double fallback, Limits limits) {
        if (!value.is_number()) {
            fail(place, "must be a number");
            return fallback;
        }
        const double v = value.get<double>();
        if (!limits.allows(v)) {
            fail(place, limits.describe());
            return fallback;
        }
        return v;
    }

    // A frequency: a number of Hz, or {"from", "to", "time", "curve"}; `span` is the default glide time.
    Sweep sweep(const Json& value, const std::string& place, double span) {
        Sweep s;
        // The span can be zero or negative once an earlier value was refused: a missing clip
        // length counts as 0, so a layer starting at 2 s has a span of -2. Falling back to 1 keeps
        // the glide time above 0, as Sweep requires.
        s.time = span > 0 ? span : 1;
        if (value.is_number()) {
            // Equal ends make the sweep a constant, for which the glide time no longer matters.
            s.from = s.to = checkedNumber(value, place, 1, kHz);
            return s;
        }
        if (!value.is_object()) {
            fail(place, "must be a number of Hz or an object with 'from' and 'to'");
            return s;
        }
        checkKeys(value, place, {"from", "to", "time", "curve"});
        s.from = required(value, place, "from", kHz);
        s.to = required(value, place, "to", kHz);
        s.time = number(value, place, "time", s.time, kLength);
        if (value.contains("curve")) {
            const Json& curve = value.at("curve");
            if (curve == "exp" || curve == "linear") {
                s.exponential = curve == "exp";
            } else {
                fail(member(place, "curve"), "must be \"exp\" or \"linear\"");
            }
        }
        return s;
    }

private:
    const JsonFile& file_;
    std::vector<ClipError>& errors_;
    bool failed_ = false;
};

std::optional<Wave> waveNamed(const Json& name) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},   {"square", Wave::Square},
                                                          {"saw", Wave::Saw},     {"triangle", Wave::Triangle},
                                                          {"noise", Wave::Noise}, {"pluck", Wave::Pluck}};
    // A JSON value that is not a string equals none of the names, so it needs no type check of its
    // own and is reported like an unknown name.
    for (const auto& [n, w] : kWaves)
        if (name == n) return w;
    return std::nullopt;
}

Envelope readEnvelope(Reader& r, const Json& value, const std::string& place) {
    Envelope e;
    if (!r.expectObject(value, place)) return e;
    r.checkKeys(value, place, {"attack", "decay", "sustain", "release"});
    e.attack = r.number(value, place, "attack", e.attack, kTime);
    e.decay = r.number(value, place, "decay", e.decay, kTime);
    e.sustain = r.number(value, place, "sustain", e.sustain, kUnit);
    e.release = r.number(value, place, "release", e.release, kTime);
    return e;
}

// Goes on after a missing or unknown type, so problems in the frequency and resonance are reported
// in the same pass. `span` is the layer's sounding time, over which the cutoff glides when its
// sweep gives no time.
Filter readFilter(Reader& r, const Json& value, const std::string& place, double span) {
    Filter f;
    if (!r.expectObject(value, place)) return f;
    r.checkKeys(value, place, {"type", "freq", "q"});
    static const std::pair<const char*, FilterType> kTypes[] = {
        {"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}};
    if (!value.contains("type")) {
        r.fail(place, "missing 'type'");
    } else {
        bool known = false;
        for (const auto& [name, type] : kTypes) {
            if (value.at("type") == name) {
                f.type = type;
                known = true;
            }
        }
        if (!known) r.fail(member(place, "type"), "must be \"lowpass\", \"highpass\" or \"bandpass\"");
    }
    if (!value.contains("freq")) {
        r.fail(place, "missing 'freq'");
    } else {
        f.freq = r.sweep(value.at("freq"), member(place, "freq"), span);
    }
    f.q = r.number(value, place, "q", f.q, kPositive);
    return f;
}

Vibrato readVibrato(Reader& r, const Json& value, const std::string& place) {
    Vibrato v;
    if (!r.expectObject(value, place)) return v;
    r.checkKeys(value, place, {"rate", "depth"});
    v.rate = r.required(value, place, "rate", kPositive);
    v.depth = r.required(value, place, "depth", Limits{0, 24, false});  // semitones
    return v;
}

std::vector<double> readHarmonics(Reader& r, const Json& value, const std::string& place) {
    std::vector<double> amplitudes;
    if (!value.is_array() || value.empty() || value.size() > kMostHarmonics) {
        r.fail(place, fmt::format("must be an array of 1 to {} amplitudes", kMostHarmonics));
        return amplitudes;
    }
    // A refused amplitude still adds a 0, so later entries keep their partial numbers.
    for (std::size_t i = 0; i < value.size(); ++i)
        amplitudes.push_back(r.checkedNumber(value.at(i), item(place, i), 0, kNonNegative));
    return amplitudes;
}

// "C4:1.5" is C4 held one and a half beats, "C4+E4+G4:4" a chord, "-:1" a rest; no ":" means one beat.
// Adds the note's voices at `beat` and returns its length in beats (0 when unreadable).
double readNote(Reader& r, const Json& value, const std::string& place, double beat, double secondsPerBeat,
                std::vector<LayerVoice>& voices) {
    if (!value.is_string()) {
        r.fail(place, "must be a note such as \"C4:1\"");
        return 0;
    }
    const std::string& text = value.get_ref<const std::string&>();
    const std::size_t colon = text.find(':');
    // Without a colon the position is npos, and substr then takes the whole text as pitches.
    const std::string_view pitches = std::string_view(text).substr(0, colon);
    double beats = 1;
    if (colon != std::string::npos) {
        const char* first = text.data() + colon + 1;
        const char* last = text.data() + text.size();
        const auto [end, ec] = std::from_chars(first, last, beats);
        // The whole rest must be a number, so "C4:1x" fails. The test is written as a negation
        // because from_chars also accepts "nan", for which beats <= 0 would be false.
        if (ec != std::errc() || end != last || !(beats > 0)) {
            r.fail(place, fmt::format("bad beats in note {} (a number > 0 after ':')", echo(text)));
            return 0;
        }
    }
    // A rest adds no voice, but its beats still move the following notes along.
    if (pitches == "-") return beats;
    std::size_t begin = 0;
    // The bound is <= so that an empty name after a trailing '+' is still looked at and refused:
    // in "C4+" the second round begins at 3, the size of the text. For plain "C4", begin becomes
    // 3, past the size of 2, and the loop ends.
    while (begin <= pitches.size()) {
        const std::size_t plus = std::min(pitches.find('+', begin), pitches.size());
        const std::string_view name = pitches.substr(begin, plus - begin);
        const std::optional<double> hz = noteFrequency(name);
        if (!hz) {
            r.fail(place, fmt::format("bad note name {} (like C4, F#3, Bb5, or - for a rest)", echo(name)));
            return 0;
        }
        if (voices.size() >= kMostVoices) {
            r.fail(place, fmt::format("more than {} voices in the clip", kMostVoices));
            return 0;
        }
        Sweep constant;
        constant.from = constant.to = *hz;
        // Notes of a chord share one start and one held time. At 0.5 s per beat, "C4+E4:2" on beat
        // 3 adds two voices that start at 1.5 s and are held for 1 s.
        voices.push_back({beat * secondsPerBeat, beats * secondsPerBeat, constant});
        begin = plus + 1;
    }
    return beats;
}

// Builds one layer, whose voices come either from `notes` or from a single tone. An unreadable
// wave leaves the default sine in place, so that harmonics are not reported as a second problem.
Layer readLayer(Reader& r, const Json& value, const std::string& place, double clipLength, double tempo) {
    Layer layer;
    if (!r.expectObject(value, place)) return layer;
    r.checkKeys(
        value, place,
        {"wave", "gain", "start", "length", "freq", "notes", "repeat", "envelope", "filter", "vibrato", "harmonics"});
    if (!value.contains("wave")) {
        r.fail(place, "missing 'wave'");
    } else if (const std::optional<Wave> w = waveNamed(value.at("wave"))) {
        layer.wave = *w;
    } else {
        r.fail(member(place, "wave"), "must be \"sine\", \"square\", \"saw\", \"triangle\", \"noise\" or \"pluck\"");
    }

    layer.gain = r.number(value, place, "gain", 1, kNonNegative);
    layer.start = r.number(value, place, "start", 0, kTime);
    // The clip length is 0 when it was itself refused, and then a start has nothing to be compared
    // with. A start exactly at the end is refused as well.
    if (clipLength > 0 && layer.start >= clipLength) r.fail(member(place, "start"), "is past the end of the clip");

    // How long the layer's voices are held from its start, all repeats and rests included;
    // readFilter uses it as the default glide time.
    double span = 0;
    if (value.contains("notes")) {
        for (const char* toneOnly : {"freq", "length"})
            if (value.contains(toneOnly)) r.fail(member(place, toneOnly), "is not used with 'notes'");
        const Json& notes = value.at("notes");
        const std::int64_t repeat = r.whole(value, place, "repeat", 1, 1, 1000);
        if (!notes.is_array() || notes.empty()) {
            r.fail(member(place, "notes"), "must be a non-empty array of notes");
        } else {
            // The tempo is in beats per minute, so 120 gives 0.5 s. It is above 0 here, because a
            // refused tempo was replaced by 120.
            const double secondsPerBeat = 60 / tempo;
            double beats = 0;
            for (std::size_t i = 0; i < notes.size(); ++i) {
                const std::string notePlace = item(member(place, "notes"), i);
                // Ends the list at the limit with one report; otherwise each further note would
                // add the same one.
                if (layer.voices.size() >= kMostVoices) {
                    r.fail(notePlace, fmt::format("more than {} voices in the clip", kMostVoices));
                    break;
                }
                // `beats` is the running position, passed in as the start of the note and then
                // moved on by its length. An unreadable note counts as 0 beats, and reading
                // continues with the next.
                beats += readNote(r, notes.at(i), notePlace, beats, secondsPerBeat, layer.voices);
            }
            const double passLength = beats * secondsPerBeat;
            const std::size_t voicesPerPass = layer.voices.size();
            // Tested before the copies are made, so a large repeat never gets to allocate them.
            if (voicesPerPass * std::size_t(repeat) > kMostVoices) {
                r.fail(member(place, "repeat"), fmt::format("more than {} voices in the clip", kMostVoices));
                return layer;
            }
            // The first pass is already in the list, so copying starts at 1. Two one-beat notes at
            // 0.5 s per beat make a pass of 1 s; with repeat 3 their starts are 0 and 0.5, then 1
            // and 1.5, then 2 and 2.5, and the span is 3 s.
            for (std::int64_t pass = 1; pass < repeat; ++pass)
                for (std::size_t i = 0; i < voicesPerPass; ++i) {
                    // Copied out first, since push_back may move the vector's storage while it
                    // grows.
                    LayerVoice again = layer.voices[i];
                    again.start += pass * passLength;
                    layer.voices.push_back(again);
                }
            span = repeat * passLength;
            if (span > kMostSeconds) r.fail(member(place, "notes"), fmt::format("last longer than {} s", kMostSeconds));
        }
    } else {
        if (value.contains("repeat")) r.fail(member(place, "repeat"), "is only used with 'notes'");
        // By default the tone is held from its start to the end of the clip: in a 2 s clip, a
        // start of 0.5 gives 1.5 s.
        span = r.number(value, place, "length", clipLength - layer.start, kLength);
        LayerVoice tone{0, span, Sweep{}};
        if (value.contains("freq")) {
            tone.freq = r.sweep(value.at("freq"), member(place, "freq"), span);
        } else if (layer.wave != Wave::Noise) {
            r.fail(place, "missing 'freq'");
        }
        layer.voices.push_back(tone);
    }

    if (value.contains("envelope")) layer.envelope = readEnvelope(r, value.at("envelope"), member(place, "envelope"));
    if (value.contains("filter")) layer.filter = readFilter(r, value.at("filter"), member(place, "filter"), span);
    if (value.contains("vibrato")) layer.vibrato = readVibrato(r, value.at("vibrato"), member(place, "vibrato"));
    if (value.contains("harmonics")) {
        if (layer.wave == Wave::Sine) {
            layer.harmonics = readHarmonics(r, value.at("harmonics"), member(place, "harmonics"));
        } else {
            r.fail(member(place, "harmonics"), "needs the sine wave");
        }
    }
    return layer;
}

}  // namespace

// Text that is not valid JSON gives one error and ends the reading, as does a root that is not an
// object. Past that point problems are gathered, and the clip is returned only if there were none.
std::optional<ClipDescription> parseClipDescription(const std::string& file, std::string_view text,
                                                    std::vector<ClipError>& errors) {
    DataError error;
    const std::optional<JsonFile> parsed = JsonFile::parse(std::string(text), file, error);
    if (!parsed) {
        errors.push_back(error);
        return std::nullopt;
    }
    const Json* json = &parsed->value();
    Reader r(*parsed, errors);
    const std::string root;
    if (!r.expectObject(*json, root)) return std::nullopt;
    r.checkKeys(*json, root, {"length", "peak", "loop", "seed", "tempo", "layers"});

    ClipDescription clip;
    clip.length = r.required(*json, root, "length", kLength);
    clip.peak = r.number(*json, root, "peak", clip.peak, Limits{0, 1, true});
    const double tempo = r.number(*json, root, "tempo", 120, kPositive);
    if (json->contains("loop")) {
        if (json->at("loop").is_boolean())
            clip.loop = json->at("loop").get<bool>();
        else
            r.fail("loop", "must be true or false");
    }
    // The upper limit is the largest 32-bit value, so the cast loses nothing.
    clip.seed = static_cast<std::uint32_t>(r.whole(*json, root, "seed", clip.seed, 0, UINT32_MAX));

    if (!json->contains("layers")) {
        r.fail(root, "missing 'layers'");
    } else if (const Json& layers = json->at("layers"); !layers.is_array() || layers.empty()) {
        r.fail("layers", "must be a non-empty array of layers");
    } else if (layers.size() > kMostLayers) {
        r.fail("layers", fmt::format("more than {} layers", kMostLayers));
    } else {
        std::size_t voices = 0;
        double voiceSeconds = 0;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // The reference holds only until the next emplace_back, which may move the layers, so
            // it is used within this round alone.
            const Layer& layer =
                clip.layers.emplace_back(readLayer(r, layers.at(i), item("layers", i), clip.length, tempo));
            voices += layer.voices.size();
            const Envelope& e = layer.envelope;
            // Adds up sounding time, not clip time, so overlapping voices each count in full. A 1
            // s note with the default envelope counts 0.005 + 0 + 1 + 0.01 = 1.015 s, so 1182 of
            // them fit within the 1200 s and 1183 do not.
            for (const LayerVoice& voice : layer.voices) voiceSeconds += e.attack + e.decay + voice.gate + e.release;
        }
        // Each layer has already been held to this number by itself; this checks their sum, so two
        // layers of 3000 voices are refused here.
        if (voices > kMostVoices) r.fail("layers", fmt::format("more than {} voices in the clip", kMostVoices));
        if (voiceSeconds > kMostVoiceSeconds)
            r.fail("layers", fmt::format("voices sounding more than {} s in all", kMostVoiceSeconds));
    }
    // After a problem the clip may hold fallback values, so none of it is handed out.
    if (r.failed()) return std::nullopt;
    return clip;
}

}  // namespace toval
