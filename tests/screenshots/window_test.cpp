// A real SDL window: injected mouse, touch and key events reach the game as design points and
// the back key, also after the window changes size. Runs on the DISPLAY given, else on a
// private Xvfb server; skipped when neither can be had.

#include <gtest/gtest.h>

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <optional>
#include <thread>
#include <vector>

#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/Image.h"
#include "gg/Layer.h"
#include "gg/Session.h"
#include "gg/Sprite.h"
#include "gg/Texture.h"
#include "gg/View.h"
#include "gg/desktop/Window.h"

namespace {

/// An environment variable as it was, put back when this goes (also when an assertion ends
/// the test early).
class SavedEnv {
public:
    explicit SavedEnv(std::string name) : name_(std::move(name)) {
        if (const char* v = std::getenv(name_.c_str())) value_ = v;
    }
    ~SavedEnv() { value_ ? setenv(name_.c_str(), value_->c_str(), 1) : unsetenv(name_.c_str()); }
    SavedEnv(const SavedEnv&) = delete;
    SavedEnv& operator=(const SavedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> value_;
};

/// An X server of our own for this test process (Xvfb with -displayfd).
class PrivateXServer {
public:
    /// Starts Xvfb and points DISPLAY at it; false when it cannot be started.
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server ends with the test even if it crashes
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1280x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char ch = 0;
        while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        close(fds[0]);
        if (number.empty()) return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~PrivateXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            unsetenv("DISPLAY");
        }
    }

private:
    pid_t pid_ = -1;
};

class TestApp : public gg::Application {
public:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override { ++backgrounds; }
    void willEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;
};

/// Records what reaches the game.
class RecordingLayer : public gg::Layer {
public:
    bool onTouchBegan(gg::Touch* t, gg::Event*) override {
        seen.push_back({'B', t->location()});
        return true;
    }
    void onTouchMoved(gg::Touch* t, gg::Event*) override { seen.push_back({'M', t->location()}); }
    void onTouchEnded(gg::Touch* t, gg::Event*) override { seen.push_back({'E', t->location()}); }
    void onTouchCancelled(gg::Touch* t, gg::Event*) override { seen.push_back({'C', t->location()}); }
    void onKeyReleased(gg::KeyCode key, gg::Event*) override {
        if (key == gg::KeyCode::Back) ++backKeys;
    }
    struct Seen {
        char phase;
        gg::Vec2 at;
    };
    std::vector<Seen> seen;
    int backKeys = 0;
};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

// Window events the test makes carry this window id; the X server's own focus changes are
// filtered out so that only the test's reach the window.
constexpr Uint32 kTestWindowId = 0x7e57;

int onlyTestWindowEvents(void*, SDL_Event* e) {
    return e->type != SDL_WINDOWEVENT || e->window.windowID == kTestWindowId || e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           e->window.event == SDL_WINDOWEVENT_RESIZED;
}

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = kTestWindowId;
    SDL_PushEvent(&e);
}

void pushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x, e.tfinger.y = y;
    SDL_PushEvent(&e);
}

/// The window's input trace lines, as the driver words them: "down true", "key 6 true".
class InputLines : public gg::TraceSink {
public:
    std::vector<std::string> lines;
    void onEvent(const gg::TraceEvent& e) override {
        const gg::TraceValue* delivered = e.get("delivered");
        const std::string d = delivered && std::get<bool>(*delivered) ? " true" : " false";
        if (e.ev == "touch") lines.push_back(std::get<std::string>(*e.get("phase")) + d);
        if (e.ev == "key") lines.push_back("key " + std::to_string(std::get<int64_t>(*e.get("code"))) + d);
    }
};

class WindowTest : public ::testing::Test {
protected:
    // One X server for all the window tests of the process, when there is no display.
    static void SetUpTestSuite() {
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != 0) return;
        xserver_ = new PrivateXServer();
        if (!xserver_->start()) noDisplay_ = true;
    }
    static void TearDownTestSuite() {
        delete xserver_;
        xserver_ = nullptr;
    }
    void SetUp() override {
        if (noDisplay_) GTEST_SKIP() << "no display and no Xvfb";
        std::string error;
        window_ = gg::desktop::Window::open({300, 500, "window test"}, &error);
        ASSERT_NE(window_, nullptr) << error;
        ASSERT_TRUE(window_->createSurface(&error)) << error;
        startEngine("");
    }
    // A new engine (over assetDir when given) with a scene holding the recording layer.
    void startEngine(const std::string& assetDir) {
        app_.reset();
        session_.reset();
        engine_.reset();
        gg::EngineConfig config;
        config.frameSize = window_->surfaceSize();
        config.assetDir = assetDir;
        config.traceSink = &inputs_;
        engine_ = std::make_unique<gg::Engine>(std::move(config));
        session_ = std::make_unique<gg::Session>(*engine_, gg::FrameClock::Kind::Wall);
        gg::Director& director = engine_->director();
        director.setView(std::make_unique<gg::View>("test", engine_->frameSize()));
        director.view()->setDesignResolutionSize(768, 1024, gg::ResolutionPolicy::ExactFit);
        app_ = std::make_unique<TestApp>();
        gg::Scene* scene = gg::Scene::create();
        layer_ = gg::create<RecordingLayer>();
        layer_->setTouchEnabled(true);
        layer_->setKeypadEnabled(true);
        scene->addChild(layer_);
        director.runWithScene(scene);
    }
    // A new engine over an asset folder of this test's own holding p.png, 64 x 64 texels of
    // one premultiplied colour; the folder goes with the test.
    void startWithPicture(const char* tag, std::array<uint8_t, 4> rgba) {
        pictures_ = std::filesystem::temp_directory_path() / (std::string("gg-") + tag + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(pictures_);
        gg::Image picture;
        picture.width = picture.height = 64;
        for (int i = 0; i < 64 * 64; ++i) picture.pixels.insert(picture.pixels.end(), rgba.begin(), rgba.end());
        ASSERT_TRUE(picture.savePng((pictures_ / "p.png").string()));
        startEngine(pictures_.string());
    }
    void TearDown() override {
        SDL_SetEventFilter(nullptr, nullptr);
        app_.reset();
        session_.reset();
        engine_.reset();
        window_.reset();
        if (!pictures_.empty()) std::filesystem::remove_all(pictures_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(window_->runFrame(*session_));
    }

    static PrivateXServer* xserver_;
    static bool noDisplay_;
    std::unique_ptr<gg::desktop::Window> window_;
    InputLines inputs_;
    std::unique_ptr<gg::Engine> engine_;
    std::unique_ptr<gg::Session> session_;
    std::unique_ptr<TestApp> app_;
    RecordingLayer* layer_ = nullptr;
    std::filesystem::path pictures_;  // startWithPicture's folder
};

PrivateXServer* WindowTest::xserver_ = nullptr;
bool WindowTest::noDisplay_ = false;

void expectSeen(const std::vector<RecordingLayer::Seen>& seen, const std::vector<RecordingLayer::Seen>& expected) {
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].phase, expected[i].phase);
        EXPECT_NEAR(seen[i].at.x, expected[i].at.x, 0.01);
        EXPECT_NEAR(seen[i].at.y, expected[i].at.y, 0.01);
    }
}

TEST_F(WindowTest, MouseTouchAndKeysReachTheGameInDesignPoints) {
    ASSERT_EQ(window_->surfaceSize(), (gg::Size{300, 500}));
    pushMouse(SDL_MOUSEBUTTONDOWN, 75, 125);
    pushMouse(SDL_MOUSEMOTION, 150, 250);
    pushMouse(SDL_MOUSEBUTTONUP, 300, 500);
    pushFinger(SDL_FINGERDOWN, 0.25f, 0.75f);
    pushFinger(SDL_FINGERUP, 0.5f, 0.5f);
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    frames(2);
    expectSeen(layer_->seen, {{'B', {192, 768}}, {'M', {384, 512}}, {'E', {768, 0}}, {'B', {192, 256}}, {'E', {384, 512}}});
    // The window's input is traced with the driver's words.
    EXPECT_EQ(inputs_.lines, (std::vector<std::string>{"down true", "move true", "up true", "down true", "up true", "key 6 true"}));
    EXPECT_EQ(layer_->backKeys, 1);
}

// Resized wider than 3:4, the window draws the frame as high as it is, centred (225 x 300 from
// x = 187), with bars beside it: clicks on the frame land on their design points, a click on a
// bar reaches nobody.
TEST_F(WindowTest, AWindowResizedWiderKeepsTheFramesProportionBetweenBars) {
    SDL_Window* sdl = SDL_GetWindowFromID(1);
    for (Uint32 id = 1; sdl == nullptr && id < 16; ++id) sdl = SDL_GetWindowFromID(id);
    ASSERT_NE(sdl, nullptr);
    SDL_SetWindowSize(sdl, 600, 300);
    for (int i = 0; i < 200 && window_->surfaceSize() != gg::Size{600, 300}; ++i) frames(1);
    ASSERT_EQ(window_->surfaceSize(), (gg::Size{600, 300}));
    frames(1);
    EXPECT_EQ(engine_->director().view()->frameSize(), (gg::Size{225, 300}));
    pushMouse(SDL_MOUSEBUTTONDOWN, 40, 150);  // on the left bar: not the game's
    pushMouse(SDL_MOUSEBUTTONUP, 40, 150);
    pushMouse(SDL_MOUSEBUTTONDOWN, 187 + 75, 150);  // a third of the frame across, half way up
    pushMouse(SDL_MOUSEBUTTONUP, 187 + 150, 225);
    frames(2);
    expectSeen(layer_->seen, {{'B', {256, 512}}, {'E', {512, 256}}});
}

// The window names an empty compose table and no session bus while its video system starts
// (it takes no text); afterwards each variable is as the user left it, set or not, for
// whatever the game starts.
TEST_F(WindowTest, OpeningLeavesTheUsersTextInputSettingsAsTheyWere) {
    app_.reset();
    session_.reset();
    engine_.reset();
    window_.reset();
    for (const char* variable : {"XCOMPOSEFILE", "DBUS_SESSION_BUS_ADDRESS"}) {
        const SavedEnv saved(variable);
        for (const char* own : {static_cast<const char*>(nullptr), "/nonexistent/setting-of-the-user"}) {
            SCOPED_TRACE(std::string(variable) + ": " + (own ? own : "unset"));
            own ? setenv(variable, own, 1) : unsetenv(variable);
            std::string error;
            auto window = gg::desktop::Window::open({300, 500, "settings test"}, &error);
            ASSERT_NE(window, nullptr) << error;
            const char* now = std::getenv(variable);
            if (own) {
                ASSERT_NE(now, nullptr);
                EXPECT_STREQ(now, own);
            } else {
                EXPECT_EQ(now, nullptr) << now;
            }
        }
    }
}

// Losing focus or being minimised sends the app to the background once, and cancels a touch
// still held; regaining focus or being restored brings it back once.
TEST_F(WindowTest, FocusAndMinimiseAreBackgroundAndForeground) {
    SDL_SetEventFilter(onlyTestWindowEvents, nullptr);
    pushMouse(SDL_MOUSEBUTTONDOWN, 150, 250);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushMouse(SDL_MOUSEBUTTONUP, 150, 250);  // the release of the cancelled touch goes nowhere
    frames(2);
    EXPECT_EQ(app_->backgrounds, 1);
    EXPECT_EQ(app_->foregrounds, 0);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(2);
    EXPECT_EQ(app_->backgrounds, 1);
    EXPECT_EQ(app_->foregrounds, 1);
    expectSeen(layer_->seen, {{'B', {384, 512}}, {'C', {384, 512}}});
}

}  // namespace

namespace {

// With no display the window does not silently open on a driver that shows nothing: it fails
// with a reason the player can print.
// Pictures are decoded off the frame loop: the frame that first draws one is drawn but not
// shown (the one before stays; its input still reaches the game); a frame that misses nothing
// is shown again. The engine goes with a decode possibly in flight: its worker is joined.
// (Nothing textured is drawn here: llvmpipe compiling a shader under this binary's slow ASan
// unwinder deadlocks in libgcc; the shown-once-decoded path is the texture cache tests'.)
TEST_F(WindowTest, AFrameWaitingForAPicturesDecodeIsNotShown) {
    startWithPicture("window", {200, 200, 200, 200});
    frames(1);
    const uint64_t shown = window_->framesPresented();
    EXPECT_GE(shown, 1u);

    gg::Sprite* sprite = gg::Sprite::create("p.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(384, 512);
    layer_->addChild(sprite);
    pushMouse(SDL_MOUSEBUTTONDOWN, 150, 250);
    frames(1);
    EXPECT_EQ(window_->framesPresented(), shown);
    EXPECT_TRUE(sprite->texture()->waitsForDecoding());
    EXPECT_EQ(layer_->seen.size(), 1u);
    sprite->removeFromParent();
    frames(1);
    EXPECT_EQ(window_->framesPresented(), shown + 1);
}

// F12 draws the frame as the screen has it (the same textures, in the same byte order) into a
// picture: colours keep their channels, and a faded picture is its texels times its opacity,
// whichever of the rasteriser's paths draws it.
TEST_F(WindowTest, AScreenshotShowsPlainFadedAndScaledPicturesInTheirColours) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "llvmpipe's shader compiler deadlocks under this build's unwinder (see above)";
#endif
    startWithPicture("shot", {200, 100, 50, 255});
    struct Placed {
        float x, scale;
        uint8_t opacity;
        uint8_t r, g, b;  // expected over the black screen
    };
    const Placed placed[] = {{192, 1, 255, 200, 100, 50}, {384, 1, 128, 100, 50, 25}, {576, 1.5f, 255, 200, 100, 50}};
    std::vector<gg::Sprite*> sprites;
    for (const Placed& p : placed) {
        gg::Sprite* sprite = gg::Sprite::create("p.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(p.x, 512);
        sprite->setScale(p.scale);
        sprite->setOpacity(p.opacity);
        layer_->addChild(sprite);
        sprites.push_back(sprite);
    }
    for (int i = 0; i < 200 && sprites[0]->texture()->waitsForDecoding(); ++i) frames(1);
    ASSERT_FALSE(sprites[0]->texture()->waitsForDecoding());

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(pictures_);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&key);
    frames(2);
    std::filesystem::current_path(before);
    const std::optional<gg::Image> shot = gg::Image::loadPng((pictures_ / "glimmerglow-1.png").string());
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 768);
    ASSERT_EQ(shot->height, 1024);
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.x);
        const size_t at = (size_t(1024 - 512) * 768 + size_t(p.x)) * 4;  // rows from the top
        EXPECT_NEAR(shot->pixels[at], p.r, 2);
        EXPECT_NEAR(shot->pixels[at + 1], p.g, 2);
        EXPECT_NEAR(shot->pixels[at + 2], p.b, 2);
    }
}

TEST(WindowOpen, FailsWithAReasonWhenThereIsNoDisplay) {
    const SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    std::string error;
    auto window = gg::desktop::Window::open({}, &error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
