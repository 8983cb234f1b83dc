#pragma once
// Runs script commands against the running game, one frame source underneath: the virtual
// clock when headless, the window's frame loop otherwise.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SceneDump.h"
#include "Script.h"
#include "gg/trace/TraceWriter.h"
#include "gg/Events.h"

namespace gg {
class Engine;
class Session;
}  // namespace gg

namespace player {

using gg::JsonWriter;
using gg::TraceWriter;
using gg::formatSeconds;

/// Renders the current frame to a picture for `screenshot` (the offscreen renderer).
class Screenshooter {
public:
    virtual ~Screenshooter() = default;
    /// Writes the current frame to a PNG; false with a one-line reason.
    virtual bool save(const std::string& file, std::string& error) = 0;
};

/// Executes commands; each command runs its frames before the next one is read.
class ScriptRunner {
public:
    /// What the runner drives.
    struct Setup {
        gg::Engine* engine = nullptr;
        gg::Session* session = nullptr;  ///< the script's inputs and lifecycle go to it
        TraceWriter* trace = nullptr;
        /// One frame; false when the game has been closed (the window).
        std::function<bool()> frame;
        /// The driver's clock in seconds and the frames run so far (for `dump FILE`).
        std::function<double()> seconds;
        std::function<uint64_t()> frames;
        /// Makes the screenshooter on first use; null with a reason when there is none.
        std::function<std::unique_ptr<Screenshooter>(std::string& error)> makeScreenshooter;
        uint64_t monkeySeed = 1;  ///< the monkey's seed when a command gives none
        /// The files of the run (path, in words) that `dump FILE` and `screenshot FILE` must not
        /// replace: the script, the trace, the store and its neighbours.
        std::vector<std::pair<std::string, std::string>> keep;
    };

    explicit ScriptRunner(Setup setup);
    ~ScriptRunner();

    /// Runs one command; false with a message when it failed (a file that cannot be written,
    /// no renderer).
    bool run(const Command& command, std::string& error);
    /// True once `quit` ran or the game was closed.
    [[nodiscard]] bool finished() const { return finished_; }

private:
    /// False, with why, when `file` is one of the run's own files (Setup::keep).
    bool keepsTheRunsFiles(const char* command, const std::string& file, std::string& error) const;
    void frames(uint64_t n);
    void frame();
    void touch(gg::TouchPhase phase, float x, float y);
    void key(int code);
    /// `count` random inputs: taps, drags, long holds, back keys and breaks in the background.
    void monkey(uint64_t count, uint64_t seed);
    bool dumpToFile(const std::string& file, std::string& error);

    Setup s_;
    std::unique_ptr<Screenshooter> shooter_;
    bool finished_ = false;
};

}  // namespace player
