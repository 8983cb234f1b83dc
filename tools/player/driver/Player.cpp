// The player's start sequence and main loop.

#include "Player.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "Options.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "StoreSeed.h"
#include "TraceWriter.h"
#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/headless/RecordingAudioDevice.h"

#ifdef GG_HAVE_HOST
#include "HostFactory.h"
#include "HostPresenter.h"
#endif
#ifdef GG_HAVE_DESKTOP
#include "gg/desktop/Window.h"
#endif
#ifdef GG_HAVE_OFFSCREEN
#include "gg/headless/OffscreenRenderer.h"
#endif

namespace player {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kExitCannotStart = 1;
constexpr int kExitBadInput = 2;

void errorLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

/// Script lines, from a file read at start or from standard input as they come.
class LineSource {
public:
    /// Reads the whole file now; false with a reason when it cannot be read.
    bool openFile(const std::string& path, std::string& error) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            error = "--script: cannot read " + path + ": " + std::strerror(errno);
            return false;
        }
        std::string text;
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                text.append(buf, size_t(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                error = "--script: cannot read " + path + ": " + std::strerror(errno);
                ::close(fd);
                return false;
            }
        }
        ::close(fd);
        text_ = std::move(text);
        fromFile_ = true;
        return true;
    }
    /// The next line; false at the end.
    bool next(std::string& line) {
        if (!fromFile_) return static_cast<bool>(std::getline(std::cin, line));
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

#ifdef GG_HAVE_OFFSCREEN
/// Screenshots through the offscreen renderer.
class OffscreenShooter : public Screenshooter {
public:
    OffscreenShooter(std::unique_ptr<gg::headless::OffscreenRenderer> r, gg::Director& d)
        : renderer_(std::move(r)), director_(d) {}
    bool save(const std::string& file, std::string& error) override {
        gg::Image image = renderer_->capture(director_);
        if (image.width <= 0 || image.height <= 0) {
            error = "the renderer returned no picture";
            return false;
        }
        if (!image.savePng(file)) {
            error = "cannot write " + file;
            return false;
        }
        return true;
    }

private:
    std::unique_ptr<gg::headless::OffscreenRenderer> renderer_;
    gg::Director& director_;
};
#endif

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
#ifndef GG_HAVE_HOST
    if (o.hostJvm) {
        errorLine("glimmerglow: --host jvm: this build has no host support");
        return kExitBadInput;
    }
#endif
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

    // The driver's clock: virtual when headless (whole frames of 1/60 s), the wall clock otherwise.
    uint64_t clockFrames = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    std::function<double()> seconds = [&]() -> double {
        if (o.headless) return double(clockFrames) * kFrameSeconds;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    };
    // Frames: headless, the frames started so far, so that what happens inside a frame carries
    // that frame's number (the director counts a frame once it is over); in the window, the director's.
    gg::Engine* enginePtr = nullptr;
    uint64_t framesStarted = 0;
    std::function<uint64_t()> frames = [&]() -> uint64_t {
        if (o.headless) return framesStarted;
        return enginePtr ? enginePtr->director().frames() : 0;
    };
    TraceWriter trace(traceOut, seconds, frames);

#ifdef GG_HAVE_DESKTOP
    std::unique_ptr<gg::desktop::Window> window;
    if (!o.headless) {
        std::string why;
        gg::desktop::WindowConfig wc;
        wc.width = o.frameSize().first;
        wc.height = o.frameSize().second;
        window = gg::desktop::Window::open(wc, &why);
        if (!window) {
            errorLine("glimmerglow: cannot open a window: " + (why.empty() ? std::string("no display") : why) +
                      "; run it headless: glimmerglow --headless --script FILE");
            return kExitCannotStart;
        }
    }
#else
    if (!o.headless) {
        errorLine("glimmerglow: cannot open a window: this build has no window support; run it headless: glimmerglow --headless --script FILE");
        return kExitCannotStart;
    }
#endif

    gg::EngineConfig config;
    config.assetDir = o.assetDir;
    config.storePath = o.storePath;
    config.languageCode = o.language;
    config.seed = o.seed;
    config.frameSize = {float(o.frameSize().first), float(o.frameSize().second)};
    // Headless: no sound is heard, but a missing or empty sound file is reported as the window would.
    config.audio = std::make_unique<gg::headless::RecordingAudioDevice>(/*keepCalls=*/false);
    config.traceSink = trace.enabled() ? &trace : nullptr;
    config.assetEvents = o.traceAssets;
#ifdef GG_HAVE_DESKTOP
    if (window) {
        gg::Size pixels = window->pixelSize();
        if (pixels.width > 0 && pixels.height > 0) config.frameSize = pixels;
        config.audio = window->createAudioDevice();
    }
#endif
#ifdef GG_HAVE_HOST
    host::SilentPresenter silentPresenter;
    host::HostConfig hc;
    hc.scale = o.hostScale;
    hc.scaleAfter = o.hostScaleAfter;
    hc.without = o.hostWithout;
    hc.gameTime = seconds;
    hc.presenter = &silentPresenter;
#ifdef GG_HAVE_DESKTOP
    if (window) hc.presenter = &window->presenter();
#endif
    config.host = host::makeHost(o.hostJvm ? host::HostKind::Jvm : host::HostKind::Builtin, hc, &error);
    if (!config.host) {
        errorLine("glimmerglow: " + std::string(o.hostJvm ? "--host jvm: " : "host: ") +
                  (error.empty() ? std::string("cannot start the host") : error));
        return kExitBadInput;
    }
#endif

    // Last before the engine reads the store: the values of --set, as if stored by an earlier run.
    if (!seedStore(o.storePath, o.set, error)) {
        errorLine("glimmerglow: " + error);
        return kExitBadInput;
    }
    auto engine = std::make_unique<gg::Engine>(std::move(config));
    enginePtr = engine.get();
    if (!o.headless) {
        // The game writes debug lines every frame while it polls the host: keep the terminal for
        // what matters unless asked.
        const gg::LogPriority least = o.verbose ? gg::LogPriority::Verbose : gg::LogPriority::Warn;
        engine->log().setConsole([least](gg::LogPriority priority, std::string_view tag, std::string_view text) {
            if (priority < least) return;
            std::fprintf(stderr, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(text.size()), text.data());
        });
    }

    // The start sequence of the platform: native start hook, surface attributes, launch.
    if (game.nativeStart) game.nativeStart();
    gg::Application* app = gg::Application::instance();
    if (!app) {
        errorLine("glimmerglow: the game library created no application");
        enginePtr = nullptr;
        return kExitCannotStart;
    }
    app->initSurfaceAttributes();
    const bool launched = app->didFinishLaunching();
    engine->director().drainPool();

    int exitCode = 0;
    std::unique_ptr<ScriptRunner> runner;
    if (!launched) {
        errorLine("glimmerglow: the game did not launch");
        exitCode = kExitCannotStart;
    } else {
        ScriptRunner::Setup setup;
        setup.engine = engine.get();
        setup.app = app;
        setup.trace = &trace;
        setup.globals = game.globals;
        setup.seconds = seconds;
        setup.frames = frames;
        setup.monkeySeed = o.seed.value_or(1);
        gg::Director& director = engine->director();
        setup.frame = [&]() -> bool {
#ifdef GG_HAVE_DESKTOP
            if (window) return window->runFrame(*enginePtr, *app);
#endif
            ++clockFrames;
            if (director.isAnimating()) {
                ++framesStarted;
                director.tick(kFrameSeconds);
            }
            return true;
        };
        setup.makeScreenshooter = [&](std::string& why) -> std::unique_ptr<Screenshooter> {
#ifdef GG_HAVE_OFFSCREEN
            auto renderer = gg::headless::OffscreenRenderer::create(&why);
            if (!renderer) return nullptr;
            return std::make_unique<OffscreenShooter>(std::move(renderer), director);
#else
            why = "offscreen rendering unavailable";
            return nullptr;
#endif
        };
        runner = std::make_unique<ScriptRunner>(std::move(setup));

        if (haveScript) {
            std::string line;
            for (size_t number = 1; !runner->finished() && script.next(line); ++number) {
                Command command;
                const bool ok = parseCommand(line, command, error) && runner->run(command, error);
                trace.flush();
                if (!ok) {
                    errorLine("script:" + std::to_string(number) + ": " + error);
                    exitCode = kExitBadInput;
                    break;
                }
            }
        } else {
#ifdef GG_HAVE_DESKTOP
            while (window->runFrame(*engine, *app)) trace.flush();
#endif
        }
    }

    // Shut-down: device textures go before their renderer, the application before the engine.
    engine->textures().releaseDeviceTextures();
    delete app;
    engine.reset();
    enginePtr = nullptr;
    runner.reset();
#ifdef GG_HAVE_DESKTOP
    window.reset();
#endif
    trace.flush();
    if (!trace.ok()) {
        errorLine("glimmerglow: --trace: cannot write the trace");
        if (exitCode == 0) exitCode = kExitBadInput;
    }
    return exitCode;
}

}  // namespace player
