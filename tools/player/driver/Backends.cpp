/*
 * Turns the GG_HAVE_* build switches into plain runtime answers, so callers need no conditional
 * code of their own. Each function either forwards to a compiled-in backend or, where that is left
 * out, gives a fixed fallback: a null pointer, standard error or a refusal. Failures come back as
 * a null or false result with a line in `error`, except that makeHost() in a build without a host
 * returns null and leaves `error` untouched. Callers therefore have to look at both the result and
 * the text.
 */
#include "Backends.h"

#include "Options.h"
#include "Printable.h"
#include "gg/Session.h"
#include "gg/headless/HeadlessLoop.h"

#ifdef GG_HAVE_HOST
#include "HostFactory.h"
#endif
#ifdef GG_HAVE_DESKTOP
#include "gg/desktop/Terminal.h"
#include "gg/desktop/Window.h"
#endif
#ifdef GG_HAVE_OFFSCREEN
#include "gg/headless/OffscreenRenderer.h"
#endif

namespace player {
namespace {

#ifdef GG_HAVE_OFFSCREEN
/// The session's screenshots through the offscreen renderer.
class OffscreenShooter : public Screenshooter {
public:
    // Owns the renderer but only refers to the session, which must outlive this object.
    OffscreenShooter(std::unique_ptr<gg::headless::OffscreenRenderer> r, gg::Session& s)
        : renderer_(std::move(r)), session_(s) {}
    bool save(const std::string& file, std::string& error) override {
        std::string why;
        gg::Image image = session_.screenshot(*renderer_, &why);
        // An empty picture is how a failed rendering shows here; the reason is optional, so a
        // general one stands in for it.
        if (image.width <= 0 || image.height <= 0) {
            error = why.empty() ? "the renderer returned no picture" : why;
            return false;
        }
        if (std::string why; !image.savePng(file, &why)) {
            error = "cannot write " + printable(file) + ": " + why;
            return false;
        }
        return true;
    }

private:
    std::unique_ptr<gg::headless::OffscreenRenderer> renderer_;
    gg::Session& session_;
};
#endif

}  // namespace

std::unique_ptr<gg::PlatformLoop> openPlatform(const Options& o, std::string& error) {
    const auto [width, height] = o.frameSize();
    // Tested ahead of the desktop switch, so headless runs work in builds without window support
    // too.
    if (o.headless) return std::make_unique<gg::headless::HeadlessLoop>(gg::Size{float(width), float(height)});
#ifdef GG_HAVE_DESKTOP
    gg::desktop::WindowConfig wc;
    wc.width = width;
    wc.height = height;
    std::unique_ptr<gg::desktop::Window> window = gg::desktop::Window::open(wc, &error);
    // A null result must come with a line to print, even when opening the window gave no reason.
    if (!window && error.empty()) error = "no display";
    return window;
#else
    error = "this build has no window support";
    return nullptr;
#endif
}

std::FILE* terminal() {
#ifdef GG_HAVE_DESKTOP
    return gg::desktop::terminal();
#else
    return stderr;
#endif
}

// Only an explicit --host jvm is refused; with the default host, a build lacking hosts carries on
// without one.
bool hostAvailable(const Options& o, std::string& error) {
#ifndef GG_HAVE_HOST
    if (o.hostJvm) {
        error = "--host jvm: this build has no host support";
        return false;
    }
#endif
    (void)o;
    (void)error;
    return true;
}

std::unique_ptr<gg::HostChannel> makeHost(const Options& o, gg::PlatformNotices& notices,
                                          std::function<double()> gameTime, std::string& error) {
#ifdef GG_HAVE_HOST
    host::HostConfig hc;
    hc.scale = o.hostScale;
    hc.scaleAfter = o.hostScaleAfter;
    hc.without = o.hostWithout;
    hc.gameTime = std::move(gameTime);
    hc.notices = &notices;
    std::string why;
    std::unique_ptr<gg::HostChannel> channel =
        host::makeHost(o.hostJvm ? host::HostKind::Jvm : host::HostKind::Builtin, hc, &why);
    // The prefix names the option only if the user chose it, e.g. "--host jvm: cannot start the
    // host".
    if (!channel)
        error = std::string(o.hostJvm ? "--host jvm: " : "host: ") + (why.empty() ? std::string("cannot start the host") : why);
    return channel;
#else
    (void)o;
    (void)notices;
    (void)gameTime;
    (void)error;
    return nullptr;
#endif
}

std::unique_ptr<Screenshooter> makeOffscreenShooter(gg::Session& session, std::string& error) {
#ifdef GG_HAVE_OFFSCREEN
    auto renderer = gg::headless::OffscreenRenderer::create(&error);
    if (!renderer) return nullptr;
    return std::make_unique<OffscreenShooter>(std::move(renderer), session);
#else
    (void)session;
    error = "offscreen rendering unavailable";
    return nullptr;
#endif
}

}  // namespace player
