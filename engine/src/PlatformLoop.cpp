/*
 * Runs the steps that start and stop an application around a platform loop, reporting how far a
 * start got.
 */
#include "gg/PlatformLoop.h"

#include "gg/Application.h"
#include "gg/Engine.h"

namespace gg {

StartResult startApplication(PlatformLoop& loop, Engine& engine, const std::function<void()>& nativeStart,
                             std::string* error) {
    if (nativeStart) nativeStart();
    // Looked up after nativeStart, so an application created there is found.
    Application* app = Application::instance();
    if (app == nullptr) return StartResult::NoApplication;
    // The surface is made with the attributes the application hands over first.
    app->initSurfaceAttributes();
    if (!loop.createSurface(error)) return StartResult::NoSurface;
    // An empty surface size leaves the engine's frame size as it was.
    if (const Size surface = loop.surfaceSize(); surface.width > 0 && surface.height > 0) engine.setFrameSize(surface);
    const bool launched = app->didFinishLaunching();
    engine.director().drainPool();
    return launched ? StartResult::Launched : StartResult::NotLaunched;
}

void stopApplication(Engine& engine, const std::function<void()>& nativeStop) {
    // Comes before the instance check, so device textures are released even when no application
    // exists.
    engine.textures().releaseDeviceTextures();
    if (Application::instance() == nullptr) return;
    if (nativeStop) nativeStop();
    engine.director().drainPool();
}

}  // namespace gg
