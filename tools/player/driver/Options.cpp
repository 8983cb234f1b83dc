// Command-line parsing: every bad option or value becomes one clear line.

#include "Options.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "InputFile.h"
#include "ParseFloating.h"
#include "Printable.h"
#include "gg/KeyValueStore.h"

#ifndef GG_ASSET_DIR
// Fallback for builds that define no asset folder; --assets replaces it at run time.
#define GG_ASSET_DIR "assets"
#endif

namespace player {
namespace {

// Accepts a finite number only if it fills the whole text: "1.5" passes, while "1.5x", "" and
// "nan" fail. The plus sign is skipped by hand, as std::from_chars, whose style of interface is
// used here, takes none.
bool parseDouble(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = parseFloating(b, e, out);
    return ec == std::errc() && p == e && b != e && std::isfinite(out);
}

// Like parseDouble, but nan, inf and infinity (with a sign) are numbers too.
bool parseNumber(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = parseFloating(b, e, out);
    return ec == std::errc() && p == e && b != e;
}

// The type of `out` sets the range: a value that does not fit is an error rather than wrapping
// round, and a minus sign is refused for unsigned types. As above, text left over after the number
// makes it fail.
template <class Int>
bool parseInt(const std::string& text, Int& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && b != e;
}

// Treats an unset variable like an empty one, which also avoids building a string from a null
// pointer.
std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

// An explicit --window wins in both modes; otherwise the mode picks the default. The usage text
// repeats these sizes, so change them together.
std::pair<int, int> Options::frameSize() const {
    if (window) return *window;
    return headless ? std::pair{768, 1024} : std::pair{576, 768};
}

// The first variable that is not empty decides alone, even if its value turns out unusable.
// "de_DE.UTF-8" gives "de", while "C.UTF-8" or a value that does not start with two letters gives
// "en".
std::string languageFromEnvironment() {
    std::string value;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        value = envOrEmpty(name);
        if (!value.empty()) break;
    }
    // The name must stand alone or be followed by an encoding or modifier, so "C" and "C.UTF-8"
    // match but "Cs" does not.
    auto isLocale = [&](const char* name) {
        std::string n = name;
        return value == n || value.rfind(n + ".", 0) == 0 || value.rfind(n + "@", 0) == 0;
    };
    // POSIX needs its own test, since its first two letters would otherwise pass as the code "po".
    // The length is checked before the characters are indexed.
    if (isLocale("C") || isLocale("POSIX") || value.size() < 2 ||
        !std::isalpha(static_cast<unsigned char>(value[0])) || !std::isalpha(static_cast<unsigned char>(value[1])))
        return "en";
    std::string code = value.substr(0, 2);
    for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

// Tries XDG_DATA_HOME, then HOME, then the user's entry in the password database. Returns "" when
// none gives a folder, and parseOptions() lets that empty path through.
std::string defaultStorePath() {
    std::string data = envOrEmpty("XDG_DATA_HOME");
    if (data.empty() || data[0] != '/') {  // the XDG rules ignore relative paths
        std::string home = envOrEmpty("HOME");
        if (home.empty())
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
        if (home.empty()) return "";
        data = home + "/.local/share";
    }
    return data + "/glimmerglow/store.txt";
}

namespace {

// Whether a path can only be a folder: it ends in '/', "." or "..".
bool namesAFolder(const std::string& path) {
    // Without a slash find_last_of() gives npos, and npos + 1 wraps to 0, so the whole path is the
    // last part. "saves/" leaves "" and counts as a folder; "saves/store.txt" does not.
    const std::string last = path.substr(path.find_last_of('/') + 1);
    return last.empty() || last == "." || last == "..";
}

// The message when a file the run writes (the trace; the store, its backup and lock) is one it
// reads (the script) or another one it writes; "" when none is.
std::string outputOverInput(const Options& o) {
    // Compares ordered pairs, because only the first file of a pair has to be written: with
    // --script a --trace a the clash is found from the trace's side and reads "--trace: 'a' is
    // also the --script of this run". Files of the same option are not compared, so the store, its
    // backup and its lock never clash with each other. When trace and store collide, the message
    // names --trace, which is listed first.
    const std::vector<RunFile> files = filesOfTheRun(o);
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t j = 0; j < files.size(); ++j)
            if (i != j && files[i].written && files[i].option != files[j].option && sameFile(files[i].path, files[j].path))
                return files[i].option + ": '" + printable(files[i].path) + "' is also " + files[j].what +
                       " of this run, which it would overwrite";
    return "";
}

}  // namespace

// The list outputOverInput() checks, so a new file the run reads or writes belongs here too. A
// script of "-" is standard input and has no path to compare; an empty store path adds nothing,
// not even a backup or lock.
std::vector<RunFile> filesOfTheRun(const Options& o) {
    std::vector<RunFile> files;
    if (o.scriptFile && *o.scriptFile != "-") files.push_back({*o.scriptFile, "--script", "the --script", false});
    if (o.traceFile) files.push_back({*o.traceFile, "--trace", "the --trace", true});
    if (!o.storePath.empty())
        for (const std::string& f : {o.storePath, gg::KeyValueStore::backupPath(o.storePath), gg::KeyValueStore::lockPath(o.storePath)})
            files.push_back({f, "--store", "a file of the --store", true});
    return files;
}

// Walks the arguments once, stopping at the first bad one, then fills in defaults and checks the
// paths against each other. --help is only recorded, so a bad option beside it still fails. For a
// repeated option the last value holds, except that --host-without collects its names and --set
// keeps one value per key.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    o.assetDir = GG_ASSET_DIR;
    bool storeGiven = false, languageGiven = false;

    // Returns nullopt so that a caller can store the message and leave in a single `return
    // fail(...)`.
    auto fail = [&](const std::string& message) {
        error = "glimmerglow: " + message;
        return std::nullopt;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options that take no value.
        if (a == "--headless") { o.headless = true; continue; }
        if (a == "--help" || a == "-h") { o.help = true; continue; }
        if (a == "--trace-assets") { o.traceAssets = true; continue; }
        if (a == "--verbose") { o.verbose = true; continue; }

        // Names are checked here before a value is consumed. A new option with a value needs both
        // an entry in this set and a branch below; with the entry alone it would be accepted and
        // ignored.
        static const std::set<std::string> withValue = {
            "--script", "--assets", "--store", "--language", "--host-scale", "--host-scale-after",
            "--host-without", "--host", "--set", "--seed", "--trace", "--window"};
        if (!withValue.count(a)) {
            if (a.rfind("-", 0) == 0) return fail("unknown option '" + printable(a) + "' (see --help)");
            return fail("unexpected argument '" + printable(a) + "' (see --help)");
        }
        if (i + 1 >= args.size()) return fail(printable(a) + ": missing value (see --help)");
        // The next argument is taken whatever it looks like, so negative numbers work, as in
        // --host-scale -1. Advancing `i` keeps the value from being read as an option itself.
        const std::string& v = args[++i];
        if (v.empty()) return fail(a + ": empty value");

        if (a == "--script") {
            o.scriptFile = v;
        } else if (a == "--assets") {
            o.assetDir = v;
            o.assetDirGiven = true;
        } else if (a == "--store") {
            o.storePath = v;
            storeGiven = true;
        } else if (a == "--language") {
            if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
                !std::isalpha(static_cast<unsigned char>(v[1])))
                return fail("--language: '" + printable(v) + "' is not a two-letter language code (e.g. de)");
            o.language = v;
            for (char& c : o.language) c = char(std::tolower(static_cast<unsigned char>(c)));
            languageGiven = true;
        } else if (a == "--host-scale") {
            // Any number, nan and inf too: the driver plays hosts that answer nonsense.
            double d;
            // The size limit applies to finite values only, since infinity would otherwise fail
            // it.
            if (!parseNumber(v, d) || (std::isfinite(d) && std::fabs(d) > 1e6))
                return fail("--host-scale: '" + printable(v) + "' is not a number (nan, inf, or at most 1e6 in size)");
            o.hostScale = float(d);
        } else if (a == "--host-scale-after") {
            double d;
            // parseDouble() has already refused nan and infinity, so the sign is all that is left
            // to check.
            if (!parseDouble(v, d) || d < 0)
                return fail("--host-scale-after: '" + printable(v) + "' is not a number of seconds >= 0");
            o.hostScaleAfter = d;
        } else if (a == "--host-without") {
            o.hostWithout.insert(v);
        } else if (a == "--host") {
            if (v != "jvm") return fail("--host: unknown host '" + printable(v) + "' (only 'jvm'; the built-in host is the default)");
            o.hostJvm = true;
        } else if (a == "--set") {
            // Splits at the first '=': "coins=5" gives key "coins" and value "5", while "a=b=3"
            // leaves "b=3", which is no integer.
            size_t eq = v.find('=');
            if (eq == std::string::npos) return fail("--set: '" + printable(v) + "' is not KEY=VALUE");
            std::string key = v.substr(0, eq);
            std::string value = v.substr(eq + 1);
            if (!gg::KeyValueStore::validKey(key)) return fail("--set: '" + printable(key) + "' cannot be a store key");
            int32_t n;
            if (!parseInt(value, n)) return fail("--set: '" + printable(value) + "' is not a 32-bit integer (in '" + printable(v) + "')");
            o.set[key] = n;
        } else if (a == "--seed") {
            uint64_t n;
            if (!parseInt(v, n)) return fail("--seed: '" + printable(v) + "' is not a whole number >= 0");
            o.seed = n;
        } else if (a == "--trace") {
            o.traceFile = v;
        } else if (a == "--window") {
            size_t x = v.find('x');
            int w = 0, h = 0;
            // The missing 'x' is tested first, as the substr() calls rely on a real position.
            // "768x1024" splits into 768 and 1024; a second 'x' stays in the height and makes
            // parseInt() fail.
            if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) ||
                w < 1 || h < 1 || w > 16384 || h > 16384)
                return fail("--window: '" + printable(v) + "' is not a size WxH (e.g. 768x1024)");
            o.window = std::pair{w, h};
        }
    }
    // Filled in after the loop, so the environment is consulted only for what the command line
    // left open.
    if (!storeGiven) o.storePath = defaultStorePath();
    if (!languageGiven) o.language = languageFromEnvironment();
    if (!o.storePath.empty() && namesAFolder(o.storePath))
        return fail("--store: '" + printable(o.storePath) + "' names a folder, not a file");
    // Runs last because it needs the final store path: a trace aimed at the default store is
    // caught as well.
    if (std::string clash = outputOverInput(o); !clash.empty()) return fail(clash);
    return o;
}

// Kept by hand: options, defaults and limits stated here have to follow parseOptions(),
// frameSize(), defaultStorePath() and languageFromEnvironment() when those change.
std::string usageText() {
    return R"(Usage: glimmerglow [OPTIONS]

Plays Glimmerglow in a desktop window, or with --headless runs it without a window on a
virtual clock, driven by a script, and writes what happens as JSON lines (the trace).

Options:
  --headless              no window, no audio device; virtual clock, frames of exactly 1/60 s
  --script FILE           read script commands from FILE, a regular file of at most 16 MiB
                          ('-' = standard input; default: standard input when headless)
  --assets DIR            the asset folder (default: the build's generated pack)
  --store FILE            the key-value store file
                          (default: $XDG_DATA_HOME/glimmerglow/store.txt,
                          else ~/.local/share/glimmerglow/store.txt)
  --language CODE         the device language, two letters (default: from LC_ALL,
                          LC_MESSAGES, LANG; 'en' for C/POSIX)
  --host-scale F          what the host's getScaleLevel answers (default 1.0; any number,
                          nan and inf too, to play a host that answers nonsense)
  --host-scale-after S    the host answers 1.0 until S seconds of game time, then F (default 0)
  --host-without NAME     the host class lacks static method NAME (repeatable)
  --host jvm              use the Java host class through a real JVM (default: built-in host)
  --set KEY=VALUE         before the game starts the store holds integer VALUE under KEY,
                          as if an earlier run had stored it (repeatable)
  --seed N                seed of the platform random source (default: varies per run)
  --trace FILE            where trace lines go (default: standard output when headless)
  --trace-assets          also trace every asset file the game looks up ("asset" events)
  --verbose               in the window, print the game's debug lines on standard error too
                          (by default only warnings and errors; the trace always has them all)
  --window WxH            window size in pixels, also the device frame of headless runs
                          (default 576x768 in the window, 768x1024 headless)
  -h, --help              show this text

Script commands (one a line; '#' starts a comment; coordinates are design points,
origin bottom left, 768 x 1024):
  wait S                  advance S seconds in whole frames (in the background no frame runs;
                          at most 86400, 24 hours of game time)
  frames N                advance N frames (at most 5184000, 24 hours)
  down X Y | move X Y | up X Y
                          touch begin / move / end of the one finger (one frame)
  tap X Y                 down then up (two frames)
  drag X1 Y1 X2 Y2 N      down, N moves towards the end, up (N + 2 frames)
  key back | key CODE     key release (back = 6; one frame)
  background | foreground the app goes to the background / comes back
  dump [FILE]             write the scene dump to FILE, or as a trace line
  screenshot FILE         render the current frame to a 768 x 1024 PNG
  monkey N [SEED]         N random inputs (taps, drags, long holds, back keys, breaks in
                          the background) at random frames (N at most 10000000)
  quit                    stop (also at the end of the script)

Exit codes: 0 done; 1 the game could not start (no display, launch failed);
2 a bad option, value, file or script line (one line on standard error).
)";
}

}  // namespace player
