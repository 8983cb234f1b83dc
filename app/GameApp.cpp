/*
 * Brings the game up when the engine asks for it, pauses and resumes it, and takes it down again.
 * nativeStart() puts the shared globals back before it makes the one GameApp, and nativeStop()
 * deletes that object through the running-application pointer. Launch then goes in order through
 * view, frame rate, sound and stored first-run keys, and ends by running the loading scene. Going
 * to the background stops the animation before the running screens are told.
 */
#include "app/GameApp.h"

#include <memory>
#include <string>

#include "app/DesignFrame.h"
#include "app/GameGlobals.h"
#include "app/Navigation.h"
#include "app/ScreenLayer.h"
#include "gg/Engine.h"
#include "gg/View.h"

namespace {

constexpr const char* kViewName = "glimmerglow";
constexpr float kFrameInterval = 1.0f / 60;  // single precision: 0.016666668
constexpr const char* kBackgroundMusic = "gala_mainsound.mp3";
constexpr float kMusicVolume = 0.5f;
constexpr float kEffectsVolume = 1.0f;
constexpr gg::SurfaceAttributes kSurface{8, 8, 8, 8, 24, 8};

/// Writes key = 1 (and flushes) unless it already holds 1.
void markFirstRun(gg::KeyValueStore& store, const char* key) {
    // A key that already holds 1 costs neither a write nor a flush.
    if (store.getInteger(key) == 1) return;
    store.setInteger(key, 1);
    store.flush();
}

}  // namespace

GameApp::~GameApp() = default;

bool GameApp::didFinishLaunching() {
    gg::Engine& engine = gg::Engine::get();
    gg::Director& director = engine.director();
    // Keeps a view the director already has; either way the design size below has one to be set
    // on.
    if (director.view() == nullptr) director.setView(std::make_unique<gg::View>(kViewName, engine.frameSize()));
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.view()->setDesignResolutionSize(app::kDesignWidth, app::kDesignHeight, gg::ResolutionPolicy::ExactFit);

    gg::Audio& audio = engine.audio();
    audio.playBackgroundMusic(kBackgroundMusic, true);
    audio.setBackgroundMusicVolume(kMusicVolume);
    audio.setEffectsVolume(kEffectsVolume);

    markFirstRun(engine.store(), store_keys::kFirstRun2);
    markFirstRun(engine.store(), store_keys::kFirstRun);

    // The loading screen's init() reads the director's window size, so its scene is made after the
    // view is set up.
    director.runWithScene(app::createScene(app::ScreenKind::Loading));
    return true;
}

void GameApp::didEnterBackground() {
    gg::Director& director = gg::Engine::get().director();
    director.stopAnimation();
    // Looks at direct children of the scene alone, so a screen nested deeper is not told; without
    // a running scene nothing happens.
    if (gg::Scene* scene = director.runningScene())
        for (const gg::RefPtr<gg::Node>& child : scene->children())
            if (auto* screen = dynamic_cast<app::ScreenLayer*>(child.get())) screen->enteredBackground();
}

void GameApp::willEnterForeground() { gg::Engine::get().director().startAnimation(); }

void GameApp::initSurfaceAttributes() { gg::View::setDefaultSurfaceAttributes(kSurface); }

void gg::nativeStart() {
    gg::Engine::get().log().print(gg::LogPriority::Debug, "main", "nativeStart: creating the application");
    resetGameGlobals();  // as at process start, also for a later session of the process
    new GameApp;  // registers itself as the running application
}

void gg::nativeStop() { delete gg::Application::instance(); }
