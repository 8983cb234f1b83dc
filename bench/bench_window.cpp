// Frame cost, memory and the work asked of OpenGL of the game in its real window, side by side
// with programs of SDL2 and SFML drawing the same frames. Run it under a display (X server);
// scripts/bench-window.sh starts an Xvfb of its own and runs it the way the table is meant.
//
//   bench_window [--assets DIR] [--sessions DIR] [--only NAME] [--rounds N] [--keep-files DIR]
//       every session of DIR (bench/sessions/*.gg), in N interleaved rounds (3 by default; each
//       round starts with another program): the game keeping frames where the window can copy
//       blocks of them (game-kept), the game drawing every frame whole as on a GPU (game-whole),
//       and the comparison programs beside this one on the frame of the session's screen:
//       bench_window_sdl (a texture per picture, SDL_RenderCopyExF per quad), bench_window_sdl_atlas
//       (atlas pages, SDL_RenderGeometry per run of a page and blend mode), bench_window_sfml
//       (atlas pages, a vertex array per run) and bench_window_gl_batch (those pages as a sprite
//       batch in plain OpenGL: one vertex buffer a frame, a draw call per run), each run a
//       process of its own. Prints the medians
//       over the rounds, then the whole-frame game's counts per screen (--keep-files keeps each
//       session's counts and quads files in DIR).
//   bench_window --game SESSION --quads OUT|- [--whole] [--counts FILE]
//       one game process; prints one result line; --counts writes what each counted frame asked
//       of OpenGL (the renderer's counters, pixels shaded included) to FILE.
//
// With GG_BENCH_FRAMES=FILE the game process also writes each counted frame to FILE: its
// number, its work in ms and the screen then running, for finding which frames are long.
//
// A session is a driver script (the headless driver's commands) with two marks of its own:
// "#bench measure" starts the frames that count, "#bench sprites" writes down the next frame
// shown quad by quad as the game asks for them (picture, blend mode, corners, part of the
// picture, colour, in drawing order, particles included) for the comparison programs. Every
// process reports the processor time per counted frame (getrusage over all its threads, the
// software rasteriser's too), the median, 99th percentile and longest frame (the work of a frame
// without the wait that paces it to 60 per second), its peak resident memory and the main heap
// in use at the end (malloc's, the rasteriser's textures included), and the game also the time
// from the process start (the fork) to its first frame on the screen.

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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HostFactory.h"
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
#include "gg/gl/GlRenderer.h"

namespace {

using namespace windowbench;

// ---------------------------------------------------------------------------------------------
// What the renderer asked of OpenGL in each frame.

/// One counted frame's work on the device: the difference of the renderer's counters around it.
struct FrameCount {
    std::string screen;
    gg::gl::RenderCounters counts;
    uint64_t textureBytes = 0;  ///< on the device at the frame's end
    unsigned scene = 0;         ///< which scene ran, counted from 1 (a screen built anew counts anew)
};

gg::gl::RenderCounters difference(const gg::gl::RenderCounters& after, const gg::gl::RenderCounters& before) {
    return {after.drawCalls - before.drawCalls,         after.textureBinds - before.textureBinds,
            after.programSwitches - before.programSwitches, after.blendSwitches - before.blendSwitches,
            after.uploads - before.uploads,             after.uploadedBytes - before.uploadedBytes,
            after.pixelsShaded - before.pixelsShaded,   after.pixelsWhole - before.pixelsWhole};
}

bool writeQuads(const std::string& file, const std::string& screen, const std::vector<QuadLine>& quads) {
    std::ofstream out(file);
    out << "screen\t" << screen << "\n";
    for (const QuadLine& q : quads) out << quadLineText(q) << '\n';
    return bool(out);
}

void writeCounts(const std::string& file, const std::vector<FrameCount>& frames) {
    std::ofstream out(file);
    out << "frame\tscreen\tdraws\tbinds\tprograms\tblends\tuploads\tuploaded_kb\tpixels\ttexture_kb\tscene\twhole_pixels\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameCount& f = frames[i];
        out << i << '\t' << f.screen << '\t' << f.counts.drawCalls << '\t' << f.counts.textureBinds << '\t'
            << f.counts.programSwitches << '\t' << f.counts.blendSwitches << '\t' << f.counts.uploads << '\t'
            << f.counts.uploadedBytes / 1024 << '\t' << f.counts.pixelsShaded << '\t' << f.textureBytes / 1024 << '\t' << f.scene << '\t' << f.counts.pixelsWhole << '\n';
    }
}

// ---------------------------------------------------------------------------------------------
// The game in its window, playing one session.

int runGame(const std::string& session, const std::string& quadsFile, const std::string& countsFile, bool whole,
            bool wholeFramePath, const std::string& assetDir) {
    const double t0 = processStart();
    std::ifstream in(session);
    if (!in) return std::fprintf(stderr, "cannot read %s\n", session.c_str()), 1;
    std::string error;
    gg::desktop::WindowConfig wc;
    wc.width = kWidth;
    wc.height = kHeight;
    wc.keepFrames = !whole;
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
    std::vector<FrameCount> counted;        // for --counts
    gg::gl::GlRenderer* renderer = window->renderer();
    if (renderer) renderer->setCountsPixels(!countsFile.empty());
    if (renderer && whole) renderer->setWholeFramePath(wholeFramePath);
    // "#bench sprites": the next frame shown is written down quad by quad for the comparison programs.
    bool recordPending = false;
    std::vector<QuadLine> recorded;
    const char* framesFile = std::getenv("GG_BENCH_FRAMES");
    bool measuring = false, first = true;
    size_t held = 0;  // counted frames drawn but not shown (waiting for a picture's decode)
    size_t hold = 0, longestHold = 0;  // frames held in a row
    double cpuAtStart = 0;
    const gg::Scene* lastScene = nullptr;
    unsigned scenes = 0;  // scenes run so far
    player::ScriptRunner::Setup setup;
    setup.engine = engine.get();
    setup.session = game.get();
    setup.trace = &trace;
    setup.seconds = seconds;
    setup.frames = frames;
    setup.frame = [&]() -> bool {
        const uint64_t shownBefore = window->framesPresented();
        const gg::gl::RenderCounters countsBefore = renderer ? renderer->counters() : gg::gl::RenderCounters{};
        if (recordPending) {
            recorded.clear();
            engine->director().setQuadSink([&](const gg::Texture& t, gg::BlendMode blend, const gg::Vec2 corners[4], gg::Rect part, gg::Color4B c) {
                QuadLine q;
                q.picture = t.file().empty() ? "-" : t.file();
                q.additive = blend == gg::BlendMode::Additive;
                for (int i = 0; i < 4; ++i) q.x[i] = corners[i].x, q.y[i] = corners[i].y;
                q.px = part.minX(), q.py = part.minY(), q.pw = part.size.width, q.ph = part.size.height;
                q.r = c.r, q.g = c.g, q.b = c.b, q.a = c.a;
                recorded.push_back(q);
            });
        }
        const bool going = window->runFrame(*game);
        if (recordPending) {
            engine->director().setQuadSink({});
            if (window->framesPresented() != shownBefore) {
                recordPending = false;
                if (!writeQuads(quadsFile, player::runningScreen(*engine), recorded))
                    std::fprintf(stderr, "cannot write %s\n", quadsFile.c_str());
            }
        }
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
            if (const gg::Scene* scene = engine->director().runningScene(); scene != lastScene) lastScene = scene, ++scenes;
            if (!countsFile.empty() && renderer)
                counted.push_back({player::runningScreen(*engine), difference(renderer->counters(), countsBefore), renderer->textureBytes(),
                                   scenes});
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
            recordPending = !quadsFile.empty() && quadsFile != "-";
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
    if (!countsFile.empty()) writeCounts(countsFile, counted);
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

/// A program of the table: a name, and how it is run on a session (its quads file, the frames to draw).
struct Program {
    std::string name;
    std::function<std::vector<std::string>(const std::string& session, const std::string& quads, int frames)> args;
    std::string path;
    bool game = false;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

/// The rounds' results of one program on one session: the median of each field, and the
/// spread (lowest - highest) of the processor time per frame.
void printRow(const std::string& screen, const std::string& program, const std::vector<std::map<std::string, double>>& rounds) {
    std::vector<std::map<std::string, double>> ok;
    for (const auto& r : rounds)
        if (!r.empty()) ok.push_back(r);
    if (ok.empty()) {
        std::printf("%-16s %-10s failed\n", screen.c_str(), program.c_str());
        return;
    }
    const auto med = [&](const char* key) {
        std::vector<double> v;
        for (const auto& r : ok)
            if (const auto it = r.find(key); it != r.end()) v.push_back(it->second);
        return median(v);
    };
    std::vector<double> cpu;
    for (const auto& r : ok) cpu.push_back(r.at("cpu_ms"));
    char spread[48];
    std::snprintf(spread, sizeof spread, "%.2f-%.2f", *std::min_element(cpu.begin(), cpu.end()), *std::max_element(cpu.begin(), cpu.end()));
    std::printf("%-16s %-10s %2zu %6.0f %8.2f %-13s %8.2f %8.2f %8.2f %5.0f %8.1f %8.1f", screen.c_str(), program.c_str(), ok.size(),
                med("frames"), med("cpu_ms"), spread, med("median_ms"), med("p99_ms"), med("max_ms"), med("over"), med("rss_kb") / 1024,
                med("heap_kb") / 1024);
    if (med("first_ms") >= 0) std::printf(" %8.0f", med("first_ms"));
    if (ok[0].count("held")) std::printf(" %5.0f %4.0f", med("held"), med("longest_hold"));
    std::printf("\n");
    std::fflush(stdout);
}

/// Per screen, the median and largest count per frame of a game run's counts file, the frames
/// that uploaded more than a second after the screen's scene came (its entry), and the texture
/// memory at most.
void printCounts(const std::string& session, const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    struct Screen {
        std::vector<double> draws, binds, programs, blends, uploads, pixels, saved;
        double textureKb = 0;
        int lateUploadFrames = 0;
    };
    std::vector<std::string> order;
    std::map<std::string, Screen> screens;
    unsigned current = 0;
    size_t entered = 0;
    constexpr size_t kEntryFrames = 60;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        size_t frame = 0;
        std::string screen;
        double draws, binds, programs, blends, uploads, uploadedKb, pixels, textureKb;
        unsigned scene = 0;
        double whole = 0;
        f >> frame >> screen >> draws >> binds >> programs >> blends >> uploads >> uploadedKb >> pixels >> textureKb >> scene >> whole;
        if (!f) continue;
        // A screen enters when its scene comes (the title menu built anew after a language pick too).
        if (scene != current) current = scene, entered = frame;
        if (!screens.count(screen)) order.push_back(screen);
        Screen& s = screens[screen];
        s.draws.push_back(draws), s.binds.push_back(binds), s.programs.push_back(programs), s.blends.push_back(blends);
        s.uploads.push_back(uploads), s.pixels.push_back(pixels / double(kWidth * kHeight));
        if (whole > 0) s.saved.push_back(pixels / whole);
        s.textureKb = std::max(s.textureKb, textureKb);
        if (uploads > 0 && frame - entered >= kEntryFrames) ++s.lateUploadFrames;
    }
    const auto both = [](const std::vector<double>& v, const char* format) {
        static char buf[64];
        std::snprintf(buf, sizeof buf, format, median(v), v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
        return std::string(buf);
    };
    std::printf("\ncounts per frame of %s, whole frames (median / largest): draw calls, texture binds, program and blend\n"
                "switches, pixels shaded in screens of %dx%d, the pixels shaded against those of the same frame's quads\n"
                "drawn whole as a batching program draws them; frames uploading later than a second into the screen;\n"
                "texture memory at most\n",
                session.c_str(), kWidth, kHeight);
    std::printf("%-22s %8s %8s %8s %8s %8s %12s %12s %5s %8s\n", "screen", "frames", "draws", "binds", "programs", "blends", "pixels",
                "of whole", "late", "tex MB");
    for (const std::string& name : order) {
        const Screen& s = screens[name];
        std::printf("%-22s %8zu %8s %8s %8s %8s %12s %12s %5d %8.1f\n", name.c_str(), s.draws.size(), both(s.draws, "%.0f/%.0f").c_str(),
                    both(s.binds, "%.0f/%.0f").c_str(), both(s.programs, "%.0f/%.0f").c_str(), both(s.blends, "%.0f/%.0f").c_str(),
                    both(s.pixels, "%.2f/%.2f").c_str(), both(s.saved, "%.2f/%.2f").c_str(), s.lateUploadFrames, s.textureKb / 1024);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string assetDir = GG_ASSET_DIR, sessions = GG_BENCH_SESSIONS, only, counts, keep;
    int rounds = 3;
    bool whole = false, wholeFramePath = false;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--whole") whole = true;
        if (args[i] == "--whole-frame-path") whole = wholeFramePath = true;
        if (i + 1 >= args.size()) continue;
        if (args[i] == "--assets") assetDir = args[i + 1];
        if (args[i] == "--sessions") sessions = args[i + 1];
        if (args[i] == "--only") only = args[i + 1];
        if (args[i] == "--rounds") rounds = std::max(1, std::atoi(args[i + 1].c_str()));
        if (args[i] == "--counts") counts = args[i + 1];
        if (args[i] == "--keep-files") keep = args[i + 1];
    }
    if (args.size() >= 4 && args[0] == "--game" && args[2] == "--quads") return runGame(args[1], args[3], counts, whole, wholeFramePath, assetDir);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(sessions))
        if (entry.path().extension() == ".gg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("window %dx%d, LP_NUM_THREADS=%s, %ld processors online, %u usable, %d interleaved rounds\n", kWidth, kHeight,
                threads ? threads : "(unset)", sysconf(_SC_NPROCESSORS_ONLN), std::thread::hardware_concurrency(), rounds);
    const std::string dir = std::filesystem::temp_directory_path() / ("bench-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string bin = std::filesystem::path(self).parent_path().string();
    std::vector<Program> programs;
    // The game keeping frames, drawing them whole as tuned for the software rasteriser, and
    // drawing them whole on the path for GPUs; the last two count their frames' work.
    for (const char* mode : {"", "--whole", "--whole-frame-path"})
        programs.push_back({mode == std::string("") ? "game-kept" : mode == std::string("--whole") ? "game-whole" : "game-gpu",
                            [&, mode](const std::string& session, const std::string& quads, int) {
                                std::vector<std::string> a{"--game", session, "--quads", quads, "--assets", assetDir};
                                const std::string stem = std::filesystem::path(session).stem().string();
                                if (*mode) a.insert(a.end(), {mode, "--counts", dir + "/" + stem + (mode + 1) + ".counts"});
                                return a;
                            },
                            self, true});
    const std::map<std::string, std::string> peerNames{{"sdl", "sdl2"}, {"sdl_atlas", "sdl2-atlas"}, {"sfml", "sfml-va"}, {"gl_batch", "gl-batch"}};
    for (const char* peer : {"sdl", "sdl_atlas", "sfml", "gl_batch"}) {
        const std::string path = bin + "/bench_window_" + peer;
        if (!std::filesystem::exists(path)) continue;
        programs.push_back({peerNames.at(peer),
                            [&](const std::string&, const std::string& quads, int frames) {
                                return std::vector<std::string>{quads, std::to_string(frames), assetDir};
                            },
                            path, false});
    }
    // results[session][program]: one map per round.
    std::map<std::string, std::map<std::string, std::vector<std::map<std::string, double>>>> results;
    std::map<std::string, int> framesOf;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& file : files) {
            const std::string name = file.stem().string();
            if (!only.empty() && name != only) continue;
            const std::string quads = dir + "/" + name + ".quads";
            // Each round starts with another program; the first round with the game, which
            // writes down the frame the others draw.
            for (size_t k = 0; k < programs.size(); ++k) {
                const Program& p = programs[(k + size_t(round)) % programs.size()];
                if (!p.game && (!std::filesystem::exists(quads) || !framesOf.count(name))) continue;
                const auto known = framesOf.find(name);
                const auto r = runChild(p.path, p.args(file.string(), !p.game || (round == 0 && k == 0) ? quads : "-",
                                                       known != framesOf.end() ? known->second : 0));
                if (p.game && !r.empty() && !framesOf.count(name)) framesOf[name] = int(r.at("frames"));
                results[name][p.name].push_back(r);
            }
        }
    }
    std::printf("%-16s %-10s %2s %6s %8s %-13s %8s %8s %8s %5s %8s %8s %8s %5s %4s\n", "session", "prog", "n", "frames", "cpu ms",
                "(spread)", "median", "p99", "max", ">16.7", "peak MB", "heap MB", "first ms", "held", "run");
    for (const auto& [name, byProgram] : results)
        for (const Program& p : programs)
            if (const auto it = byProgram.find(p.name); it != byProgram.end()) printRow(name, p.name, it->second);
    for (const auto& [name, byProgram] : results)
        for (const char* mode : {"-whole", "-whole-frame-path"})
            if (const std::string file = dir + "/" + name + mode + ".counts"; std::filesystem::exists(file)) printCounts(name + mode, file);
    if (!keep.empty())
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".counts" || entry.path().extension() == ".quads")
                std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(dir);
    return 0;
}
