// Frame cost and memory of the game in its real window, side by side with an SDL2 renderer
// program and an SFML program drawing the same screens. Run it under a display (X server);
// scripts/bench-window.sh starts an Xvfb of its own and runs it the way the table is meant.
//
//   bench_window [--assets DIR] [--sessions DIR] [--only NAME]
//       every session of DIR (bench/sessions/*.gg), each in a game process of its own, then the
//       comparison programs on the sprites of its screen; prints the table.
//   bench_window --game SESSION --sprites OUT      (one game process; prints one result line)
//   bench_window --draw sdl|sfml SPRITES FRAMES     (one comparison process; one result line)
//
// A session is a driver script (the headless driver's commands) with two marks of its own:
// "#bench measure" starts the frames that count, "#bench sprites" writes the screen's sprites
// as the scene dump shows them (picture, world box, rotation, opacity, in drawing order) for
// the comparison programs. Every process reports the processor time per counted frame
// (getrusage over all its threads, the software rasteriser's too), the median, 99th percentile
// and longest frame (the work of a frame without the wait that paces it to 60 per second),
// its peak resident memory (and the heap in use at the end: malloc's, the rasteriser's textures
// included), and the game also the time from the process start (the fork) to
// its first frame on the screen.

#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HostFactory.h"
#include "JsonWriter.h"
#include "SceneDump.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "TraceWriter.h"
#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/Image.h"
#include "gg/desktop/Window.h"

#ifdef GG_BENCH_SFML
#include <SFML/Graphics.hpp>
#endif

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr double kInterval = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;

double monotonicNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

/// The frames that count: their work times and the processor time they took.
struct FrameStats {
    std::vector<double> ms;
    double cpu = 0;
    double firstFrameMs = -1;  ///< from the process start; -1 when not measured

    [[nodiscard]] double percentile(double p) const {
        if (ms.empty()) return 0;
        std::vector<double> v = ms;
        const size_t k = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - (p > 0 ? 1 : 0));
        std::nth_element(v.begin(), v.begin() + ptrdiff_t(k), v.end());
        return v[k];
    }
    [[nodiscard]] std::string line() const {
        const double worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
        const auto over = std::count_if(ms.begin(), ms.end(), [](double m) { return m > kBudgetMs; });
        const struct mallinfo2 heap = mallinfo2();
        char buf[320];
        std::snprintf(buf, sizeof buf,
                      "RESULT frames=%zu cpu_ms=%.3f median_ms=%.3f p99_ms=%.3f max_ms=%.3f over=%ld rss_kb=%ld heap_kb=%zu first_ms=%.1f",
                      ms.size(), ms.empty() ? 0 : cpu * 1000 / double(ms.size()), percentile(0.5), percentile(0.99), worst,
                      long(over), peakRssKb(), (heap.uordblks + heap.hblkhd) / 1024, firstFrameMs);
        return buf;
    }
};

/// When this process started, as the parent wrote it before the fork; now when not given.
double processStart() {
    const char* t0 = std::getenv("GG_BENCH_T0");
    return t0 ? std::atof(t0) : monotonicNow();
}

// ---------------------------------------------------------------------------------------------
// The sprites of a screen, from its scene dump.

struct SpriteLine {
    std::string picture;
    float cx, cy, w, h, rotation;
    int opacity;
};

/// Walks a dumped node in drawing order (children below zero first, then the node, then the
/// rest), cascading opacity, and collects every visible picture with its unrotated size.
void collectSprites(const nlohmann::json& node, int parentOpacity, std::vector<SpriteLine>& out,
                    const std::string& assetDir) {
    if (!node.value("visible", true)) return;
    const int shown = (node.value("opacity", 255) * parentOpacity + 127) / 255;
    const nlohmann::json& kids = node["children"];
    size_t i = 0;
    for (; i < kids.size() && kids[i].value("z", 0) < 0; ++i) collectSprites(kids[i], shown, out, assetDir);
    if (node["picture"].is_string() && shown > 0) {
        const std::string picture = node["picture"].get<std::string>();
        const nlohmann::json& box = node["world_box"];
        const float x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
        const float rot = node.value("rot", 0.0f);
        float w = x1 - x0, h = y1 - y0;
        // A rotated picture's box is wider than the picture: undo the rotation on the box.
        const float c = std::fabs(std::cos(rot * float(M_PI) / 180)), s = std::fabs(std::sin(rot * float(M_PI) / 180));
        const nlohmann::json& local = node["box"];
        const float lw = float(local[2]) - float(local[0]), lh = float(local[3]) - float(local[1]);
        if (s > 1e-3f && lw > 0 && lh > 0) {
            const float k = w / (lw * c + lh * s);
            w = lw * k, h = lh * k;
        }
        if (w > 0 && h > 0 && std::filesystem::exists(assetDir + "/" + picture))
            out.push_back({picture, (x0 + x1) / 2, (y0 + y1) / 2, w, h, rot, shown});
    }
    for (; i < kids.size(); ++i) collectSprites(kids[i], shown, out, assetDir);
}

bool writeSprites(gg::Engine& engine, const std::string& file, const std::string& assetDir) {
    player::JsonWriter w;
    w.beginObject();
    player::writeDumpFields(w, engine);
    w.endObject();
    const nlohmann::json dump = nlohmann::json::parse(w.str());
    std::vector<SpriteLine> sprites;
    if (dump["root"].is_object()) collectSprites(dump["root"], 255, sprites, assetDir);
    std::ofstream out(file);
    out << "screen\t" << dump["screen"].dump() << "\n";
    for (const SpriteLine& s : sprites)
        out << s.picture << '\t' << s.cx << '\t' << s.cy << '\t' << s.w << '\t' << s.h << '\t' << s.rotation << '\t'
            << s.opacity << '\n';
    return bool(out);
}

std::vector<SpriteLine> readSprites(const std::string& file) {
    std::vector<SpriteLine> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("screen\t", 0) == 0) continue;
        std::istringstream fields(line);
        SpriteLine s;
        std::getline(fields, s.picture, '\t');
        fields >> s.cx >> s.cy >> s.w >> s.h >> s.rotation >> s.opacity;
        if (fields) out.push_back(s);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The game in its window, playing one session.

int runGame(const std::string& session, const std::string& spritesFile, const std::string& assetDir) {
    const double t0 = processStart();
    std::ifstream in(session);
    if (!in) return std::fprintf(stderr, "cannot read %s\n", session.c_str()), 1;
    std::string error;
    gg::desktop::WindowConfig wc;
    wc.width = kWidth;
    wc.height = kHeight;
    std::unique_ptr<gg::desktop::Window> window = gg::desktop::Window::open(wc, &error);
    if (!window) return std::fprintf(stderr, "cannot open a window: %s\n", error.c_str()), 1;

    gg::Engine* enginePtr = nullptr;
    std::function<double()> seconds = [&] { return window->seconds(); };
    std::function<uint64_t()> frames = [&]() -> uint64_t { return enginePtr ? enginePtr->director().frames() : 0; };
    player::TraceWriter trace(nullptr, seconds, frames);
    gg::EngineConfig config;
    config.assetDir = assetDir;
    config.languageCode = "en";
    config.seed = 1;
    config.frameSize = {float(kWidth), float(kHeight)};
    config.audio = window->createAudioDevice();
    host::HostConfig hc;
    hc.gameTime = seconds;
    hc.notices = &window->notices();
    config.host = host::makeHost(host::HostKind::Builtin, hc, &error);
    auto engine = std::make_unique<gg::Engine>(std::move(config));
    enginePtr = engine.get();
    // As the player in its window: only warnings and errors reach the terminal.
    engine->log().setConsole([](gg::LogPriority priority, std::string_view tag, std::string_view text) {
        if (priority >= gg::LogPriority::Warn)
            std::fprintf(stderr, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(text.size()), text.data());
    });
    if (gg::startApplication(*window, *engine, [] { gg::nativeStart(); }, &error) != gg::StartResult::Launched)
        return std::fprintf(stderr, "the game did not start: %s\n", error.c_str()), 1;
    gg::Application& app = *gg::Application::instance();

    FrameStats stats;
    bool measuring = false, first = true;
    double cpuAtStart = 0;
    player::ScriptRunner::Setup setup;
    setup.engine = engine.get();
    setup.app = &app;
    setup.trace = &trace;
    setup.seconds = seconds;
    setup.frames = frames;
    setup.frame = [&]() -> bool {
        const bool going = window->runFrame(*engine, app);
        if (first) stats.firstFrameMs = (monotonicNow() - t0) * 1000;
        first = false;
        if (measuring) stats.ms.push_back(window->lastFrameWork() * 1000);
        return going;
    };
    player::ScriptRunner runner(std::move(setup));
    // The first frame shows the window drawing, whatever the session does first.
    player::Command firstFrame;
    firstFrame.kind = player::Command::Kind::Frames;
    firstFrame.count = 1;
    runner.run(firstFrame, error);

    std::string line;
    while (!runner.finished() && std::getline(in, line)) {
        if (line == "#bench measure") {
            measuring = true;
            cpuAtStart = cpuSeconds();
            continue;
        }
        if (line == "#bench sprites") {
            if (!writeSprites(*engine, spritesFile, assetDir)) std::fprintf(stderr, "cannot write %s\n", spritesFile.c_str());
            continue;
        }
        player::Command command;
        if (!player::parseCommand(line, command, error) || !runner.run(command, error))
            return std::fprintf(stderr, "%s: %s: %s\n", session.c_str(), line.c_str(), error.c_str()), 1;
    }
    stats.cpu = cpuSeconds() - cpuAtStart;
    std::printf("%s\n", stats.line().c_str());
    std::fflush(stdout);
    engine->textures().releaseDeviceTextures();
    gg::nativeStop();
    engine.reset();
    window.reset();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The comparison programs: the same sprites, drawn frame after frame at 60 per second.

/// Runs frames of draw() (which presents), pacing them as the game's window does.
FrameStats paceFrames(int frames, const std::function<void()>& draw) {
    FrameStats stats;
    for (int i = 0; i < 10; ++i) draw();  // as the game's session, the first frames do not count
    const double cpu0 = cpuSeconds();
    for (int i = 0; i < frames; ++i) {
        const double start = monotonicNow();
        draw();
        const double spent = monotonicNow() - start;
        stats.ms.push_back(spent * 1000);
        if (spent < kInterval) std::this_thread::sleep_for(std::chrono::duration<double>(kInterval - spent));
    }
    stats.cpu = cpuSeconds() - cpu0;
    return stats;
}

int runSdl(const std::vector<SpriteLine>& sprites, int frames, const std::string& assetDir) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), 1;
    SDL_Window* window = SDL_CreateWindow("bench sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (r == nullptr) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), 1;
    // Premultiplied pictures: src + dst * (1 - src.a).
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    std::map<std::string, SDL_Texture*> textures;
    for (const SpriteLine& s : sprites) {
        if (textures.count(s.picture)) continue;
        std::optional<gg::Image> img = gg::Image::loadPng(assetDir + "/" + s.picture);
        SDL_Texture* t = nullptr;
        if (img) {
            t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img->width, img->height);
            SDL_UpdateTexture(t, nullptr, img->pixels.data(), img->width * 4);
            SDL_SetTextureBlendMode(t, premultiplied);
        }
        textures[s.picture] = t;
    }
    const FrameStats stats = paceFrames(frames, [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const SpriteLine& s : sprites) {
            SDL_Texture* t = textures[s.picture];
            if (t == nullptr) continue;
            const SDL_FRect dst{s.cx - s.w / 2, kHeight - s.cy - s.h / 2, s.w, s.h};
            SDL_SetTextureColorMod(t, Uint8(s.opacity), Uint8(s.opacity), Uint8(s.opacity));
            SDL_SetTextureAlphaMod(t, Uint8(s.opacity));
            SDL_RenderCopyExF(r, t, nullptr, &dst, s.rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
    });
    std::printf("%s\n", stats.line().c_str());
    for (auto& [name, t] : textures)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

#ifdef GG_BENCH_SFML
int runSfml(const std::vector<SpriteLine>& sprites, int frames, const std::string& assetDir) {
    sf::RenderWindow window(sf::VideoMode(kWidth, kHeight), "bench sfml");
    if (!window.isOpen()) return std::fprintf(stderr, "sfml: no window\n"), 1;
    std::map<std::string, sf::Texture> textures;
    for (const SpriteLine& s : sprites) {
        if (textures.count(s.picture)) continue;
        sf::Texture& t = textures[s.picture];
        if (t.loadFromFile(assetDir + "/" + s.picture)) t.setSmooth(true);
    }
    std::vector<sf::Sprite> drawn;
    for (const SpriteLine& s : sprites) {
        const sf::Texture& t = textures[s.picture];
        if (t.getSize().x == 0) continue;
        sf::Sprite sprite(t);
        sprite.setOrigin(float(t.getSize().x) / 2, float(t.getSize().y) / 2);
        sprite.setPosition(s.cx, float(kHeight) - s.cy);
        sprite.setScale(s.w / float(t.getSize().x), s.h / float(t.getSize().y));
        sprite.setRotation(s.rotation);
        sprite.setColor(sf::Color(255, 255, 255, sf::Uint8(s.opacity)));
        drawn.push_back(sprite);
    }
    const FrameStats stats = paceFrames(frames, [&] {
        sf::Event e;
        while (window.pollEvent(e)) {
        }
        window.clear(sf::Color::Black);
        for (const sf::Sprite& s : drawn) window.draw(s);
        window.display();
    });
    std::printf("%s\n", stats.line().c_str());
    return 0;
}
#endif

// ---------------------------------------------------------------------------------------------
// The table.

/// Runs this program again with args and returns its RESULT line's fields ("" on failure).
std::map<std::string, double> runChild(const std::string& self, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    char t0[64];
    std::snprintf(t0, sizeof t0, "%.6f", monotonicNow());
    const pid_t child = fork();
    if (child == 0) {
        setenv("GG_BENCH_T0", t0, 1);
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv{const_cast<char*>(self.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(self.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::map<std::string, double> fields;
    const size_t at = out.rfind("RESULT ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return fields;
    std::istringstream words(out.substr(at + 7));
    for (std::string word; words >> word;)
        if (const size_t eq = word.find('='); eq != std::string::npos) fields[word.substr(0, eq)] = std::atof(word.c_str() + eq + 1);
    return fields;
}

void printRow(const std::string& screen, const char* program, const std::map<std::string, double>& r) {
    if (r.empty()) {
        std::printf("%-16s %-6s failed\n", screen.c_str(), program);
    } else {
        std::printf("%-16s %-6s %6.0f %8.2f %8.2f %8.2f %8.2f %5.0f %8.1f %8.1f", screen.c_str(), program, r.at("frames"),
                    r.at("cpu_ms"), r.at("median_ms"), r.at("p99_ms"), r.at("max_ms"), r.at("over"), r.at("rss_kb") / 1024,
                    r.at("heap_kb") / 1024);
        if (r.at("first_ms") >= 0) std::printf(" %8.0f", r.at("first_ms"));
        std::printf("\n");
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string assetDir = GG_ASSET_DIR, sessions = GG_BENCH_SESSIONS, only;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--assets") assetDir = args[i + 1];
        if (args[i] == "--sessions") sessions = args[i + 1];
        if (args[i] == "--only") only = args[i + 1];
    }
    if (args.size() >= 4 && args[0] == "--game" && args[2] == "--sprites") return runGame(args[1], args[3], assetDir);
    if (args.size() >= 4 && args[0] == "--draw") {
        const std::vector<SpriteLine> sprites = readSprites(args[2]);
        const int frames = std::max(1, std::atoi(args[3].c_str()));
        if (args[1] == "sdl") return runSdl(sprites, frames, assetDir);
#ifdef GG_BENCH_SFML
        if (args[1] == "sfml") return runSfml(sprites, frames, assetDir);
#endif
        return std::fprintf(stderr, "no such program: %s\n", args[1].c_str()), 1;
    }

    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(sessions))
        if (entry.path().extension() == ".gg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("window %dx%d, LP_NUM_THREADS=%s, %ld processors online, %u usable\n", kWidth, kHeight, threads ? threads : "(unset)",
                sysconf(_SC_NPROCESSORS_ONLN), std::thread::hardware_concurrency());
    std::printf("%-16s %-6s %6s %8s %8s %8s %8s %5s %8s %8s %8s\n", "session", "prog", "frames", "cpu ms", "median", "p99", "max",
                ">16.7", "peak MB", "heap MB", "first ms");
    const std::string spritesDir = std::filesystem::temp_directory_path() / ("bench-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(spritesDir);
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        if (!only.empty() && name != only) continue;
        const std::string sprites = spritesDir + "/" + name + ".sprites";
        const auto game = runChild(self, {"--game", file.string(), "--sprites", sprites, "--assets", assetDir});
        printRow(name, "game", game);
        if (game.empty() || !std::filesystem::exists(sprites)) continue;  // a session through all screens: the game only
        const std::string frames = std::to_string(int(game.at("frames")));
        printRow(name, "sdl2", runChild(self, {"--draw", "sdl", sprites, frames, "--assets", assetDir}));
#ifdef GG_BENCH_SFML
        printRow(name, "sfml", runChild(self, {"--draw", "sfml", sprites, frames, "--assets", assetDir}));
#endif
    }
    std::filesystem::remove_all(spritesDir);
    return 0;
}
