#pragma once
// The player's command line.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace player {

/// What the command line asks for. Parsing fills every field; defaults follow the environment.
struct Options {
    bool headless = false;                   ///< --headless
    bool help = false;                       ///< --help / -h
    std::optional<std::string> scriptFile;   ///< --script FILE ("-" = standard input)
    std::string assetDir;                    ///< --assets DIR (default: the build's pack)
    bool assetDirGiven = false;              ///< whether --assets was on the command line
    std::string storePath;                   ///< --store FILE (default: the user's data folder)
    std::string language;                    ///< --language CODE (default: from the locale)
    float hostScale = 1.0f;                  ///< --host-scale F
    double hostScaleAfter = 0.0;             ///< --host-scale-after S
    std::set<std::string> hostWithout;       ///< --host-without NAME (repeatable)
    bool hostJvm = false;                    ///< --host jvm
    std::map<std::string, int32_t> set;      ///< --set KEY=VALUE (repeatable; the last value of a key wins)
    std::optional<uint64_t> seed;            ///< --seed N
    std::optional<std::string> traceFile;    ///< --trace FILE
    std::optional<std::pair<int, int>> window;  ///< --window WxH
    bool traceAssets = false;                ///< --trace-assets
    bool verbose = false;                    ///< --verbose: the game's debug lines on the console too

    /// The device frame: --window, else 768x1024 headless and 576x768 in the window.
    [[nodiscard]] std::pair<int, int> frameSize() const;
};

/// Parses argv (without the program name) against the environment. On a bad option or value,
/// returns nullopt with one line (no trailing newline) in error.
/// A file a run reads or writes, for the checks that no output replaces an input.
struct RunFile {
    std::string path;
    std::string option;  ///< the option that names it ("--store" for the store's neighbours too)
    std::string what;    ///< in words: "the --script", "a file of the --store"
    bool written;        ///< the run writes it
};
/// The files the options name: the script, the trace, the store with its backup and lock.
[[nodiscard]] std::vector<RunFile> filesOfTheRun(const Options& o);

[[nodiscard]] std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

/// The usage text of --help.
[[nodiscard]] std::string usageText();

/// The two-letter language from LC_ALL, LC_MESSAGES, LANG (first non-empty); "en" for C/POSIX
/// or anything that does not start with two letters.
[[nodiscard]] std::string languageFromEnvironment();

/// $XDG_DATA_HOME/glimmerglow/store.txt, else ~/.local/share/glimmerglow/store.txt; "" when
/// there is no home folder.
[[nodiscard]] std::string defaultStorePath();

}  // namespace player
