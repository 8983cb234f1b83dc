// Script commands.

#include "ScriptRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Printable.h"
#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/OutputFile.h"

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

private:
    uint64_t state_;
};

/// Whether an input's trace line has been written (shared with the engine's delivery call-back).
struct DeliveryReport {
    bool written = false;
};

const char* phaseName(gg::TouchPhase phase) {
    switch (phase) {
        case gg::TouchPhase::Began: return "down";
        case gg::TouchPhase::Moved: return "move";
        case gg::TouchPhase::Ended: return "up";
        case gg::TouchPhase::Cancelled: return "cancel";
    }
    return "?";
}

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

// An input is queued for the next frame and that frame runs. Its trace line is written when the
// engine reports whether a listener got it; an input the engine never reports, or one sent
// while no frames run (the background), is written as not delivered.
void ScriptRunner::touch(gg::TouchPhase phase, float x, float y) {
    auto report = std::make_shared<DeliveryReport>();
    TraceWriter* trace = s_.trace;
    auto write = [report, trace, phase, x, y](bool delivered) {
        if (report->written) return;
        report->written = true;
        trace->write("touch", [&](JsonWriter& w) {
            w.key("phase");
            w.string(phaseName(phase));
            w.key("x");
            w.number(x);
            w.key("y");
            w.number(y);
            w.key("delivered");
            w.boolean(delivered);
        });
    };
    if (s_.engine->director().isAnimating()) {
        gg::InputEvent e;
        e.kind = gg::InputEvent::Kind::Touch;
        e.phase = phase;
        e.point = {x, y};
        e.onDelivered = write;
        s_.engine->director().queueInput(std::move(e));
    }
    frame();
    write(false);
}

void ScriptRunner::key(int code) {
    auto report = std::make_shared<DeliveryReport>();
    TraceWriter* trace = s_.trace;
    auto write = [report, trace, code](bool delivered) {
        if (report->written) return;
        report->written = true;
        trace->write("key", [&](JsonWriter& w) {
            w.key("code");
            w.integer(code);
            w.key("delivered");
            w.boolean(delivered);
        });
    };
    if (s_.engine->director().isAnimating()) {
        gg::InputEvent e;
        e.kind = gg::InputEvent::Kind::Key;
        e.key = gg::KeyCode(code);
        e.released = true;
        e.onDelivered = write;
        s_.engine->director().queueInput(std::move(e));
    }
    frame();
    write(false);
}

void ScriptRunner::monkey(uint64_t count, uint64_t seed) {
    MonkeyRandom r(seed);
    for (uint64_t i = 0; i < count && !finished_; ++i) {
        frames(r.below(60));  // up to a second between inputs
        uint64_t kind = r.below(10);
        float x = r.coordinate(768), y = r.coordinate(1024);
        if (kind < 7) {
            touch(gg::TouchPhase::Began, x, y);
            touch(gg::TouchPhase::Ended, x, y);
        } else if (kind < 9) {
            float x2 = r.coordinate(768), y2 = r.coordinate(1024);
            uint64_t moves = 2 + r.below(11);
            touch(gg::TouchPhase::Began, x, y);
            for (uint64_t m = 1; m <= moves; ++m) {
                float f = float(m) / float(moves);
                touch(gg::TouchPhase::Moved, m == moves ? x2 : x + (x2 - x) * f, m == moves ? y2 : y + (y2 - y) * f);
            }
            touch(gg::TouchPhase::Ended, x2, y2);
        } else {
            key(int(gg::KeyCode::Back));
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
        case K::Background:
            // A platform never sends the same lifecycle change twice in a row.
            if (!background_) {
                background_ = true;
                s_.app->didEnterBackground();
                s_.engine->audio().device().onBackground();
            }
            break;
        case K::Foreground:
            if (background_) {
                background_ = false;
                s_.engine->audio().device().onForeground();
                s_.app->willEnterForeground();
            }
            break;
        case K::Dump:
            if (!c.file.empty()) return dumpToFile(c.file, error);
            s_.trace->write("dump", [&](JsonWriter& w) { writeDumpFields(w, *s_.engine); });
            break;
        case K::Screenshot:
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
