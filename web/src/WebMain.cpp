// The browser entry: the page hands over the asset files as they arrive (gg_asset_add, before
// and after the start), starts the game (gg_start) on the web platform loop, one frame per
// animation frame, and forwards its events. With the trace on (tests), trace lines go to
// standard output, which the page keeps for its test hook (window.gg.trace()); gg_dump answers
// the scene dump as one JSON object.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "SceneDump.h"
#include "gg/trace/JsonWriter.h"
#include "gg/trace/TraceWriter.h"
#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/PlatformLoop.h"
#include "gg/Session.h"
#include "gg/web/WebFileOps.h"
#include "gg/web/WebHostChannel.h"
#include "gg/web/WebLoop.h"

namespace {

// The store's folder is mounted from IndexedDB by the page before the game starts.
constexpr const char* kStorePath = "/store/store.txt";

/// Everything one run of the game in the page holds.
struct Session {
    std::unique_ptr<gg::MemoryAssetSource> assets = std::make_unique<gg::MemoryAssetSource>();
    gg::MemoryAssetSource* files = assets.get();  ///< the asset files, also once the engine owns them
    std::unique_ptr<gg::web::WebLoop> loop;
    std::unique_ptr<gg::TraceWriter> trace;
    std::unique_ptr<gg::Engine> engine;
    std::unique_ptr<gg::Session> game;  ///< the session over the engine
    bool running = false;
    std::string answer;  ///< the last string handed to the page
    gg::Image shot;
};

Session& session() {
    static Session s;
    return s;
}

void endSession() {
    Session& s = session();
    s.running = false;
    emscripten_cancel_main_loop();
    // As on every platform: the application before the engine, the engine before the platform.
    if (s.engine) {
        gg::stopApplication(*s.engine, [] { gg::nativeStop(); });
        s.game.reset();
        s.engine.reset();
    }
    s.files = nullptr;
    if (s.trace) s.trace->flush();
    s.loop.reset();
    EM_ASM({
        if (Module.ggPage && Module.ggPage.ended) Module.ggPage.ended();
    });
}

void frame() {
    Session& s = session();
    if (!s.running) return;
    const bool more = s.loop->runFrame(*s.game);
    if (s.trace) s.trace->flush();
    if (!more) endSession();
}

}  // namespace

extern "C" {

/// One file of the asset pack, copied; before the game starts or while it runs (the files it
/// needs later arrive after the start).
EMSCRIPTEN_KEEPALIVE void gg_asset_add(const char* name, const char* bytes, int size) {
    Session& s = session();
    if (s.files && name && bytes && size >= 0) s.files->add(name, std::string(bytes, size_t(size)));
}

/// Starts the game: language is the device language's two letters; virtualClock runs exact
/// 1/60 s frames, steps of them per animation frame, stopping the game's clock at stopAt
/// seconds (0 = never); seed < 0 leaves the random source unseeded; trace writes the trace to
/// standard output (for tests; off, nothing is traced). 0 when the game runs; 1 when it could
/// not start (the reason is on standard error).
EMSCRIPTEN_KEEPALIVE int gg_start(const char* language, int virtualClock, int steps, double stopAt, double seed,
                                  int trace) {
    Session& s = session();
    if (s.running || !s.assets) return 1;
    gg::web::WebLoopConfig lc;
    lc.virtualClock = virtualClock != 0;
    lc.stopAt = stopAt;
    lc.stepsPerFrame = steps;
    s.loop = std::make_unique<gg::web::WebLoop>(lc);
    gg::web::WebLoop& loop = *s.loop;
    if (trace != 0) {
        s.trace = std::make_unique<gg::TraceWriter>(
            stdout, [&s] { return s.game ? s.game->seconds() : 0.0; },
            [&s]() -> uint64_t { return s.game ? s.game->frameNumber() : 0; });
    }

    gg::EngineConfig config;
    config.assets = std::move(s.assets);
    config.storePath = kStorePath;
    config.files = std::make_unique<gg::web::WebFileOps>();
    config.languageCode = language && *language ? language : "en";
    if (seed >= 0) config.seed = uint64_t(seed);
    config.frameSize = loop.surfaceSize();
    config.audio = loop.createAudioDevice();
    config.host = std::make_unique<gg::web::WebHostChannel>(GG_APP_ACTIVITY_CLASS);
    config.traceSink = s.trace.get();
    s.engine = std::make_unique<gg::Engine>(std::move(config));
    s.game = std::make_unique<gg::Session>(*s.engine, lc.virtualClock ? gg::FrameClock::Kind::Virtual : gg::FrameClock::Kind::Wall);
    s.engine->log().setConsole([](gg::LogPriority priority, std::string_view tag, std::string_view text) {
        if (priority < gg::LogPriority::Warn) return;
        std::fprintf(stderr, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(text.size()), text.data());
    });

    std::string error;
    const gg::StartResult started = gg::startApplication(loop, *s.engine, [] { gg::nativeStart(); }, &error);
    if (s.trace) s.trace->flush();
    if (started != gg::StartResult::Launched) {
        std::fprintf(stderr, "glimmerglow: the game did not start%s%s\n", error.empty() ? "" : ": ", error.c_str());
        endSession();  // stops what was made
        return 1;
    }
    s.running = true;
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

/// A pointer event in canvas pixels: phase 0 down, 1 move, 2 up, 3 cancelled.
EMSCRIPTEN_KEEPALIVE void gg_pointer(int phase, int id, float x, float y) {
    Session& s = session();
    if (!s.running || phase < 0 || phase > 3) return;
    s.loop->pointer({static_cast<gg::TouchPhase>(phase), id, x, y});
}

/// The back key (the browser's back, Escape or Backspace).
EMSCRIPTEN_KEEPALIVE void gg_back() {
    if (session().running) session().loop->backKey();
}

/// The page was hidden (1) or shown (0).
EMSCRIPTEN_KEEPALIVE void gg_visibility(int hidden) {
    Session& s = session();
    if (!s.running) return;
    s.loop->visibility(*s.game, hidden != 0);
    if (s.trace) s.trace->flush();  // between frames: what it did is in the trace at once
}

/// The game's clock waits at this many seconds until held at 0 (the files the next screen
/// shows are still arriving).
EMSCRIPTEN_KEEPALIVE void gg_hold(double seconds) {
    if (session().running) session().loop->holdClockAt(seconds);
}

/// The integer the game stored under key (0 when none, or when the game is not running).
EMSCRIPTEN_KEEPALIVE int gg_stored_integer(const char* key) {
    Session& s = session();
    return s.running && key ? s.engine->store().getInteger(key) : 0;
}

/// The player's answer to the exit question: 1 quits.
EMSCRIPTEN_KEEPALIVE void gg_exit_answer(int quit) {
    if (session().running) session().loop->answerExit(quit != 0);
}

/// The scene dump, as the driver's "dump" command writes it; "" when the game is not running.
EMSCRIPTEN_KEEPALIVE const char* gg_dump() {
    Session& s = session();
    s.answer.clear();
    if (!s.running) return s.answer.c_str();
    gg::JsonWriter w;
    w.beginObject();
    w.key("t");
    w.number(float(s.game->seconds()));
    w.key("f");
    w.integer(int64_t(s.game->frameNumber()));
    player::writeDumpFields(w, *s.engine);
    w.endObject();
    s.answer = w.str();
    return s.answer.c_str();
}

/// The frame loop's figures as a JSON object.
EMSCRIPTEN_KEEPALIVE const char* gg_stats() {
    Session& s = session();
    s.answer = "{}";
    if (!s.loop) return s.answer.c_str();
    const gg::web::FrameStats& f = s.loop->stats();
    char text[256];
    std::snprintf(text, sizeof text, "{\"frames\":%llu,\"last_ms\":%.3f,\"mean_ms\":%.3f,\"max_ms\":%.3f,\"first_frame_at\":%.1f}",
                  static_cast<unsigned long long>(f.frames), f.lastMs, f.meanMs, f.maxMs, f.firstFrameAt);
    s.answer = text;
    return s.answer.c_str();
}

/// Draws the scene at its design size into a picture: its RGBA pixels (premultiplied, top row
/// first), with the size in gg_capture_width/height; null when nothing could be drawn.
EMSCRIPTEN_KEEPALIVE const uint8_t* gg_capture() {
    Session& s = session();
    s.shot = s.running ? s.loop->capture(*s.game) : gg::Image{};
    return s.shot.pixels.empty() ? nullptr : s.shot.pixels.data();
}
EMSCRIPTEN_KEEPALIVE int gg_capture_width() { return session().shot.width; }
EMSCRIPTEN_KEEPALIVE int gg_capture_height() { return session().shot.height; }

}  // extern "C"
