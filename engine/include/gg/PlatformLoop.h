#pragma once
// The platform loop: what a platform (headless driver, desktop window, browser, phone) provides
// so that the game can start and run on it. The player picks one and drives it through this
// interface only.
//
// The start sequence, the same on every platform:
//   1. the platform is opened: its display connection and sound device, no drawing surface yet;
//   2. the engine is made with createAudioDevice() and the requested frame size;
//   3. startApplication(): the game's native start hook creates the application, whose
//      surface-attribute handler sets View::defaultSurfaceAttributes(); createSurface() makes
//      the drawing surface with those attributes; the engine takes surfaceSize() as its frame
//      size; the application's launch handler runs;
//   4. runFrame() once per frame until it returns false (or the script driving the player ends);
//      the loop turns its own events into calls of the session (gg::Session, gg/Session.h),
//      which owns the finger, the back key, background and foreground and the clock rule;
//   5. stopApplication(): device textures go while the platform's renderer exists, the game's
//      native stop hook destroys the application; then the engine goes, then the platform.
//
// A new platform implements the virtual functions of PlatformLoop and nothing else; the
// headless loop (engine/backends/headless, gg::headless::HeadlessLoop) is the smallest complete
// example.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gg/Audio.h"
#include "gg/Math.h"
#include "gg/PlatformNotices.h"

namespace gg {

class Application;
class Engine;
class Session;

/// One platform's sound, surface, clock and frame loop.
class PlatformLoop {
public:
    virtual ~PlatformLoop() = default;

    /// The sound device the engine plays through; asked for once, before the engine is made.
    virtual std::unique_ptr<AudioDevice> createAudioDevice() = 0;
    /// Where a host shows its notices and exit confirmation on this platform.
    virtual PlatformNotices& notices() = 0;
    /// Makes the drawing surface with View::defaultSurfaceAttributes(); called once, after the
    /// application handed over its attributes and before it launches. False with a one-line reason.
    virtual bool createSurface(std::string* error) = 0;
    /// The drawing surface's size in pixels (the device frame).
    [[nodiscard]] virtual Size surfaceSize() const = 0;
    /// One frame: the platform's input and lifecycle events go to the session, the session's
    /// frame (Session::frame) ticks the director on the clock rule, the frame is drawn. False
    /// once the player quit.
    virtual bool runFrame(Session& session) = 0;
    /// Asks the loop to end after this frame.
    virtual void requestQuit() = 0;
};

/// How the start sequence ended.
enum class StartResult {
    Launched,       ///< the application runs its first scene
    NoApplication,  ///< the native start hook created no application
    NoSurface,      ///< the platform could not make its surface (the reason is in error)
    NotLaunched,    ///< the launch handler returned false
};

/// Runs the start sequence on the platform, with the engine made: the native start hook, the
/// application's surface attributes, the surface made with them, the engine's frame size from
/// the surface, the launch handler, and the release of what the launch let go of. Whatever
/// the result, an application that was created is Application::instance() afterwards.
StartResult startApplication(PlatformLoop& loop, Engine& engine, const std::function<void()>& nativeStart,
                             std::string* error);

/// The shut-down sequence, the mirror of startApplication, with the engine and the platform
/// still there: the device textures go while the platform's renderer exists, then the native
/// stop hook destroys the application (made and freed by the game library), then what it let go
/// of is released. Afterwards the caller lets the engine go, then the platform. Does nothing
/// when no application exists.
void stopApplication(Engine& engine, const std::function<void()>& nativeStop);

}  // namespace gg
