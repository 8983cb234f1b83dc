// Script commands.

#include "ScriptRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "InputFile.h"
#include "Printable.h"
#include "gg/Engine.h"
#include "gg/OutputFile.h"
#include "gg/Session.h"

namespace player {
namespace {

/// The monkey's generator: SplitMix64, the same numbers on every platform.
class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// 0 .. n-1.
    uint64_t below(uint64_t n) { return next() % n; }
    /// A design point with two decimals, inside the design frame.
    float coordinate(int limit) { return float(below(uint64_t(limit) * 100)) / 100.0f; }
    /// -reach .. reach with two decimals.
    float wobble(float reach) { return float(below(uint64_t(reach) * 200 + 1)) / 100.0f - reach; }

private:
    uint64_t state_;
};

}  // namespace

ScriptRunner::ScriptRunner(Setup setup) : s_(std::move(setup)) {}
ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::frame() {
    if (finished_) return;
    if (!s_.frame()) finished_ = true;
}

void ScriptRunner::frames(uint64_t n) {
    for (uint64_t i = 0; i < n && !finished_; ++i) frame();
}

// An input goes to the session for the next frame (the script is the one finger) and that
// frame runs; the session writes its trace line.
void ScriptRunner::touch(gg::TouchPhase phase, float x, float y) {
    s_.session->finger(phase, {x, y});
    frame();
}

void ScriptRunner::key(int code) {
    s_.session->key(gg::KeyCode(code));
    frame();
}

// The monkey: a child's hands on the whole window. Every input is uniform over the design frame
// (no aiming at buttons); the mix below decides what kind of input comes next, and a pause of up
// to a second of frames comes before each.
namespace {

enum class MonkeyInput { Tap, Drag, Hold, Back, Away };

struct MonkeyShare {
    MonkeyInput input;
    uint64_t weight;  ///< out of kMonkeyWeights
};

// clang-format off
constexpr MonkeyShare kMonkeyMix[] = {
    {MonkeyInput::Tap,  64},  // down and up on one point
    {MonkeyInput::Drag, 18},  // down, 2 to 12 moves in a line to another point, up
    {MonkeyInput::Hold,  8},  // down, held half a second to four seconds with 1 to 4 moves, up
    {MonkeyInput::Back,  7},  // the back key
    {MonkeyInput::Away,  3},  // to the background for 1 to 11 s of the clock, then back
};
// clang-format on

constexpr uint64_t kMonkeyWeights = [] {
    uint64_t sum = 0;
    for (const MonkeyShare& share : kMonkeyMix) sum += share.weight;
    return sum;
}();

constexpr float kDesignWidth = 768.0f, kDesignHeight = 1024.0f;
constexpr uint64_t kMaxPauseFrames = 60;    ///< frames before an input: 0 .. 59
constexpr uint64_t kHoldMinFrames = 30;     ///< a long hold lasts 30 ..
constexpr uint64_t kHoldMaxFrames = 240;    ///< .. 239 frames
constexpr uint64_t kHoldMaxMoves = 4;       ///< 1 .. 4 moves while held
constexpr float kHoldWobble = 24.0f;        ///< a small move goes at most this far
constexpr uint64_t kHoldCarryOneIn = 3;     ///< one move in 3 goes anywhere in the frame
constexpr uint64_t kAwayMinFrames = 60;     ///< a break in the background lasts 60 ..
constexpr uint64_t kAwayMaxFrames = 660;    ///< .. 659 frames of the driver's clock

MonkeyInput pickInput(MonkeyRandom& r) {
    uint64_t roll = r.below(kMonkeyWeights);
    for (const MonkeyShare& share : kMonkeyMix) {
        if (roll < share.weight) return share.input;
        roll -= share.weight;
    }
    return MonkeyInput::Tap;  // unreachable: the rolls cover the weights
}

float clampTo(float v, float limit) { return v < 0.0f ? 0.0f : (v > limit ? limit : v); }

}  // namespace

void ScriptRunner::monkey(uint64_t count, uint64_t seed) {
    MonkeyRandom r(seed);
    for (uint64_t i = 0; i < count && !finished_; ++i) {
        frames(r.below(kMaxPauseFrames));
        const MonkeyInput input = pickInput(r);
        const float x = r.coordinate(int(kDesignWidth)), y = r.coordinate(int(kDesignHeight));
        switch (input) {
            case MonkeyInput::Tap:
                touch(gg::TouchPhase::Began, x, y);
                touch(gg::TouchPhase::Ended, x, y);
                break;
            case MonkeyInput::Drag: {
                const float x2 = r.coordinate(int(kDesignWidth)), y2 = r.coordinate(int(kDesignHeight));
                const uint64_t moves = 2 + r.below(11);
                touch(gg::TouchPhase::Began, x, y);
                for (uint64_t m = 1; m <= moves; ++m) {
                    const float f = float(m) / float(moves);
                    touch(gg::TouchPhase::Moved, m == moves ? x2 : x + (x2 - x) * f, m == moves ? y2 : y + (y2 - y) * f);
                }
                touch(gg::TouchPhase::Ended, x2, y2);
                break;
            }
            case MonkeyInput::Hold: {
                // The finger rests: the held frames are spread over the moves; a move wobbles a
                // little around where the finger is, or now and then carries it anywhere (a
                // tool picked up and held somewhere else); it lifts where the last move left it.
                const uint64_t held = kHoldMinFrames + r.below(kHoldMaxFrames - kHoldMinFrames);
                const uint64_t moves = 1 + r.below(kHoldMaxMoves);
                touch(gg::TouchPhase::Began, x, y);
                float atX = x, atY = y;
                for (uint64_t m = 0; m < moves && !finished_; ++m) {
                    frames(held / (moves + 1));
                    if (r.below(kHoldCarryOneIn) == 0) {
                        atX = r.coordinate(int(kDesignWidth));
                        atY = r.coordinate(int(kDesignHeight));
                    } else {
                        atX = clampTo(atX + r.wobble(kHoldWobble), kDesignWidth);
                        atY = clampTo(atY + r.wobble(kHoldWobble), kDesignHeight);
                    }
                    touch(gg::TouchPhase::Moved, atX, atY);
                }
                frames(held - (held / (moves + 1)) * moves);
                touch(gg::TouchPhase::Ended, atX, atY);
                break;
            }
            case MonkeyInput::Back: key(int(gg::KeyCode::Back)); break;
            case MonkeyInput::Away:
                // The clock runs on in the background while no frame runs. The break ends in
                // the foreground even when the script had sent the app away before.
                s_.session->background();
                frames(kAwayMinFrames + r.below(kAwayMaxFrames - kAwayMinFrames));
                s_.session->foreground();
                break;
        }
    }
}

bool ScriptRunner::dumpToFile(const std::string& file, std::string& error) {
    JsonWriter w;
    w.beginObject();
    w.key("t");
    w.raw(formatSeconds(s_.seconds()));
    w.key("f");
    w.integer(int64_t(s_.frames()));
    writeDumpFields(w, *s_.engine);
    w.endObject();
    std::string text = w.take();
    text += '\n';
    std::string why;
    if (!gg::writeOutputFile(file, text, &why)) {
        error = "dump: cannot write " + printable(file) + ": " + why;
        return false;
    }
    return true;
}

bool ScriptRunner::keepsTheRunsFiles(const char* command, const std::string& file, std::string& error) const {
    for (const auto& [path, what] : s_.keep)
        if (sameFile(file, path)) {
            error = std::string(command) + ": '" + printable(file) + "' is " + what + " of this run, which it would overwrite";
            return false;
        }
    return true;
}

bool ScriptRunner::run(const Command& c, std::string& error) {
    using K = Command::Kind;
    if (finished_) return true;
    switch (c.kind) {
        case K::None: break;
        case K::Wait:
        case K::Frames: frames(c.count); break;
        case K::Down: touch(gg::TouchPhase::Began, c.x1, c.y1); break;
        case K::Move: touch(gg::TouchPhase::Moved, c.x1, c.y1); break;
        case K::Up: touch(gg::TouchPhase::Ended, c.x1, c.y1); break;
        case K::Tap:
            touch(gg::TouchPhase::Began, c.x1, c.y1);
            touch(gg::TouchPhase::Ended, c.x1, c.y1);
            break;
        case K::Drag:
            touch(gg::TouchPhase::Began, c.x1, c.y1);
            for (uint64_t m = 1; m <= c.count; ++m) {
                if (m == c.count) {
                    touch(gg::TouchPhase::Moved, c.x2, c.y2);
                } else {
                    float f = float(double(m) / double(c.count));
                    touch(gg::TouchPhase::Moved, c.x1 + (c.x2 - c.x1) * f, c.y1 + (c.y2 - c.y1) * f);
                }
            }
            touch(gg::TouchPhase::Ended, c.x2, c.y2);
            break;
        case K::Key: key(c.key); break;
        case K::Background: s_.session->background(); break;
        case K::Foreground: s_.session->foreground(); break;
        case K::Dump:
            if (!c.file.empty()) return keepsTheRunsFiles("dump", c.file, error) && dumpToFile(c.file, error);
            s_.trace->write("dump", [&](JsonWriter& w) { writeDumpFields(w, *s_.engine); });
            break;
        case K::Screenshot:
            if (!keepsTheRunsFiles("screenshot", c.file, error)) return false;
            if (!shooter_) {
                std::string why;
                shooter_ = s_.makeScreenshooter ? s_.makeScreenshooter(why) : nullptr;
                if (!shooter_) {
                    error = "screenshot: " + (why.empty() ? std::string("offscreen rendering unavailable") : why);
                    return false;
                }
            }
            if (!shooter_->save(c.file, error)) {
                error = "screenshot: " + error;
                return false;
            }
            break;
        case K::Monkey: monkey(c.count, c.seed.value_or(s_.monkeySeed)); break;
        case K::Quit: finished_ = true; break;
    }
    return true;
}

}  // namespace player
