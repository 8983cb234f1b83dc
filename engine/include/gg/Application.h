#pragma once
// The application base: the engine drives it at start, background and foreground.

#include <string>

namespace gg {

/// The platform the game runs on.
enum class Platform { Linux, Android };

/// Base of the game's application object. Constructing it registers it as the running
/// application; exactly one exists at a time.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Called once when the surface is ready; false aborts the start.
    virtual bool didFinishLaunching() = 0;
    /// The app went to the background.
    virtual void didEnterBackground() = 0;
    /// The app came back to the foreground.
    virtual void willEnterForeground() = 0;
    /// Called before the drawing surface is created: set the default surface attributes.
    virtual void initSurfaceAttributes() {}

    virtual void setAnimationInterval(float interval);
    /// The device language's English name ("German").
    [[nodiscard]] virtual std::string currentLanguage() const;
    /// The device language's two-letter code ("de").
    [[nodiscard]] virtual std::string currentLanguageCode() const;
    [[nodiscard]] virtual Platform targetPlatform() const { return Platform::Linux; }
    [[nodiscard]] virtual std::string version() const { return "1.0"; }
    virtual bool openURL(const std::string& url);
    virtual void screenSizeChanged(int width, int height);

    /// The running application, or null.
    [[nodiscard]] static Application* instance();

private:
    static Application* instance_;
};

/// Defined by the game: the native start hook, called once by the platform when the game
/// library is loaded, before any other game code. It creates the application object.
void nativeStart();

/// Defined by the game: the native stop hook, called once by the platform at shut-down while
/// the engine still exists. It destroys the application object nativeStart() created, so that
/// the object is made and freed by the same library.
void nativeStop();

}  // namespace gg
