// Script line parsing.

#include "Script.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "ParseFloating.h"
#include "Printable.h"

namespace player {
namespace {

// Turns one script line into a Command, or into a one-line message saying what is wrong with it.
// The line loses its comment and is split into words; the first word picks a branch, which checks
// the number of arguments, converts them and sets the kind. Nothing is kept between calls. A
// refused line may leave the Command partly filled, so it is to be used only when the result is
// true.
constexpr double kMaxCoordinate = 1e6;     // design points; far beyond any screen
constexpr uint64_t kMaxDragMoves = 1000000;
constexpr double kFramesPerSecond = 60.0;

// The words are views into the line, so they last only as long as its characters. A carriage
// return counts as a blank, so lines ending in CRLF parse alike: "tap  10 20\r" gives three words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "1.5x" stops at the x and is refused. The plus sign is skipped
// because from_chars does not take one, and the finite check keeps out "inf" and "nan".
bool toDouble(std::string_view text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = parseFloating(b, e, out);
    return ec == std::errc() && p == e && b != e && std::isfinite(out);
}

// Overflow of Int fails like any other bad text. An unsigned Int refuses a minus sign, but a
// signed one takes it, so the key branch tests for negative codes itself.
template <class Int>
bool toInt(std::string_view text, Int& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && b != e;
}

}  // namespace

bool parseCommand(std::string_view line, Command& out, std::string& error) {
    out = Command{};
    if (line.size() > kMaxScriptBytes) {
        error = "the line is longer than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
        return false;
    }
    // The cut is made at the first # even inside a word, so a file name cannot hold one: "dump
    // a#b" names the file "a".
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w = splitWords(line);
    // A blank or comment line succeeds with kind None, which the runner passes over.
    if (w.empty()) return true;

    const std::string name(w[0]);
    const auto quoted = [&](size_t i) { return printable(w[i]); };
    const size_t argc = w.size() - 1;
    auto arity = [&](size_t min, size_t max, const char* usage) {
        if (argc >= min && argc <= max) return true;
        error = printable(name) + " needs " + (min == max ? std::to_string(min) : std::to_string(min) + " or " + std::to_string(max)) +
                (max == 1 ? " argument" : " arguments") + " (" + usage + "), got " + std::to_string(argc);
        return false;
    };
    // The range is checked on the double, before narrowing to float. Negative points down to -1e6
    // pass.
    auto coordinate = [&](size_t i, float& v) {
        double d;
        if (!toDouble(w[i], d)) {
            error = name + ": '" + quoted(i) + "' is not a number";
            return false;
        }
        if (std::fabs(d) > kMaxCoordinate) {
            error = name + ": " + quoted(i) + " is out of range";
            return false;
        }
        v = float(d);
        return true;
    };
    // `limit` says what the bound is, for the message: "is more than LIMIT".
    auto whole = [&](size_t i, uint64_t& v, uint64_t max, const std::string& limit) {
        if (!toInt(w[i], v)) {
            error = name + ": '" + quoted(i) + "' is not a whole number >= 0";
            return false;
        }
        if (v > max) {
            error = name + ": " + quoted(i) + " is more than " + limit;
            return false;
        }
        return true;
    };
    const std::string dayOfFrames = std::to_string(kMaxWaitFrames) + " frames (24 hours of game time)";
    using K = Command::Kind;

    if (name == "wait") {
        if (!arity(1, 1, "wait SECONDS")) return false;
        double s;
        if (!toDouble(w[1], s) || s < 0) {
            error = "wait: '" + quoted(1) + "' is not a number of seconds >= 0";
            return false;
        }
        // Compared as a double before rounding, so the conversion to an integer cannot overflow.
        // Exactly 86400 s gives 5184000 frames and passes.
        if (s * kFramesPerSecond > double(kMaxWaitFrames)) {
            error = "wait: " + quoted(1) + " seconds is more than 24 hours of game time (86400 s)";
            return false;
        }
        out.kind = K::Wait;
        // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is 1, and 0.008 s is none.
        out.count = uint64_t(std::llround(s * kFramesPerSecond));
    } else if (name == "frames") {
        if (!arity(1, 1, "frames N") || !whole(1, out.count, kMaxWaitFrames, dayOfFrames)) return false;
        out.kind = K::Frames;
    } else if (name == "down" || name == "move" || name == "up" || name == "tap") {
        if (!arity(2, 2, (name + " X Y").c_str()) || !coordinate(1, out.x1) || !coordinate(2, out.y1)) return false;
        out.kind = name == "down" ? K::Down : name == "move" ? K::Move : name == "up" ? K::Up : K::Tap;
    } else if (name == "drag") {
        // The checks stop at the first failure, so the message is about the leftmost bad argument.
        // N may be 0: the runner then presses and lifts with no move between.
        if (!arity(5, 5, "drag X1 Y1 X2 Y2 N") || !coordinate(1, out.x1) || !coordinate(2, out.y1) ||
            !coordinate(3, out.x2) || !coordinate(4, out.y2) || !whole(5, out.count, kMaxDragMoves, std::to_string(kMaxDragMoves) + " moves"))
            return false;
        out.kind = K::Drag;
    } else if (name == "key") {
        if (!arity(1, 1, "key back | key CODE")) return false;
        if (w[1] == "back") {
            out.key = 6;
        } else if (!toInt(w[1], out.key) || out.key < 0) {
            error = "key: '" + quoted(1) + "' is neither 'back' nor a key code >= 0";
            return false;
        }
        out.kind = K::Key;
    } else if (name == "background" || name == "foreground" || name == "quit") {
        if (!arity(0, 0, name.c_str())) return false;
        out.kind = name == "background" ? K::Background : name == "foreground" ? K::Foreground : K::Quit;
    } else if (name == "dump") {
        if (!arity(0, 1, "dump [FILE]")) return false;
        out.kind = K::Dump;
        // Without an argument the file stays empty, which sends the dump to the trace.
        if (argc == 1) out.file = w[1];
    } else if (name == "screenshot") {
        if (!arity(1, 1, "screenshot FILE")) return false;
        out.kind = K::Screenshot;
        out.file = w[1];
    } else if (name == "monkey") {
        if (!arity(1, 2, "monkey N [SEED]") || !whole(1, out.count, kMaxMonkeyEvents, std::to_string(kMaxMonkeyEvents) + " events"))
            return false;
        if (argc == 2) {
            uint64_t seed;
            // The bound is the type's own maximum, so the "more than" message cannot arise and its
            // text is left empty.
            if (!whole(2, seed, UINT64_MAX, "")) return false;
            out.seed = seed;
        }
        out.kind = K::Monkey;
    } else {
        error = "unknown command '" + printable(name) + "'";
        return false;
    }
    return true;
}

}  // namespace player
