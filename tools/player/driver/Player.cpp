// The player: checks the command line, opens the platform the options ask for, starts the game
// on it, plays the script (or the platform's own loop) and shuts down.

#include "Player.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "Backends.h"
#include "InputFile.h"
#include "Options.h"
#include "Printable.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "StoreSeed.h"
#include "gg/trace/TraceWriter.h"
#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/PlatformLoop.h"
#include "gg/Session.h"

namespace player {
namespace {

constexpr int kExitCannotStart = 1;
constexpr int kExitBadInput = 2;

void errorLine(const std::string& line) { std::fprintf(terminal(), "%s\n", line.c_str()); }

/// Script lines, from a file read at start or from standard input as they come.
class LineSource {
public:
    /// Reads the whole file now (a regular file of at most kMaxScriptBytes); false with a reason
    /// when it cannot be read.
    bool openFile(const std::string& path, std::string& error) {
        std::string why;
        if (!readRegularFile(path, kMaxScriptBytes, text_, why)) {
            error = "--script: cannot read " + printable(path) + ": " + why;
            return false;
        }
        fromFile_ = true;
        return true;
    }
    /// The next line; false at the end.
    bool next(std::string& line) {
        if (!fromFile_) return readLine(std::cin, line, kMaxScriptBytes);
        if (pos_ >= text_.size()) return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }

private:
    std::string text_;
    size_t pos_ = 0;
    bool fromFile_ = false;
};

/// Runs the script's commands until it ends, a quit or a failing line; the exit code.
int playScript(LineSource& script, ScriptRunner& runner, TraceWriter& trace) {
    std::string line, error;
    for (size_t number = 1; !runner.finished() && script.next(line); ++number) {
        Command command;
        const bool ok = parseCommand(line, command, error) && runner.run(command, error);
        trace.flush();
        if (!ok) {
            errorLine("script:" + std::to_string(number) + ": " + error);
            return kExitBadInput;
        }
    }
    return 0;
}

/// The line for a window that cannot be opened, with the way out.
std::string cannotOpenWindow(const std::string& why) {
    return "glimmerglow: cannot open a window: " + why + "; run it headless: glimmerglow --headless --script FILE";
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int runPlayer(const std::vector<std::string>& args, const GameHooks& game) {
    std::string error;
    std::optional<Options> parsed = parseOptions(args, error);
    if (!parsed) {
        errorLine(error);
        return kExitBadInput;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }

    // Everything the command line names is checked before the game starts.
    LineSource script;
    const bool haveScript = o.headless || o.scriptFile.has_value();
    if (o.scriptFile && *o.scriptFile != "-" && !script.openFile(*o.scriptFile, error)) {
        errorLine("glimmerglow: " + error);
        return kExitBadInput;
    }
    if (!isDirectory(o.assetDir)) {
        if (o.assetDirGiven) {
            errorLine("glimmerglow: --assets: " + o.assetDir + " is not a folder");
            return kExitBadInput;
        }
        errorLine("glimmerglow: warning: the asset pack " + o.assetDir + " is missing (build the 'assets' target); pictures and sounds will be missing");
    }
    if (!hostAvailable(o, error)) {
        errorLine("glimmerglow: " + error);
        return kExitBadInput;
    }
    std::FILE* traceOut = nullptr;
    bool ownTraceFile = false;
    if (o.traceFile) {
        traceOut = std::fopen(o.traceFile->c_str(), "wb");
        if (!traceOut) {
            errorLine("glimmerglow: --trace: cannot write " + *o.traceFile + ": " + std::strerror(errno));
            return kExitBadInput;
        }
        ownTraceFile = true;
    } else if (o.headless) {
        traceOut = stdout;
    }
    struct TraceFileCloser {
        std::FILE* f;
        bool own;
        ~TraceFileCloser() {
            if (own && f) std::fclose(f);
        }
    } closer{traceOut, ownTraceFile};

    // The platform: the headless loop or the window, connected but without a surface yet.
    std::unique_ptr<gg::PlatformLoop> platform = openPlatform(o, error);
    if (!platform) {
        errorLine(cannotOpenWindow(error));
        return kExitCannotStart;
    }
    gg::PlatformLoop& loop = *platform;
    // The clock and frame numbers of the trace and the host are the session's: virtual when
    // headless, the wall clock in the window.
    std::unique_ptr<gg::Session> session;
    std::function<double()> seconds = [&session]() { return session ? session->seconds() : 0.0; };
    std::function<uint64_t()> frames = [&session]() -> uint64_t { return session ? session->frameNumber() : 0; };
    TraceWriter trace(traceOut, seconds, frames);

    gg::EngineConfig config;
    config.assetDir = o.assetDir;
    config.storePath = o.storePath;
    config.languageCode = o.language;
    config.seed = o.seed;
    config.frameSize = {float(o.frameSize().first), float(o.frameSize().second)};
    config.audio = loop.createAudioDevice();
    config.traceSink = trace.enabled() ? &trace : nullptr;
    config.assetEvents = o.traceAssets;
    std::string hostError;
    config.host = makeHost(o, loop.notices(), seconds, hostError);
    if (!config.host && !hostError.empty()) {
        errorLine("glimmerglow: " + hostError);
        return kExitBadInput;
    }

    // Last before the engine reads the store: the values of --set, as if stored by an earlier run.
    if (!seedStore(o.storePath, o.set, error)) {
        errorLine("glimmerglow: " + error);
        return kExitBadInput;
    }
    auto engine = std::make_unique<gg::Engine>(std::move(config));
    session = std::make_unique<gg::Session>(*engine, o.headless ? gg::FrameClock::Kind::Virtual : gg::FrameClock::Kind::Wall);
    if (!o.headless) {
        // The game writes debug lines every frame while it polls the host: keep the terminal for
        // what matters unless asked.
        const gg::LogPriority least = o.verbose ? gg::LogPriority::Verbose : gg::LogPriority::Warn;
        engine->log().setConsole(
            [](gg::LogPriority, std::string_view tag, std::string_view text) {
                std::fprintf(terminal(), "%.*s: %.*s\n", int(tag.size()), tag.data(), int(text.size()), text.data());
            },
            least);
    }

    int exitCode = 0;
    const gg::StartResult started = gg::startApplication(loop, *engine, game.nativeStart, &error);
    switch (started) {
        case gg::StartResult::NoApplication:
            errorLine("glimmerglow: the game library created no application");
            session.reset();
            return kExitCannotStart;
        case gg::StartResult::NoSurface:
            errorLine(cannotOpenWindow(error));
            exitCode = kExitCannotStart;
            break;
        case gg::StartResult::NotLaunched:
            errorLine("glimmerglow: the game did not launch");
            exitCode = kExitCannotStart;
            break;
        case gg::StartResult::Launched:
            break;
    }

    std::unique_ptr<ScriptRunner> runner;
    if (started == gg::StartResult::Launched) {
        ScriptRunner::Setup setup;
        setup.engine = engine.get();
        setup.session = session.get();
        setup.trace = &trace;
        setup.seconds = seconds;
        setup.frames = frames;
        setup.monkeySeed = o.seed.value_or(1);
        for (const RunFile& f : filesOfTheRun(o)) setup.keep.emplace_back(f.path, f.what);
        setup.frame = [&]() -> bool { return loop.runFrame(*session); };
        setup.makeScreenshooter = [&session](std::string& why) { return makeOffscreenShooter(*session, why); };
        runner = std::make_unique<ScriptRunner>(std::move(setup));

        if (haveScript) {
            exitCode = playScript(script, *runner, trace);
        } else {
            while (loop.runFrame(*session)) trace.flush();
        }
    }

    // Shut-down: the application before the engine, the engine before the platform it plays on.
    gg::stopApplication(*engine, game.nativeStop);
    session.reset();
    engine.reset();
    runner.reset();
    platform.reset();
    trace.flush();
    if (!trace.ok()) {
        errorLine("glimmerglow: --trace: cannot write the trace");
        if (exitCode == 0) exitCode = kExitBadInput;
    }
    return exitCode;
}

}  // namespace player
