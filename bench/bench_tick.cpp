// The cost of one frame of the engine: 250 sprites running pulses, moves and rotations in
// repeat-forever sequences, 50 every-frame call-backs and one-shots, and 20 endless particle
// systems; reported as time per tick. A second figure is the cost of drawing that scene
// (traversal and batching) into a device that draws nothing.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "gg/Actions.h"
#include "gg/Engine.h"
#include "gg/Layer.h"
#include "gg/ParticleSystem.h"
#include "gg/Render.h"
#include "gg/Sprite.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// A temporary asset folder with a small picture and an endless particle file.
class BenchAssets {
public:
    BenchAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gg-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        gg::Image dot;
        dot.width = dot.height = 16;
        dot.pixels.assign(16 * 16 * 4, 255);
        if (!dot.savePng(dir_ + "/dot.png")) std::abort();
        std::ofstream(dir_ + "/sparkle.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>dot.png</string>
  <key>maxParticles</key><integer>60</integer>
  <key>emissionRate</key><real>60</real>
  <key>duration</key><real>-1</real>
  <key>life</key><real>1</real>
  <key>lifeVariance</key><real>0.2</real>
  <key>speed</key><real>120</real>
  <key>speedVariance</key><real>40</real>
  <key>angleVariance</key><real>180</real>
  <key>gravityY</key><real>-100</real>
  <key>startSize</key><real>20</real>
  <key>endSize</key><real>4</real>
  <key>endSpin</key><real>360</real>
  <key>endColor</key><string>1 0.5 0.8 0</string>
  <key>blendAdditive</key><true/>
</dict></plist>
)";
    }
    ~BenchAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    [[nodiscard]] const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

/// An engine running one busy screen.
class BusyScreen {
public:
    BusyScreen() : engine_(config(assets_.dir())) {
        using namespace gg::act;
        gg::Scene* scene = gg::Scene::create();
        gg::Layer* layer = gg::create<gg::Layer>();
        scene->addChild(layer);
        for (int i = 0; i < 250; ++i) {
            gg::Sprite* s = gg::Sprite::create("dot.png");
            s->setPosition(float(20 + (i % 25) * 30), float(40 + (i / 25) * 90));
            layer->addChild(s, i % 3);
            const float d = 0.3f + float(i % 7) * 0.1f;
            s->runAction(repeatForever(sequence(easeBackOut(scaleTo(d, 1.2f)), scaleTo(d, 1.0f))));
            s->runAction(repeatForever(sequence(moveBy(d * 2, {12, 0}), delay(0.1f), moveBy(d * 2, {-12, 0}))));
            s->runAction(repeatForever(rotateBy(1.0f + d, 90)));
            if (i % 5 == 0) s->schedule([s](float) { s->setOpacity(uint8_t(200 + (s->opacity() + 1) % 55)); }, 0, "f");
        }
        for (int i = 0; i < 20; ++i) {
            gg::ParticleSystem* ps = gg::ParticleSystem::create("sparkle.plist");
            if (!ps) std::abort();
            ps->setPosition(float(40 + (i % 5) * 160), float(200 + (i / 5) * 200));
            layer->addChild(ps, 5);
        }
        engine_.director().runWithScene(scene);
        // Steady state: particle systems full, every action in its loop.
        for (int i = 0; i < 180; ++i) tick();
    }
    void tick() {
        engine_.director().tick(kFrame);
        // A one-shot each frame, as screens schedule their timed steps.
        gg::Node* layer = engine_.director().runningScene()->children().front().get();
        layer->scheduleOnce([](float) {}, 0.5f, "step" + std::to_string(engine_.director().frames() % 30));
    }
    gg::Engine& engine() { return engine_; }

private:
    static gg::EngineConfig config(const std::string& dir) {
        gg::EngineConfig c;
        c.assetDir = dir;
        c.seed = 7;
        return c;
    }
    BenchAssets assets_;
    gg::Engine engine_;
};

/// A device that takes batches and draws nothing.
class NullDevice : public gg::RenderDevice {
public:
    uint32_t createTexture(const gg::Image&) override { return ++next_; }
    void destroyTexture(uint32_t) override {}
    void beginFrame(gg::Size) override {}
    void drawQuads(uint32_t, gg::BlendMode, const gg::Vertex* v, size_t quads) override {
        benchmark::DoNotOptimize(v);
        quads_ += quads;
    }
    void endFrame() override {}

private:
    uint32_t next_ = 0;
    size_t quads_ = 0;
};

void BM_Tick(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) screen.tick();
    state.counters["actions"] = double(screen.engine().actions().size());
    state.counters["timers"] = double(screen.engine().scheduler().size());
    state.counters["particle_systems"] = double(screen.engine().director().activeParticleSystems());
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

void BM_Render(benchmark::State& state) {
    BusyScreen screen;
    NullDevice device;
    for (auto _ : state) screen.engine().director().render(device);
    state.counters["draw_calls"] = double(screen.engine().director().lastDrawCalls());
    state.counters["quads"] = double(screen.engine().director().lastQuads());
    screen.engine().textures().releaseDeviceTextures();
}
BENCHMARK(BM_Render)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
