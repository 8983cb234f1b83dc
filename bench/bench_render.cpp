// The render cost of one frame of a heavy screen, our OpenGL renderer against a bare SDL2
// renderer drawing the same sprites with the same textures, in one run:
//   - ours: the engine's scene (a background, 120 sprites in drawing order with texture
//     switches, 150 additive particle quads) drawn by Director::render through the OpenGL
//     renderer into a 768 x 1024 offscreen framebuffer (surfaceless EGL, OpenGL ES 2);
//   - baseline: SDL_RenderCopyEx of the same sprites on SDL's offscreen video driver with
//     render batching on.
// Each frame ends with a one-pixel read-back so both have finished drawing before the clock
// stops. Goal: ours no slower than the baseline, at most 10 draw calls a frame.
// Usage: bench_render [ASSET_DIR] (default: the build's asset pack; generated pictures when
// the pack has too few).

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gg/Engine.h"
#include "gg/Layer.h"
#include "gg/Sprite.h"
#include "gg/View.h"
#include "gg/gl/GlFramebuffer.h"
#include "gg/gl/GlRenderer.h"
#include "gg/headless/EglContext.h"

#ifdef GG_BENCH_GAME
#include <sys/wait.h>
#include <unistd.h>

#include "HostFactory.h"
#include "gg/Application.h"
#endif

namespace {

// These serve both as design points and as framebuffer pixels in this program, so one point covers
// one pixel and both renderers fill the same area.
constexpr int kWidth = 768, kHeight = 1024;
constexpr int kWarmup = 30, kFrames = 200, kRounds = 3;
// kSprites has to be a multiple of kSpriteRun. 120 / 20 gives 6 sprite pictures at images 1 to 6,
// with the particle at 7; with 130 sprites the division would still give 6, but sprites 120 to 129
// would pick image 7 and be drawn with the particle picture.
constexpr int kSprites = 120, kSpriteRun = 20, kParticles = 150;

/// One drawn picture: which image, where (centre, design points), how.
struct SpriteSpec {
    // Index into HeavyScreen::images. Both renderers build their texture lists in that order, so
    // the same index finds the texture too.
    size_t image;
    float x, y, scale, rotation;
    uint8_t opacity;
    // Read by runOurs only. runSdl gives the additive blend to the last texture instead, so the
    // two agree only while the specs using the last image are exactly the additive ones.
    bool additive;
};

/// The pictures and the drawing order of the screen.
struct HeavyScreen {
    std::vector<gg::Image> images;  // [0] background, [1..n-2] sprites, [n-1] particle
    std::vector<SpriteSpec> sprites;
    std::string source;
};

// Makes a picture with premultiplied alpha, as both renderers' blending here expects. A soft one
// is a disc fading from its centre to nothing at half the picture's size: at distance 0.25 the
// factor is 0.5, so a red of 240 is stored as 120 and alpha as 127.
gg::Image generated(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool soft) {
    gg::Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The half pixel samples pixel centres, which keeps the disc symmetric; dx and dy run
            // from just above -0.5 to just below 0.5.
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const float a = soft ? std::clamp(1.0f - 2.0f * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) : 1.0f;
            uint8_t* p = &img.pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(r * a), p[1] = uint8_t(g * a), p[2] = uint8_t(b * a), p[3] = uint8_t(255 * a);
        }
    }
    return img;
}

HeavyScreen buildScreen(const std::string& assetDir) {
    HeavyScreen s;
    std::vector<std::filesystem::path> pngs;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range rather than an
    // exception, and the generated pictures below take over.
    for (const auto& entry : std::filesystem::directory_iterator(assetDir, ec))
        if (entry.path().extension() == ".png") pngs.push_back(entry.path());
    // Directory order is unspecified; sorting makes the choice of pictures repeatable for the same
    // pack.
    std::sort(pngs.begin(), pngs.end());
    std::vector<gg::Image> pictures;
    for (const auto& p : pngs) {
        if (auto img = gg::Image::loadPng(p.string())) pictures.push_back(std::move(*img));
    }
    constexpr size_t kKinds = kSprites / kSpriteRun;
    // Needs 8 pictures: one background, 6 sprite kinds and one particle.
    if (pictures.size() >= kKinds + 2) {
        // The largest picture is the background, the smallest the particle, then a spread.
        std::sort(pictures.begin(), pictures.end(),
                  [](const gg::Image& a, const gg::Image& b) { return a.width * a.height > b.width * b.height; });
        s.images.push_back(pictures.front());
        // Steps evenly through the pictures between the largest and the smallest. With 20 pictures
        // the indices are 1, 4, 7, 10, 13 and 16; with the minimum of 8 they are 1 to 6, so
        // neither end is picked twice.
        for (size_t k = 0; k < kKinds; ++k) s.images.push_back(pictures[1 + k * (pictures.size() - 2) / kKinds]);
        s.images.push_back(pictures.back());
        s.source = "pictures of " + assetDir;
    } else {
        s.images.push_back(generated(kWidth, kHeight, 240, 200, 220, false));
        for (size_t k = 0; k < kKinds; ++k)
            s.images.push_back(generated(128, 128, uint8_t(60 * k), 180, uint8_t(255 - 40 * k), true));
        s.images.push_back(generated(32, 32, 255, 240, 200, true));
        s.source = "generated pictures (no asset pack at " + assetDir + ")";
    }
    const gg::Image& bg = s.images.front();
    // The larger of the two ratios covers the whole screen and lets the other dimension overhang.
    // A 1024 x 1024 picture gets max(0.75, 1) = 1, so 128 points are cut off on the left and on
    // the right.
    s.sprites.push_back({0, kWidth / 2.0f, kHeight / 2.0f, std::max(float(kWidth) / bg.width, float(kHeight) / bg.height), 0, 255, false});
    // Positions, sizes, angles and opacities come from i by remainders, not from a random
    // generator, so the screen is the same in each run. Sprite 1, for example, sits at (137, 113).
    // The image changes once every kSpriteRun sprites, which forces the texture switches.
    for (int i = 0; i < kSprites; ++i) {
        const size_t image = 1 + size_t(i / kSpriteRun);
        const gg::Image& img = s.images[image];
        // Brings the longer side to 110 points whatever the picture's size; the factor 0.7 to 1.2
        // below then gives 77 to 132 points.
        const float scale = 110.0f / float(std::max(img.width, img.height));
        s.sprites.push_back({image, float(40 + (i * 97) % 690), float(60 + (i * 53) % 900), scale * (0.7f + 0.1f * float(i % 6)),
                             float((i * 37) % 360), uint8_t(160 + (i * 11) % 96), false});
    }
    const size_t particle = s.images.size() - 1;
    // The same normalising to 28 points; the factor 1 to 3 below makes particles of 28, 56 or 84
    // points.
    const float pscale = 28.0f / float(std::max(s.images[particle].width, s.images[particle].height));
    for (int i = 0; i < kParticles; ++i) {
        s.sprites.push_back({particle, float(200 + (i * 31) % 360), float(300 + (i * 17) % 420), pscale * (1 + float(i % 3)), 0,
                             uint8_t(120 + (i * 7) % 136), true});
    }
    return s;
}

/// Milliseconds per frame: median and mean over kFrames after kWarmup.
struct Timing {
    double median = 0, mean = 0;
};

// The frame callback must wait for its own drawing to finish, otherwise only the submitting of
// commands is timed. The warm-up frames keep one-time costs such as first texture use out of the
// figures.
Timing timeFrames(const std::function<void()>& frame) {
    for (int i = 0; i < kWarmup; ++i) frame();
    std::vector<double> ms;
    for (int i = 0; i < kFrames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Timing t;
    for (double v : ms) t.mean += v / kFrames;
    // Only partly orders ms, which is enough to put the right value at index 100. With 200 samples
    // that is the upper of the two middle ones.
    std::nth_element(ms.begin(), ms.begin() + kFrames / 2, ms.end());
    t.median = ms[kFrames / 2];
    return t;
}

// Builds a new context, renderer and scene on each call, so no round inherits state from the one
// before. On failure it prints the reason, returns false and leaves the outputs untouched.
bool runOurs(const HeavyScreen& screen, Timing& timing, size_t& drawCalls, size_t& quads) {
    std::string error;
    auto context = gg::headless::EglContext::create(&error);
    if (!context) return std::fprintf(stderr, "ours: %s\n", error.c_str()), false;
    auto renderer = gg::gl::GlRenderer::create(context->api(), &error);
    // Stays null when the renderer is null, so the single check below covers both steps and prints
    // the error of the one that failed.
    auto target = renderer ? gg::gl::GlFramebuffer::create(context->api(), kWidth, kHeight, &error) : nullptr;
    if (!target) return std::fprintf(stderr, "ours: %s\n", error.c_str()), false;
    renderer->setTarget(target->id(), kWidth, kHeight);
    {
        // The inner block destroys the engine and the texture references while the target,
        // renderer and context declared above still exist.
        gg::Engine engine(gg::EngineConfig{});
        gg::Director& director = engine.director();
        director.setView(std::make_unique<gg::View>("bench", gg::Size{kWidth, kHeight}));
        // Design size equals view size, so positions and scales mean the same here as in runSdl,
        // which works in plain pixels.
        director.view()->setDesignResolutionSize(kWidth, kHeight, gg::ResolutionPolicy::ExactFit);
        std::vector<gg::RefPtr<gg::Texture>> textures;
        for (const gg::Image& img : screen.images) textures.push_back(gg::makeRef<gg::Texture>("", img));
        gg::Scene* scene = gg::Scene::create();
        for (const SpriteSpec& sp : screen.sprites) {
            gg::Sprite* s = gg::create<gg::Sprite>(textures[sp.image].get());
            s->setPosition(sp.x, sp.y);
            s->setScale(sp.scale);
            s->setRotation(sp.rotation);
            s->setOpacity(sp.opacity);
            if (sp.additive) s->setBlend(gg::BlendMode::Additive);
            scene->addChild(s);
        }
        director.runWithScene(scene);
        // Runs once the director has the scene, and before the clock starts, so that this clean-up
        // is not counted in a frame.
        director.drainPool();
        uint8_t pixel[4];
        timing = timeFrames([&] {
            director.render(*renderer);
            renderer->api().ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        });
        // Counts of the last frame rendered. Nothing ticks the director between frames, so the
        // scene stays as it was built.
        drawCalls = director.lastDrawCalls();
        quads = director.lastQuads();
        // Saved after the timing, so the full read-back and PNG writing cost nothing in the
        // figures. Each round writes the same file again.
        if (const char* shot = std::getenv("GG_BENCH_SHOT"); shot && !renderer->readPixels().savePng(shot))
            std::fprintf(stderr, "cannot write %s\n", shot);
    }
    return true;
}

bool runSdl(const HeavyScreen& screen, Timing& timing, std::string& driver) {
    // Has to come before SDL_Init, which chooses the video driver. The hints are likewise set
    // before what reads them: batching when the renderer is created, scale quality when a texture
    // is.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "baseline: %s\n", SDL_GetError()), false;
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (r == nullptr) {
        std::fprintf(stderr, "baseline: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    // Copied into the caller's string because the renderer is destroyed before the name is
    // printed.
    driver = info.name;
    // Premultiplied pictures: src + dst * (1 - src.a), and src + dst for the particles.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    const SDL_BlendMode additive = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    std::vector<SDL_Texture*> textures;
    for (size_t i = 0; i < screen.images.size(); ++i) {
        const gg::Image& img = screen.images[i];
        // On a little-endian machine ABGR8888 means the bytes red, green, blue, alpha in memory,
        // the order in which generated() writes them.
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
        SDL_SetTextureBlendMode(t, i + 1 == screen.images.size() ? additive : premultiplied);
        textures.push_back(t);
    }
    timing = timeFrames([&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const SpriteSpec& sp : screen.sprites) {
            const gg::Image& img = screen.images[sp.image];
            const float w = img.width * sp.scale, h = img.height * sp.scale;
            // SDL measures y downwards from the top and places the top-left corner, while the
            // specs hold a centre with y up. A 100 point high sprite at y = 60 gets its top at
            // 1024 - 60 - 50 = 914.
            const SDL_FRect dst{sp.x - w / 2, kHeight - sp.y - h / 2, w, h};
            SDL_Texture* t = textures[sp.image];
            // The modulation belongs to the texture, not to one copy. Sprites sharing a texture
            // differ in opacity, so it must be set again before each copy.
            SDL_SetTextureColorMod(t, sp.opacity, sp.opacity, sp.opacity);  // premultiplied opacity
            SDL_SetTextureAlphaMod(t, sp.opacity);
            SDL_RenderCopyExF(r, t, nullptr, &dst, sp.rotation, nullptr, SDL_FLIP_NONE);
        }
        const SDL_Rect one{0, 0, 1, 1};
        uint32_t pixel = 0;
        // Also flushes the batched copies; without it they could still be queued when the clock
        // stops.
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    });
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return true;
}


#ifdef GG_BENCH_GAME
/// One step on the way to a screen: wait seconds, or tap a design point.
struct Step {
    enum { Wait, Tap } kind;
    // Seconds in a for Wait, with b unused; x and y for Tap.
    float a, b;
};

/// A screen of the game and the taps that lead there from the start.
struct Route {
    // Printed as the row's label and also used as the screenshot's file name.
    const char* screen;
    std::vector<Step> steps;
};

const Step kToMenu{Step::Wait, 12, 0};
const Step kToSelect[] = {kToMenu, {Step::Tap, 680, 380}, {Step::Wait, 4, 0}};

std::vector<Route> gameRoutes() {
    // Puts the steps to the activity screen in front of the given ones, so an empty list ends on
    // that screen itself.
    auto select = [](std::vector<Step> more) {
        std::vector<Step> s(std::begin(kToSelect), std::end(kToSelect));
        s.insert(s.end(), more.begin(), more.end());
        return s;
    };
    return {
        {"loading screen", {{Step::Wait, 5, 0}}},
        {"title menu", {kToMenu}},
        {"language popup", {kToMenu, {Step::Tap, 680, 560}, {Step::Wait, 2.5f, 0}}},
        {"settings panel", {kToMenu, {Step::Tap, 700, 150}, {Step::Wait, 2, 0}}},
        {"activity select", select({})},
        {"spa", select({{Step::Tap, 220, 784}, {Step::Wait, 3, 0}})},
        {"makeup", select({{Step::Tap, 571, 564}, {Step::Wait, 3, 0}})},
        {"dress-up", select({{Step::Tap, 213, 204}, {Step::Wait, 3, 0}})},
    };
}

/// Plays the route in this process and prints the render cost of the screen it reaches.
int measureGameScreen(const Route& route, const std::string& assetDir) {
    std::string error;
    auto context = gg::headless::EglContext::create(&error);
    auto renderer = context ? gg::gl::GlRenderer::create(context->api(), &error) : nullptr;
    auto target = renderer ? gg::gl::GlFramebuffer::create(context->api(), kWidth, kHeight, &error) : nullptr;
    if (!target) return std::fprintf(stderr, "%s: %s\n", route.screen, error.c_str()), 1;
    renderer->setTarget(target->id(), kWidth, kHeight);

    double clock = 0;
    host::HostConfig hostConfig;
    // The game reads this virtual clock, so a route plays as fast as the machine can tick. The
    // lambda holds a reference, and clock is declared before the engine so that it outlives it.
    hostConfig.gameTime = [&] { return clock; };
    gg::EngineConfig config;
    config.assetDir = assetDir;
    config.languageCode = "en";
    config.seed = 1;
    config.host = host::makeHost(host::HostKind::Builtin, hostConfig, &error);
    gg::Engine engine(std::move(config));
    gg::nativeStart();
    gg::Application* app = gg::Application::instance();
    if (app == nullptr) return std::fprintf(stderr, "the game made no application\n"), 1;
    app->initSurfaceAttributes();
    if (!app->didFinishLaunching()) return std::fprintf(stderr, "the game did not launch\n"), 1;
    gg::Director& director = engine.director();
    director.drainPool();
    constexpr double kFrame = 1.0 / 60;
    auto frame = [&] {
        // Advanced before the tick, so code run by the tick already reads the new time.
        clock += kFrame;
        director.tick(kFrame);
    };
    // Each touch event gets a frame of its own, so a tap takes two: one for Began, one for Ended.
    auto touch = [&](gg::TouchPhase phase, float x, float y) {
        gg::InputEvent e;
        e.phase = phase;
        e.point = {x, y};
        director.queueInput(std::move(e));
        frame();
    };
    for (const Step& step : route.steps) {
        if (step.kind == Step::Wait) {
            // Rounding absorbs the floating-point error of the division: 2.5 s becomes exactly 150
            // frames.
            for (int i = 0, n = int(std::lround(step.a / kFrame)); i < n; ++i) frame();
        } else {
            touch(gg::TouchPhase::Began, step.a, step.b);
            touch(gg::TouchPhase::Ended, step.a, step.b);
        }
    }
    uint8_t pixel[4];
    // Only renders, without ticking, so the screen stands still and the game's own logic is not in
    // the figure.
    const Timing t = timeFrames([&] {
        director.render(*renderer);
        renderer->api().ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    });
    std::printf("  %-16s %6.2f ms/frame median  %3zu draw calls  %4zu quads\n", route.screen, t.median,
                director.lastDrawCalls(), director.lastQuads());
    if (const char* dir = std::getenv("GG_BENCH_SHOT_DIR")) {
        const std::string file = std::string(dir) + "/" + route.screen + ".png";
        if (!renderer->readPixels().savePng(file)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    }
    // Needed because the child leaves through _exit, which does not flush stdio; a redirected row
    // would be lost.
    std::fflush(stdout);
    // Done while the context is still alive, since the textures belong to it.
    engine.textures().releaseDeviceTextures();
    gg::nativeStop();
    return 0;
}

/// Every screen of the game, each in a process of its own (the game keeps global state).
void measureGameScreens(const std::string& assetDir) {
    std::printf("the game's screens through our renderer (offscreen 768x1024):\n");
    // Flushed before the fork, otherwise each child would inherit the buffered heading and print
    // it again.
    std::fflush(stdout);
    for (const Route& route : gameRoutes()) {
        const pid_t child = fork();
        if (child == 0) _exit(measureGameScreen(route, assetDir));
        int status = 0;
        waitpid(child, &status, 0);
        // Covers both a non-zero return and death by a signal; the loop then goes on to the next
        // screen.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  %-16s failed\n", route.screen);
    }
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::string assetDir = argc > 1 ? argv[1] : GG_ASSET_DIR;
#ifdef GG_BENCH_GAME
    measureGameScreens(assetDir);  // first: the children are forked before this process makes contexts
#endif
    const HeavyScreen screen = buildScreen(assetDir);
    std::printf("scene: 1 background, %d sprites in runs of %d per texture, %d additive particle quads; %s\n", kSprites,
                kSpriteRun, kParticles, screen.source.c_str());
    // Rounds alternate between the two so that a busy machine slows both alike; the best
    // round of each counts.
    Timing sdl{1e9, 1e9}, ours{1e9, 1e9};
    std::string driver;
    size_t drawCalls = 0, quads = 0;
    for (int round = 0; round < kRounds; ++round) {
        Timing t;
        if (!runSdl(screen, t, driver)) return 1;
        // Rounds are compared by median, and the mean printed later is the one of that same round,
        // not the best mean.
        if (t.median < sdl.median) sdl = t;
        if (!runOurs(screen, t, drawCalls, quads)) return 1;
        if (t.median < ours.median) ours = t;
    }
    std::printf("baseline SDL_RenderCopyEx (%s, batched): %.2f ms/frame median, %.2f mean\n", driver.c_str(), sdl.median,
                sdl.mean);
    std::printf("ours (OpenGL ES 2, offscreen 768x1024):        %.2f ms/frame median, %.2f mean, %zu draw calls, %zu quads\n",
                ours.median, ours.mean, drawCalls, quads);
    // Below 1 means ours is faster: 6 ms against 8 ms prints 0.75. The goals are only reported;
    // missing them does not change the exit code.
    std::printf("ours / baseline: %.2f; draw calls %s 10\n", ours.median / sdl.median, drawCalls <= 10 ? "<=" : ">");
    return 0;
}
