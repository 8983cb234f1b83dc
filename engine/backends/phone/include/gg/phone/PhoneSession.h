#pragma once
// One game session on a phone: the engine and the application, made when the library is loaded,
// and what the app's view hands the library afterwards (the surface, frames, touches, the back
// key, pause and resume, where the assets are). The JNI entry points (src/JniEntry.cpp) call it,
// one call at a time, on the thread that made the surface.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gg/Engine.h"
#include "gg/Events.h"
#include "gg/Session.h"
#include "gg/View.h"
#include "gg/phone/PhoneLoop.h"

namespace gg {
class TraceWriter;
}

namespace gg::phone {

class AssetSlot;
class JavaSoundDevice;

/// What the app sets before the library is loaded.
struct SessionSettings {
    std::string storePath;          ///< the key-value store file ("" = in memory only)
    std::string languageCode = "en";  ///< the device language, two letters
    std::optional<uint64_t> seed;   ///< the platform random seed; none = unseeded
    std::string traceFile;          ///< where to write the driver's JSON-lines trace ("" = none)
    bool appendTrace = false;       ///< append to the trace file (a later session of the process)
    /// The wall clock follows the frame times the view gives; the virtual clock makes every
    /// frame exactly 1/60 s, as the headless driver does (repeatable runs).
    FrameClock::Kind clock = FrameClock::Kind::Wall;
};

/// The engine, the application and the phone loop they run on; the phone's events go to the
/// engine's session layer (gg::Session).
class PhoneSession {
public:
    /// Makes the engine (silent sound, the given host, no assets yet) and runs the game's native
    /// start hook, which creates the application.
    PhoneSession(SessionSettings settings, std::unique_ptr<HostChannel> host);
    ~PhoneSession();
    PhoneSession(const PhoneSession&) = delete;
    PhoneSession& operator=(const PhoneSession&) = delete;

    /// The surface attributes the application asks for (red, green, blue, alpha, depth, stencil).
    [[nodiscard]] SurfaceAttributes surfaceAttributes();
    /// The view made its surface and context: the first time the application's surface
    /// attributes, the renderer and the launch handler; later a new renderer on the new context.
    bool surfaceCreated();
    /// The surface is width x height pixels; the design frame is fitted exactly onto it.
    bool surfaceChanged(int width, int height);
    /// One frame at frameTimeNanos, the platform's frame time (a Choreographer frame time, in
    /// nanoseconds of its steady clock): the session's frame on its clock rule (a tick of the time
    /// since the last one, at most 60 a second, so that 60, 90 and 120 Hz displays run the game
    /// at the same speed; the virtual clock ignores it) and a render.
    void drawFrame(int64_t frameTimeNanos);
    /// A touch of pointer `pointer` at pixel (x, y) of the surface (origin top-left). The first
    /// finger down is the finger; the others are ignored until it lifts.
    void touch(TouchPhase phase, int pointer, float x, float y);
    /// The back key was released. True when the running game takes it (in its next frame):
    /// launched and in the foreground; false tells the app to do what back does without it.
    bool backKey();
    /// The app goes to the background / comes back.
    void pause();
    void resume();
    /// From now on assets are read from source.
    void setAssets(std::unique_ptr<AssetSource> source);
    /// Saves the current frame at the design size as a PNG.
    bool saveScreenshot(const std::string& file);
    /// The sound device, which takes the app's Java sound player.
    [[nodiscard]] JavaSoundDevice* soundDevice() const { return loop_.soundDevice(); }
    /// Whether the launch handler has run.
    [[nodiscard]] bool launched() const { return launched_; }

private:
    void flushTrace();

    PhoneLoop loop_;
    std::FILE* traceFile_ = nullptr;
    std::unique_ptr<gg::TraceWriter> trace_;
    AssetSlot* assets_ = nullptr;  ///< owned by the engine
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Session> session_;
    bool launched_ = false;
};

}  // namespace gg::phone
