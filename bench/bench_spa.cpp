// The spa's frame cost where the Parts let work pile up, played in-process on the virtual
// clock and drawn through our OpenGL renderer offscreen (768 x 1024):
//   - the steamer held and moved for a minute: every move starts ten more drop actions;
//   - the tweezers held over plucked spots for a minute: every move starts another burst;
//   - single frames of the busiest spa moments, their draw calls (goal at most 10) and cost
//     against the title menu's.
// A frame is one tick (input, call-backs, actions, particles) plus its render, timed as a
// median over windows of 5 s of game time; flat means the last window costs what the first
// does. Usage: bench_spa [ASSET_DIR] (default: the build's asset pack).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "HostFactory.h"
#include "SpaScript.h"
#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/Layer.h"
#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"
#include "gg/headless/EglContext.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr double kFrame = 1.0 / 60;
constexpr int kWindow = 300;  // frames in one timing window (5 s)

/// The game in this process, its clock, and a renderer to draw its frames.
class Game {
public:
    explicit Game(const std::string& assetDir) {
        std::string error;
        context_ = gg::headless::EglContext::create(&error);
        renderer_ = context_ ? gg::gl::GlRenderer::create(context_->api(), &error) : nullptr;
        target_ = renderer_ ? gg::gl::GlFramebuffer::create(context_->api(), kWidth, kHeight, &error) : nullptr;
        if (!target_) {
            std::fprintf(stderr, "no offscreen renderer: %s\n", error.c_str());
            return;
        }
        renderer_->setTarget(target_->id(), kWidth, kHeight);
        host::HostConfig hostConfig;
        hostConfig.gameTime = [this] { return clock_; };
        gg::EngineConfig config;
        config.assetDir = assetDir;
        config.languageCode = "en";
        config.seed = 1;
        config.host = host::makeHost(host::HostKind::Builtin, hostConfig, &error);
        engine_ = std::make_unique<gg::Engine>(std::move(config));
        gg::nativeStart();
        app_ = gg::Application::instance();
        if (app_ == nullptr) return;
        app_->initSurfaceAttributes();
        if (!app_->didFinishLaunching()) app_ = nullptr;
        engine_->director().drainPool();
    }
    ~Game() {
        if (engine_) engine_->textures().releaseDeviceTextures();
        delete app_;
    }
    [[nodiscard]] bool ok() const { return app_ != nullptr; }

    void frame() {
        clock_ += kFrame;
        engine_->director().tick(kFrame);
    }
    void touch(gg::TouchPhase phase, float x, float y) {
        gg::InputEvent e;
        e.phase = phase;
        e.point = {x, y};
        engine_->director().queueInput(std::move(e));
        frame();
    }
    /// Plays driver script lines (wait, down, move, up, tap; others are skipped).
    void play(const std::string& script) {
        std::istringstream in(script);
        std::string cmd;
        while (in >> cmd) {
            double a = 0, b = 0;
            if (cmd == "wait") {
                in >> a;
                for (int i = 0, n = int(std::lround(a / kFrame)); i < n; ++i) frame();
            } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
                in >> a >> b;
                const float x = float(a), y = float(b);
                if (cmd == "down" || cmd == "tap") touch(gg::TouchPhase::Began, x, y);
                if (cmd == "move") touch(gg::TouchPhase::Moved, x, y);
                if (cmd == "up" || cmd == "tap") touch(gg::TouchPhase::Ended, x, y);
            } else {
                std::string rest;
                std::getline(in, rest);
            }
        }
    }
    /// Milliseconds of one render, read back so the drawing has finished.
    double render() {
        const auto t0 = std::chrono::steady_clock::now();
        engine_->director().render(*renderer_);
        uint8_t pixel[4];
        renderer_->api().ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    [[nodiscard]] size_t drawCalls() const { return engine_->director().lastDrawCalls(); }
    [[nodiscard]] size_t quads() const { return engine_->director().lastQuads(); }
    /// Nodes in the running scene and actions running on them.
    void census(size_t& nodes, size_t& actions) const {
        nodes = actions = 0;
        std::function<void(const gg::Node*)> walk = [&](const gg::Node* n) {
            ++nodes;
            actions += n->numberOfRunningActions();
            for (const auto& c : n->children()) walk(c.get());
        };
        if (const gg::Node* scene = engine_->director().runningScene()) walk(scene);
    }

private:
    double clock_ = 0;
    std::unique_ptr<gg::headless::EglContext> context_;
    std::unique_ptr<gg::gl::GlRenderer> renderer_;
    std::unique_ptr<gg::gl::GlFramebuffer> target_;
    std::unique_ptr<gg::Engine> engine_;
    gg::Application* app_ = nullptr;
};

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

/// Holds a tool for a minute, one move a frame alternating between two points, and prints the
/// median cost of tick + render per 5 s window with the scene's nodes and actions.
int holdForAMinute(const char* what, const std::string& lead, spatest::Point a, spatest::Point b) {
    Game game(GG_ASSET_DIR);
    if (!game.ok()) return 1;
    game.play(lead);
    std::printf("%s, held for 60 s; per 5 s: median ms of a tick / of a render, nodes and actions at its end\n", what);
    double first = 0, last = 0;
    for (int w = 0; w < 12; ++w) {
        std::vector<double> ticks, renders;
        for (int i = 0; i < kWindow; ++i) {
            const spatest::Point p = i % 2 ? a : b;
            const auto t0 = std::chrono::steady_clock::now();
            game.touch(gg::TouchPhase::Moved, float(p.x), float(p.y));
            ticks.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            renders.push_back(game.render());
        }
        const double tick = median(ticks), render = median(renders);
        if (w == 0) first = tick + render;
        last = tick + render;
        size_t nodes = 0, actions = 0;
        game.census(nodes, actions);
        std::printf("  %2d-%2d s: %.3f / %.2f ms, %zu nodes, %zu actions\n", w * 5, w * 5 + 5, tick, render, nodes, actions);
    }
    std::printf("  last / first window (tick + render): %.2f\n", last / first);
    std::fflush(stdout);
    return 0;
}

/// One frame of a moment: the median render of 100 frames of the same scene, its draw calls.
int oneFrame(const char* what, const std::string& lead) {
    Game game(GG_ASSET_DIR);
    if (!game.ok()) return 1;
    game.play(lead);
    std::vector<double> ms;
    for (int i = 0; i < 100; ++i) ms.push_back(game.render());
    std::printf("  %-44s %6.2f ms/frame median  %3zu draw calls  %4zu quads\n", what, median(ms), game.drawCalls(),
                game.quads());
    std::fflush(stdout);
    return 0;
}

/// Runs one measurement in a process of its own (the game keeps global state).
void isolated(const std::function<int()>& run) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) _exit(run());
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  (failed)\n");
}

}  // namespace

int main() {
    using namespace spatest;
    // The steamer, moved between two points over the face for a minute.
    const std::string steamer = spaAtStep(16) + down(iconPoint(16));
    isolated([&] { return holdForAMinute("steamer", steamer, {380, 700}, {384, 702}); });
    // The tweezers over the first plucked hairs for a minute, the sixth hair left in place.
    std::string tweezers = spaAtStep(13) + down(iconPoint(13));
    for (int i = 0; i < 4; ++i) tweezers += moves(kHairs[i].x + 80, kHairs[i].y - 10, 1);
    isolated([&] { return holdForAMinute("tweezers", tweezers, {kHairs[0].x + 80, kHairs[0].y - 10}, {kHairs[1].x + 80, kHairs[1].y - 10}); });

    std::printf("single frames:\n");
    isolated([] { return oneFrame("title menu", "wait 12\n"); });
    isolated([] { return oneFrame("spa, untreated", kToSpa + "wait 1\n"); });
    isolated([] { return oneFrame("spa, washing (spray, drops, mask)", spaAtStep(2) + down(iconPoint(2)) + moves(445, 655, 90)); });
    isolated([] {
        return oneFrame("spa, wash done (burst, drops, spray)", spaAtStep(2) + down(iconPoint(2)) + moves(445, 655, 103) + "wait 0.2\n");
    });
    isolated([] { return oneFrame("spa, steaming (steam, drops growing)", spaAtStep(16) + down(iconPoint(16)) + moves(380, 700, 90)); });
    std::string plucking = spaAtStep(13) + down(iconPoint(13));
    for (int i = 0; i < 30; ++i) plucking += moves(kHairs[i % 2].x + 80, kHairs[i % 2].y - 10, 1);
    isolated([&] { return oneFrame("spa, plucking (bursts)", plucking); });
    return 0;
}
