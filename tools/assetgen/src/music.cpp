// The music bed: a score of sections (a lead melody over chords that a nylon guitar picks, a
// bass walks and strings hold) played through fluidsynth with the General MIDI sound font
// (fluid-soundfont-gm), rendered offline at the pack's rate. The piece is played twice and the
// second pass kept: it opens with the first pass's ringing end, exactly what follows the file's
// end when it loops, so the loop has no seam.

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio.hpp"
#include "loudness.hpp"
#include "recipes.hpp"

namespace assetgen {
namespace {

// General MIDI programs (numbered from 0).
constexpr int kFlute = 73, kClarinet = 71, kVibraphone = 11, kNylonGuitar = 24, kAcousticBass = 32, kStrings = 49;

struct Section {
    int lead;            // the melody's instrument
    bool strings;        // strings hold the chords under it
    const char* chords;  // one a bar: root and "m" (minor) or "7"; two in a bar as "Bb/C"
    const char* melody;  // NOTE:EIGHTHS, "r" for a rest; fills the bars exactly
};

// "gala": in F, 32 bars of 4/4 as A A' B A, the lead in the middle of the voice's range.
constexpr Section kGala[] = {
    {kFlute, false, "F,Dm,Bb,C,F,Am,Bb/C,F",
     "C5:3,A4:1,F4:2,A4:2, D5:3,C5:1,A4:4, Bb4:2,D5:2,C5:2,Bb4:2, A4:2,G4:4,r:2,"
     "C5:3,A4:1,F4:2,A4:2, C5:2,E4:2,A4:4, Bb4:2,D5:2,C5:2,E4:2, F4:6,r:2"},
    {kFlute, true, "F,Dm,Gm,C,Am,Dm,Gm/C,F",
     "A4:3,G4:1,F4:2,C5:2, D5:2,C5:2,A4:2,F4:2, G4:3,A4:1,Bb4:2,D5:2, C5:4,G4:2,E4:2,"
     "A4:3,G4:1,A4:2,C5:2, D5:3,C5:1,A4:2,F4:2, G4:2,Bb4:2,A4:2,G4:2, F4:4,r:4"},
    {kVibraphone, true, "Bb,C,Am,Dm,Gm,C,F,C7",
     "F4:1,G4:1,Bb4:2,D5:2,Bb4:2, E4:1,F4:1,G4:2,C5:2,G4:2, A4:1,Bb4:1,C5:2,A4:2,E4:2, F4:2,A4:2,D5:4,"
     "D5:1,C5:1,Bb4:2,G4:2,Bb4:2, C5:1,Bb4:1,A4:2,G4:2,E4:2, F4:2,A4:2,C5:2,A4:2, G4:4,E4:2,G4:2"},
    {kClarinet, false, "F,Dm,Bb,C,F,Am,Bb/C,F",
     "C5:3,A4:1,F4:2,A4:2, D5:3,C5:1,A4:4, Bb4:2,D5:2,C5:2,Bb4:2, A4:2,G4:4,r:2,"
     "C5:3,A4:1,F4:2,A4:2, C5:2,E4:2,A4:4, Bb4:2,D5:2,C5:2,E4:2, F4:6,r:2"},
};

struct Score {
    const char* name;
    const Section* sections;
    size_t count;
};
constexpr Score kScores[] = {{"gala", kGala, std::size(kGala)}};

struct Event {
    double at;  // seconds
    int channel, key, velocity;  // velocity 0: note off
};

enum Channel { kLeadChannel, kGuitarChannel, kBassChannel, kStringsChannel };

std::string trim_spaces(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

/// The keys of a chord named by its root ("F", "Bb", "Dm", "C7"): root in octave 3, third, fifth
/// (and the seventh).
std::vector<int> chord_keys(const std::string& name) {
    size_t root_length = name.size() > 1 && (name[1] == 'b' || name[1] == '#') ? 2 : 1;
    std::string quality = name.substr(root_length);
    int root = note_key(name.substr(0, root_length) + "3");
    if (quality == "m") return {root, root + 3, root + 7};
    if (quality == "7") return {root, root + 4, root + 7, root + 10};
    if (quality.empty()) return {root, root + 4, root + 7};
    throw std::invalid_argument("unknown chord '" + name + "'");
}

void add_note(std::vector<Event>& events, double at, double length, int channel, int key, int velocity) {
    events.push_back({at, channel, key, velocity});
    events.push_back({at + length, channel, key, 0});
}

/// The events of the score, and its length in seconds.
std::vector<Event> perform(const Score& score, double bpm, double& seconds) {
    const double eighth = 30.0 / bpm, bar = 8 * eighth;
    std::vector<Event> events;
    double start = 0;
    for (size_t s = 0; s < score.count; ++s) {
        const Section& section = score.sections[s];
        std::vector<std::string> bars = split(section.chords, ',');
        double t = start;
        for (const std::string& item : split(section.melody, ',')) {
            std::vector<std::string> parts = split(trim_spaces(item), ':');
            if (parts.size() != 2) throw std::invalid_argument("melody note '" + item + "' needs NOTE:EIGHTHS");
            double length = std::stod(parts[1]) * eighth;
            if (parts[0] != "r") add_note(events, t, length * 0.95, kLeadChannel, note_key(parts[0]), 92);
            t += length;
        }
        if (std::abs(t - start - bar * double(bars.size())) > 1e-6)
            throw std::invalid_argument("a section's melody does not fill its bars");
        for (size_t b = 0; b < bars.size(); ++b) {
            std::vector<std::string> halves = split(bars[b], '/');
            for (size_t h = 0; h < halves.size(); ++h) {
                const double span = bar / double(halves.size()), at = start + bar * double(b) + span * double(h);
                std::vector<int> keys = chord_keys(halves[h]);
                const int root = keys[0], third = keys[1], fifth = keys[2];
                // The guitar picks root, fifth, third and fifth above, in eighths.
                const int pattern[8] = {root, fifth, third + 12, fifth, root + 12, fifth, third + 12, fifth};
                for (int k = 0; k < int(span / eighth + 0.5); ++k)
                    add_note(events, at + k * eighth, eighth * 1.8, kGuitarChannel, pattern[k], k % 4 == 0 ? 66 : 54);
                // The bass: root, then the fifth below it on the bar's second half.
                add_note(events, at, span * (halves.size() > 1 ? 0.95 : 0.45), kBassChannel, root - 12, 80);
                if (halves.size() == 1) add_note(events, at + span / 2, span * 0.45, kBassChannel, fifth - 24, 70);
                if (section.strings)
                    for (int key : keys) add_note(events, at, span * 0.98, kStringsChannel, key + 12, 44);
            }
        }
        start += bar * double(bars.size());
    }
    seconds = start;
    return events;
}

struct Synth {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    ~Synth() {
        if (synth) delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
};

void quiet_log(int, const char*, void*) {}

// The music: score= one of the scores above, bpm= its pace, soundfont= the General MIDI font.
std::vector<uint8_t> music(const Params& p, uint64_t) {
    const std::string name = p.text("score");
    const Score* score = nullptr;
    for (const Score& s : kScores)
        if (name == s.name) score = &s;
    if (score == nullptr) throw std::invalid_argument("no score '" + name + "'");
    double seconds = 0;
    std::vector<Event> once = perform(*score, p.number("bpm"), seconds);
    std::vector<Event> events = once;
    for (Event e : once) events.push_back({e.at + seconds, e.channel, e.key, e.velocity});
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });

    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, quiet_log, nullptr);
    Synth s;
    fluid_settings_setnum(s.settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(s.settings, "synth.cpu-cores", 1);
    fluid_settings_setint(s.settings, "synth.chorus.active", 0);
    fluid_settings_setint(s.settings, "synth.reverb.active", 1);
    fluid_settings_setnum(s.settings, "synth.gain", 0.4);
    s.synth = new_fluid_synth(s.settings);
    if (s.synth == nullptr) throw std::runtime_error("cannot start fluidsynth");
    const std::string font = p.text("soundfont", "/usr/share/sounds/sf2/FluidR3_GM.sf2");
    if (fluid_synth_sfload(s.synth, font.c_str(), 1) == FLUID_FAILED) throw std::runtime_error("cannot load the sound font " + font);
    fluid_synth_program_change(s.synth, kGuitarChannel, kNylonGuitar);
    fluid_synth_program_change(s.synth, kBassChannel, kAcousticBass);
    fluid_synth_program_change(s.synth, kStringsChannel, kStrings);
    fluid_synth_cc(s.synth, kStringsChannel, 7, 80);  // volume
    fluid_synth_cc(s.synth, kGuitarChannel, 7, 96);

    // Lead instruments change at their sections' starts (just before, so that no note is lost).
    std::vector<std::pair<double, int>> leads;
    {
        double eighth = 30.0 / p.number("bpm"), at = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < score->count; ++i) {
                leads.emplace_back(at, score->sections[i].lead);
                at += 8 * eighth * double(split(score->sections[i].chords, ',').size());
            }
    }

    const size_t total = samples_for(2 * seconds);
    std::vector<float> left(total), right(total);
    size_t done = 0, next_event = 0, next_lead = 0;
    while (done < total) {
        while (next_lead < leads.size() && samples_for(leads[next_lead].first) <= done)
            fluid_synth_program_change(s.synth, kLeadChannel, leads[next_lead++].second);
        while (next_event < events.size() && samples_for(events[next_event].at) <= done) {
            const Event& e = events[next_event++];
            if (e.velocity > 0) fluid_synth_noteon(s.synth, e.channel, e.key, e.velocity);
            else fluid_synth_noteoff(s.synth, e.channel, e.key);
        }
        size_t until = total;
        if (next_event < events.size()) until = std::min(until, samples_for(events[next_event].at));
        if (next_lead < leads.size()) until = std::min(until, samples_for(leads[next_lead].first));
        until = std::max(until, done + 1);
        int n = int(std::min<size_t>(until - done, 4096));
        fluid_synth_write_float(s.synth, n, left.data() + done, 0, 1, right.data() + done, 0, 1);
        done += size_t(n);
    }
    const size_t first = samples_for(seconds);
    Buffer b(total - first);
    for (size_t i = 0; i < b.size(); ++i) b[i] = 0.5 * (double(left[first + i]) + double(right[first + i]));
    return finish_sound(std::move(b), kMusicLevel, true, p.integer("vbr", 5));
}

constexpr Recipe kRecipes[] = {
    {"music", AssetKind::Sound, nullptr, music},
};

}  // namespace

std::span<const Recipe> music_recipes() { return kRecipes; }

}  // namespace assetgen
