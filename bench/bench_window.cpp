// Frame cost and memory of the game in its real window, side by side with an SDL2 renderer
// program and an SFML program drawing the same screens. Run it under a display (X server);
// scripts/bench-window.sh starts an Xvfb of its own and runs it the way the table is meant.
//
//   bench_window [--assets DIR] [--sessions DIR] [--only NAME]
//       every session of DIR (bench/sessions/*.gg), each in a game process of its own, then the
//       comparison programs (bench_window_sdl, bench_window_sfml, beside this program) on the
//       sprites of its screen, each a process of its own; prints the table.
//   bench_window --game SESSION --sprites OUT      (one game process; prints one result line)
//
// With GG_BENCH_FRAMES=FILE the game process also writes each counted frame to FILE: its
// number, its work in ms and the screen then running, for finding which frames are long.
//
// A session is a driver script (the headless driver's commands) with two marks of its own:
// "#bench measure" starts the frames that count, "#bench sprites" writes the screen's sprites
// as the scene dump shows them (picture, world box, rotation, opacity, in drawing order) for
// the comparison programs. Every process reports the processor time per counted frame
// (getrusage over all its threads, the software rasteriser's too), the median, 99th percentile
// and longest frame (the work of a frame without the wait that paces it to 60 per second),
// its peak resident memory (and the resident memory and the main heap in use at the end: malloc's, the rasteriser's textures
// included), and the game also the time from the process start (the fork) to
// its first frame on the screen.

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
#include "gg/trace/JsonWriter.h"
#include "SceneDump.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "gg/trace/TraceWriter.h"
#include "WindowBench.h"
#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/Session.h"
#include "gg/Texture.h"
#include "gg/desktop/Terminal.h"
#include "gg/desktop/Window.h"

namespace {

using namespace windowbench;

// ---------------------------------------------------------------------------------------------
// The sprites of a screen, from its scene dump.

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
    gg::JsonWriter w;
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

    std::unique_ptr<gg::Session> game;
    std::function<double()> seconds = [&] { return game ? game->seconds() : 0.0; };
    std::function<uint64_t()> frames = [&]() -> uint64_t { return game ? game->frameNumber() : 0; };
    gg::TraceWriter trace(nullptr, seconds, frames);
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
    game = std::make_unique<gg::Session>(*engine, gg::FrameClock::Kind::Wall);
    // As the player in its window: only warnings and errors reach the terminal.
    engine->log().setConsole(
        [](gg::LogPriority, std::string_view tag, std::string_view text) {
            std::fprintf(gg::desktop::terminal(), "%.*s: %.*s\n", int(tag.size()), tag.data(), int(text.size()), text.data());
        },
        gg::LogPriority::Warn);
    if (gg::startApplication(*window, *engine, [] { gg::nativeStart(); }, &error) != gg::StartResult::Launched)
        return std::fprintf(stderr, "the game did not start: %s\n", error.c_str()), 1;

    FrameStats stats;
    std::vector<std::string> frameScreens;  // for GG_BENCH_FRAMES
    const char* framesFile = std::getenv("GG_BENCH_FRAMES");
    bool measuring = false, first = true;
    size_t held = 0;  // counted frames drawn but not shown (waiting for a picture's decode)
    size_t hold = 0, longestHold = 0;  // frames held in a row
    double cpuAtStart = 0;
    player::ScriptRunner::Setup setup;
    setup.engine = engine.get();
    setup.session = game.get();
    setup.trace = &trace;
    setup.seconds = seconds;
    setup.frames = frames;
    setup.frame = [&]() -> bool {
        const uint64_t shownBefore = window->framesPresented();
        const bool going = window->runFrame(*game);
        if (measuring && window->framesPresented() == shownBefore) {
            ++held;
            longestHold = std::max(longestHold, ++hold);
        } else {
            hold = 0;
        }
        // The first frame actually shown: one that waited for its pictures was not.
        if (first && window->framesPresented() > 0) {
            stats.firstFrameMs = (monotonicNow() - t0) * 1000;
            first = false;
        }
        if (measuring) {
            stats.ms.push_back(window->lastFrameWork() * 1000);
            if (framesFile) frameScreens.push_back(player::runningScreen(*engine));
        }
        return going;
    };
    player::ScriptRunner runner(std::move(setup));
    // The first frame shows the window drawing, whatever the session does first (frames that
    // wait for their pictures are run until one is shown).
    player::Command firstFrame;
    firstFrame.kind = player::Command::Kind::Frames;
    firstFrame.count = 1;
    for (int i = 0; i < 600 && first && !runner.finished() && runner.run(firstFrame, error); ++i) {
    }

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
    if (framesFile) {
        std::ofstream frameLog(framesFile);
        for (size_t i = 0; i < stats.ms.size(); ++i) frameLog << i << '\t' << stats.ms[i] << '\t' << frameScreens[i] << '\n';
    }
    // What the atlas pages hold on the device, for telling texture memory from the rest.
    size_t pageKb = 0;
    for (const auto& page : engine->textures().atlasPages()) pageKb += size_t(gg::AtlasPage::kSize) * size_t(page->height()) * 4 / 1024;
    std::printf("%s pages=%zu pages_kb=%zu held=%zu longest_hold=%zu\n", stats.line().c_str(),
                engine->textures().atlasPages().size(), pageKb, held, longestHold);
    std::fflush(stdout);
    gg::stopApplication(*engine, [] { gg::nativeStop(); });
    game.reset();
    engine.reset();
    window.reset();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The table.

/// How long the machine rests before each program starts. The X server and the kernel go on
/// letting go of the program before (its window, its hundred megabytes) for a while after it has
/// exited; a program started at once showed its first frame 15-25 ms later than one started on a
/// machine at rest.
constexpr auto kRestBeforeEachProgram = std::chrono::seconds(1);

/// Runs a program with args and returns its RESULT line's fields (none on failure).
std::map<std::string, double> runChild(const std::string& self, const std::vector<std::string>& args) {
    std::this_thread::sleep_for(kRestBeforeEachProgram);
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
        std::printf("%-16s %-6s %6.0f %8.2f %8.2f %8.2f %8.2f %5.0f %8.1f %8.1f %8.1f", screen.c_str(), program, r.at("frames"),
                    r.at("cpu_ms"), r.at("median_ms"), r.at("p99_ms"), r.at("max_ms"), r.at("over"), r.at("rss_kb") / 1024,
                    r.at("end_rss_kb") / 1024, r.at("heap_kb") / 1024);
        if (r.at("first_ms") >= 0) std::printf(" %8.0f", r.at("first_ms"));
        if (const auto it = r.find("held"); it != r.end()) std::printf(" %5.0f %4.0f", it->second, r.at("longest_hold"));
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
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(sessions))
        if (entry.path().extension() == ".gg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("window %dx%d, LP_NUM_THREADS=%s, %ld processors online, %u usable\n", kWidth, kHeight, threads ? threads : "(unset)",
                sysconf(_SC_NPROCESSORS_ONLN), std::thread::hardware_concurrency());
    // held: counted frames the game drew but did not show, waiting for a picture to be decoded;
    // run: the most of them in a row.
    std::printf("%-16s %-6s %6s %8s %8s %8s %8s %5s %8s %8s %8s %8s %5s %4s\n", "session", "prog", "frames", "cpu ms", "median",
                "p99", "max", ">16.7", "peak MB", "end MB", "heap MB", "first ms", "held", "run");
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
        for (const char* program : {"sdl2", "sfml"}) {
            const std::string path = (std::filesystem::path(self).parent_path() / "bench_window_").string() +
                                     (program == std::string("sdl2") ? "sdl" : "sfml");
            if (std::filesystem::exists(path)) printRow(name, program, runChild(path, {sprites, frames, assetDir}));
        }
    }
    std::filesystem::remove_all(spritesDir);
    return 0;
}
