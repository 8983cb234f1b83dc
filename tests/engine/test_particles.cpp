// Particle systems from particle files: broken files give no node (logged once), settings are
// clamped, a finite system finishes and drops out of the frame, motion is deterministic.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "gg/ParticleSystem.h"
#include "gg/Render.h"
#include "scene_test_support.h"

namespace {

// Plays particle systems from small property-list files written into a temporary asset folder and
// checks what comes out. This helper wraps a dictionary body into a whole document, which goes
// either straight to ParticleConfig::parse or through a file to ParticleSystem::create. Systems
// are then added to a running scene and stepped by frames, and the tests read live counts, the
// director's count of active systems and recorded events. Where positions or colours matter, the
// director renders into a device that keeps the vertices. The determinism test builds its own
// engines instead of using the fixture.
std::string plist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + dictBody +
           "</dict>\n</plist>\n";
}

// The texture key that the valid files here start with; a file without a usable texture is
// refused, so tests append just the settings they are about.
const std::string kStar = "<key>texture</key><string>star.png</string>\n";

// Keeps every vertex drawn, with the blend mode of its batch. Like a real device, it has the
// engine forget its textures before it goes.
class CapturingDevice : public gg::RenderDevice {
public:
    ~CapturingDevice() override {
        // The devices here are locals that go before the engine, so the engine is normally still
        // there to be told; the check covers a device that outlives it, when get() would have
        // nothing to return.
        if (gg::Engine::exists()) gg::Engine::get().textures().releaseDeviceTextures();
    }
    // One handle serves for any picture, since drawQuads ignores it and no test looks at textures.
    uint32_t createTexture(const gg::Image&) override { return 1; }
    void destroyTexture(uint32_t) override {}
    // Clearing here means that after a render the vectors hold one frame only, so a second render
    // of two quads gives 8 vertices again, not 16.
    void beginFrame(gg::Size) override { vertices.clear(); blends.clear(); }
    void drawQuads(uint32_t, gg::BlendMode blend, const gg::Vertex* v, size_t quads) override {
        vertices.insert(vertices.end(), v, v + quads * 4);
        // The mode is stored once per quad, not per batch, so blends[i] belongs to vertices i * 4
        // to i * 4 + 3 however the quads were batched.
        blends.insert(blends.end(), quads, blend);
    }
    void endFrame() override {}
    // The centre of quad i.
    [[nodiscard]] gg::Vec2 centre(size_t i) const {
        // The mean of the four corners, each weighted 0.25, which holds for a turned quad as well.
        // The index is not checked, so callers first assert how many vertices were drawn.
        gg::Vec2 c;
        for (size_t k = 0; k < 4; ++k) c = c + gg::Vec2{vertices[i * 4 + k].x, vertices[i * 4 + k].y} * 0.25f;
        return c;
    }
    std::vector<gg::Vertex> vertices;
    std::vector<gg::BlendMode> blends;
};

class Particles : public ggtest::SceneTest {
protected:
    // kStar names this picture, so it has to exist before any test creates a system from a file.
    Particles() { picture("star.png", 8, 8); }
    void particleFile(const std::string& name, const std::string& body) { ggtest::writeFile(assets.file(name), body); }
    // Texts of the log events in the order they were written, whatever part of the engine wrote
    // them.
    std::vector<std::string> logTexts() const {
        std::vector<std::string> out;
        for (const auto& e : sink.ofKind("log")) out.push_back(ggtest::text(e, "text"));
        return out;
    }
};

TEST_F(Particles, BrokenFilesGiveNoNodeAndAreLoggedOncePerFile) {
    const struct {
        const char* file;
        std::string body;  // "-" = no file
    } cases[] = {
        {"missing.plist", "-"},
        {"empty.plist", ""},
        {"not_xml.plist", "texture = star.png"},
        {"unclosed.plist", "<plist><dict><key>texture</key><string>star.png</string>"},
        {"no_dict.plist", "<plist version=\"1.0\"><array/></plist>"},
        {"no_texture.plist", plist("<key>life</key><real>1</real>\n")},
        {"empty_texture.plist", plist("<key>texture</key><string></string>\n")},
        {"texture_missing.plist", plist("<key>texture</key><string>absent.png</string>\n")},
        {"wrong_type.plist", plist(kStar + "<key>emissionRate</key><string>fast</string>\n")},
        {"not_a_number.plist", plist(kStar + "<key>life</key><real>1.5s</real>\n")},
        {"infinite.plist", plist(kStar + "<key>speed</key><real>inf</real>\n")},
        {"bad_colour.plist", plist(kStar + "<key>startColor</key><string>1 0.5 0</string>\n")},
        {"bad_bool.plist", plist(kStar + "<key>blendAdditive</key><integer>1</integer>\n")},
        {"key_without_value.plist", plist(kStar + "<key>life</key>\n")},
        {"value_without_key.plist", plist(kStar + "<real>3</real>\n")},
        // Textures that name a picture outside the asset folder, here the very star.png inside it.
        {"outside_absolute.plist", plist("<key>texture</key><string>" + assets.file("star.png") + "</string>\n")},
        {"outside_up.plist", plist("<key>texture</key><string>../" +
                                   std::filesystem::path(assets.path()).filename().string() + "/star.png</string>\n")},
        {"outside_deep.plist", plist("<key>texture</key><string>sub/../../x.png</string>\n")},
    };
    // The "-" case writes nothing, so its create meets a file that does not exist, unlike the
    // empty one.
    for (const auto& c : cases)
        if (c.body != "-") particleFile(c.file, c.body);
    // The second round asks for the same broken files again: 18 cases make 36 failed creates but
    // must leave 18 lines.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) EXPECT_EQ(gg::ParticleSystem::create(c.file), nullptr) << c.file;

    std::vector<std::string> particleLines;
    // Other parts may log too, for instance about a picture that cannot be loaded, so only lines
    // with the particle prefix are counted.
    for (const auto& t : logTexts())
        if (t.rfind("cannot load particle file '", 0) == 0) particleLines.push_back(t);
    // Has to be an ASSERT: the loop below indexes particleLines by case. Lines come in the order
    // of the cases, because each file is reported in the first round.
    ASSERT_EQ(particleLines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(particleLines[i].rfind(std::string("cannot load particle file '") + cases[i].file + "': ", 0), 0u)
            << particleLines[i];
    // Such an event is recorded when a system is added to the running scene, and none was ever
    // created here.
    EXPECT_TRUE(sink.ofKind("particles").empty());
    // The path goes into sub, back out and then one level above the assets. There is no x.png
    // there either, yet the reason given is the location, not a missing picture.
    EXPECT_EQ(particleLines.back(), "cannot load particle file 'outside_deep.plist': its texture 'sub/../../x.png' lies outside the asset folder");
}

TEST_F(Particles, TextureNamesInsideTheAssetFolderAreKept) {
    std::filesystem::create_directory(assets.file("sub"));
    // The two dots are part of a file name, not a step up, so a check that merely searched for
    // ".." in the text would wrongly refuse this picture.
    picture("sub/dot..png", 4, 4);
    particleFile("inside.plist", plist("<key>texture</key><string>sub/dot..png</string>\n"));
    EXPECT_NE(gg::ParticleSystem::create("inside.plist"), nullptr);
    EXPECT_TRUE(logTexts().empty());
}

// A burst that plays a file again reuses its settings: the file is read and parsed once.
TEST_F(Particles, AParticleFileIsReadOncePerName) {
    particleFile("burst.plist", plist(kStar + "<key>maxParticles</key><integer>7</integer>\n"));
    ASSERT_NE(gg::ParticleSystem::create("burst.plist"), nullptr);
    // If the file were read again, this text would make create return null and log a line; neither
    // may happen.
    particleFile("burst.plist", "no longer a particle file");
    EXPECT_NE(gg::ParticleSystem::create("burst.plist"), nullptr);
    EXPECT_TRUE(logTexts().empty());
}

TEST_F(Particles, SettingsTakeDefaultsAndAreClamped) {
    gg::ParticleConfig c;
    std::string error;
    // The unknown key holds a nested array, so the parser has to skip the whole value and not take
    // the inner integer for a setting.
    ASSERT_TRUE(gg::ParticleConfig::parse(plist(kStar + "<key>startColor</key><string>1 0.5 0 1</string>\n"
                                                        "<key>unknownKey</key><array><integer>1</integer></array>\n"),
                                          c, &error))
        << error;
    EXPECT_EQ(c.texture, "star.png");
    EXPECT_EQ(c.maxParticles, 100);
    EXPECT_FLOAT_EQ(c.emissionRate, 100.0f);  // maxParticles / life
    EXPECT_LT(c.duration, 0);
    // End values that are not given follow their start values, so a particle keeps its size, spin
    // and colour through its life.
    EXPECT_EQ(c.endSize, c.startSize);
    EXPECT_EQ(c.endSpin, c.startSpin);
    EXPECT_EQ(c.endColor, (gg::Color4F{1, 0.5f, 0, 1}));
    EXPECT_TRUE(c.freePositions);
    EXPECT_FALSE(c.blendAdditive);

    // Parses into the same config again, so values left by the first parse must be overwritten.
    ASSERT_TRUE(gg::ParticleConfig::parse(plist(kStar +
                                                "<key>maxParticles</key><integer>-5</integer>\n"
                                                "<key>life</key><integer>0</integer>\n"
                                                "<key>lifeVariance</key><real>-2</real>\n"
                                                "<key>duration</key><real>-7</real>\n"
                                                "<key>startSize</key><real>-3</real>\n"
                                                "<key>endColor</key><string>2 -1 0.25 1</string>\n"
                                                "<key>emissionRate</key><real>-10</real>\n"
                                                "<key>blendAdditive</key><true/>\n"
                                                "<key>positionType</key><string>relative</string>\n"),
                                          c, &error))
        << error;
    // Values out of range are pulled to the nearest bound and the parse still succeeds: -5
    // particles become 1, a life of 0 becomes 0.01, and colour parts 2 and -1 become 1 and 0.
    EXPECT_EQ(c.maxParticles, 1);
    EXPECT_FLOAT_EQ(c.life, 0.01f);
    EXPECT_EQ(c.lifeVariance, 0.0f);
    // A negative duration means endless, and whatever negative number the file gives is stored as
    // -1.
    EXPECT_EQ(c.duration, -1.0f);
    EXPECT_EQ(c.startSize, 0.0f);
    EXPECT_EQ(c.endColor, (gg::Color4F{1, 0, 0.25f, 1}));
    EXPECT_EQ(c.emissionRate, 0.0f);
    EXPECT_TRUE(c.blendAdditive);
    EXPECT_FALSE(c.freePositions);

    // A count written as a real is accepted, and the error pointer may be left out.
    ASSERT_TRUE(gg::ParticleConfig::parse(plist(kStar + "<key>maxParticles</key><real>50000</real>\n"), c));
    EXPECT_EQ(c.maxParticles, 500);
}

// A file that asks for more than a phone can draw (ten thousand particles that never die, each a
// million points across) is kept to the bounds, with one line that says what was clamped.
TEST_F(Particles, AFileBeyondWhatAPhoneDrawsIsClampedWithOneLogLine) {
    particleFile("huge.plist", plist(kStar +
                                     "<key>maxParticles</key><integer>10000</integer>\n"
                                     "<key>life</key><real>1e6</real>\n"
                                     "<key>lifeVariance</key><real>1e6</real>\n"
                                     "<key>duration</key><real>-1</real>\n"
                                     "<key>emissionRate</key><real>1e6</real>\n"
                                     "<key>startSize</key><real>1e6</real>\n"
                                     "<key>startSizeVariance</key><real>1e6</real>\n"
                                     "<key>endSize</key><real>1e6</real>\n"
                                     "<key>endSizeVariance</key><real>1e6</real>\n"));
    gg::Scene* scene = runScene();
    // Two systems from one file: both get the clamped settings, but the clamping is logged once.
    for (int i = 0; i < 2; ++i) {
        gg::ParticleSystem* ps = gg::ParticleSystem::create("huge.plist");
        ASSERT_NE(ps, nullptr);
        scene->addChild(ps);
        const gg::ParticleConfig& c = ps->config();
        EXPECT_EQ(c.maxParticles, 500);
        EXPECT_EQ(c.life, 10.0f);
        EXPECT_EQ(c.lifeVariance, 10.0f);
        EXPECT_EQ(c.emissionRate, 5000.0f);
        EXPECT_EQ(c.startSize, 256.0f);
        EXPECT_EQ(c.endSize, 256.0f);
        EXPECT_EQ(c.startSizeVariance, 128.0f);
        EXPECT_EQ(c.endSizeVariance, 128.0f);
        // -1 is a legal duration, so it stays as it is and does not appear in the log line below.
        EXPECT_EQ(c.duration, -1.0f);
    }
    EXPECT_EQ(logTexts(), std::vector<std::string>{
                              "particle file 'huge.plist': values out of bounds clamped: maxParticles 10000 -> 500, "
                              "life 1e+06 -> 10, lifeVariance 1e+06 -> 10, emissionRate 1e+06 -> 5000, "
                              "startSize 1e+06 -> 256, startSizeVariance 1e+06 -> 128, endSize 1e+06 -> 256, "
                              "endSizeVariance 1e+06 -> 128"});
    // 120 frames are 2 s; at 5000 a second that asks for 10000 particles, far past the cap of 500.
    frames(120);
    for (const auto& child : scene->children())
        EXPECT_LE(static_cast<gg::ParticleSystem*>(child.get())->liveParticles(), 500u);
}

TEST_F(Particles, AFiniteSystemFinishesAndLeavesTheFrameButStaysInTheScene) {
    particleFile("burst.plist", plist(kStar +
                                      "<key>duration</key><real>0.1</real>\n"
                                      "<key>emissionRate</key><real>125</real>\n"
                                      "<key>life</key><real>0.5</real>\n"));
    gg::Scene* scene = runScene();
    gg::ParticleSystem* ps = gg::ParticleSystem::create("burst.plist");
    ASSERT_NE(ps, nullptr);
    // Set before addChild, because the event recorded on entering the stage carries the position
    // of that moment.
    ps->setPosition(100, 200);
    scene->addChild(ps, 5);
    // A system counts as active as soon as it is added, before any frame has run.
    EXPECT_EQ(engine.director().activeParticleSystems(), 1u);
    const auto added = sink.ofKind("particles");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(ggtest::describe(added[0]), "particles file=burst.plist x=100.000000 y=200.000000");

    frames(6);  // the emitter's 0.1 s at 125 a second
    // 125 a second for 0.1 s is 12.5, and only whole particles are emitted: 12.
    EXPECT_EQ(ps->liveParticles(), 12u);
    frames(24);  // no more after the duration; the first ones are 0.48 s old
    EXPECT_EQ(ps->liveParticles(), 12u);
    frames(3);  // the first ones have died, the last ones not yet
    EXPECT_LT(ps->liveParticles(), 12u);
    EXPECT_GT(ps->liveParticles(), 0u);
    // No longer emitting is not the same as finished: the system stays active while particles are
    // alive.
    EXPECT_FALSE(ps->isFinished());
    EXPECT_EQ(engine.director().activeParticleSystems(), 1u);
    // 37 frames in all are about 0.617 s, past the 0.6 s at which a particle born at the end of
    // the 0.1 s emission dies.
    frames(4);
    EXPECT_EQ(ps->liveParticles(), 0u);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(engine.director().activeParticleSystems(), 0u);
    EXPECT_EQ(ps->parent(), scene);

    // Leaving and re-entering the stage does not bring a finished system back.
    ps->retain();
    // The reference taken just before keeps the system alive while it has no parent; without it
    // the removal could free it and the next line would use a dead pointer.
    ps->removeFromParent();
    scene->addChild(ps);
    ps->release();
    EXPECT_EQ(engine.director().activeParticleSystems(), 0u);
    ps->resetSystem();  // but a reset does
    EXPECT_EQ(engine.director().activeParticleSystems(), 1u);
    frames(1);
    // One frame at 125 a second is 2.08 particles, so 2, and the emission runs from its start
    // again.
    EXPECT_EQ(ps->liveParticles(), 2u);
}

TEST_F(Particles, AFinishedSystemThatAskedForItLeavesItsParent) {
    particleFile("burst.plist", plist(kStar +
                                      "<key>duration</key><real>0.1</real>\n"
                                      "<key>life</key><real>0.2</real>\n"));
    gg::Scene* scene = runScene();
    gg::ParticleSystem* stays = gg::ParticleSystem::create("burst.plist");
    gg::ParticleSystem* leaves = gg::ParticleSystem::create("burst.plist");
    ASSERT_TRUE(stays && leaves);
    leaves->setAutoRemoveOnFinish(true);
    scene->addChild(stays);
    scene->addChild(leaves);
    // 6 frames are 0.1 s, less than the life of 0.2 s, so both systems still have live particles.
    frames(6);
    EXPECT_EQ(scene->children().size(), 2u);  // still playing
    // 0.6 s in all, well past 0.1 s of emission plus 0.2 s of life.
    frames(30);
    ASSERT_TRUE(stays->isFinished());
    EXPECT_EQ(stays->parent(), scene);
    // The pointer leaves must not be used from here on, so the test looks at the scene's children
    // instead.
    ASSERT_EQ(scene->children().size(), 1u);  // the other one is gone (and released)
    EXPECT_EQ(scene->children()[0].get(), stays);
}

TEST_F(Particles, AnEndlessSystemKeepsToItsMaximum) {
    particleFile("rain.plist", plist(kStar +
                                     "<key>maxParticles</key><integer>5</integer>\n"
                                     "<key>emissionRate</key><real>1000</real>\n"
                                     "<key>life</key><real>100</real>\n"));
    gg::ParticleSystem* ps = gg::ParticleSystem::create("rain.plist");
    ASSERT_NE(ps, nullptr);
    runScene()->addChild(ps);
    // 1000 a second is over 16 in a frame, so the maximum of 5 is met in the first one. The life
    // of 100 is cut to the upper bound of 10 s, still far longer than these 2 s.
    frames(120);
    EXPECT_EQ(ps->liveParticles(), 5u);
    EXPECT_FALSE(ps->isFinished());
    EXPECT_EQ(engine.director().activeParticleSystems(), 1u);
    // Stopping ends the emission but kills nothing, unlike taking the node off the stage.
    ps->stopSystem();
    frames(1);
    EXPECT_EQ(ps->liveParticles(), 5u);  // the live ones play out
    ps->removeFromParent();               // leaving the stage leaves the frame
    // Asks the director and not ps, which the removal may have freed.
    EXPECT_EQ(engine.director().activeParticleSystems(), 0u);
}

TEST_F(Particles, FreeParticlesStayWhereTheyWereEmittedRelativeOnesFollow) {
    // One particle without speed, so any movement seen on the screen comes from the node and not
    // from the particle. 60 a second gives exactly one in the single frame that is run.
    const std::string still = kStar +
                              "<key>maxParticles</key><integer>1</integer>\n"
                              "<key>emissionRate</key><real>60</real>\n"
                              "<key>life</key><real>10</real>\n"
                              "<key>speed</key><real>0</real>\n"
                              "<key>startSize</key><real>10</real>\n"
                              "<key>startColor</key><string>1 0.5 0 0.5</string>\n";
    particleFile("free.plist", plist(still + "<key>blendAdditive</key><true/>\n"));
    particleFile("relative.plist", plist(still + "<key>positionType</key><string>relative</string>\n"));
    gg::Scene* scene = runScene();
    gg::ParticleSystem* freePs = gg::ParticleSystem::create("free.plist");
    gg::ParticleSystem* relPs = gg::ParticleSystem::create("relative.plist");
    ASSERT_TRUE(freePs && relPs);
    freePs->setPosition(100, 100);
    relPs->setPosition(100, 500);
    relPs->setOpacity(128);
    scene->addChild(freePs);
    scene->addChild(relPs);
    frames(1);

    CapturingDevice device;
    engine.director().render(device);
    // Two systems with one particle each make 2 * 4 vertices: the first four belong to freePs,
    // which was added first, the next four to relPs.
    ASSERT_EQ(device.vertices.size(), 8u);
    EXPECT_EQ(device.centre(0), (gg::Vec2{100, 100}));
    EXPECT_EQ(device.centre(1), (gg::Vec2{100, 500}));
    // Vertices 0 and 2 are opposite corners of the quad, so their x differ by its full width.
    EXPECT_FLOAT_EQ(device.vertices[2].x - device.vertices[0].x, 10.0f);  // the particle's size
    EXPECT_EQ(device.blends, (std::vector<gg::BlendMode>{gg::BlendMode::Additive, gg::BlendMode::Alpha}));
    // Premultiplied colour: alpha 0.5, and for the second also the node's opacity 128/255.
    const gg::Vertex& a = device.vertices[0];
    const gg::Vertex& b = device.vertices[4];
    // Red is 1 * 0.5 * 255 = 127.5, rounded to 128, and green 0.5 * 0.5 * 255 = 63.75, rounded to
    // 64. The additive system is premultiplied in the same way; only its blend mode differs.
    EXPECT_EQ((std::vector<int>{a.r, a.g, a.b, a.a}), (std::vector<int>{128, 64, 0, 128}));
    // The opacity halves it again: red and alpha are 0.5 * 128 = 64, green 32.
    EXPECT_EQ((std::vector<int>{b.r, b.g, b.b, b.a}), (std::vector<int>{64, 32, 0, 64}));

    freePs->setPosition(300, 100);
    relPs->setPosition(300, 500);
    // No tick in between: the particles have not been stepped, so the difference comes from the
    // moved nodes alone. The free one stays at x 100, the relative one goes along to 300.
    engine.director().render(device);
    ASSERT_EQ(device.vertices.size(), 8u);
    EXPECT_EQ(device.centre(0), (gg::Vec2{100, 100}));
    EXPECT_EQ(device.centre(1), (gg::Vec2{300, 500}));
}

// Runs a fresh engine: two systems created in the same order, 30 frames, then every vertex drawn.
std::vector<gg::Vertex> playTwoSprays(uint64_t platformSeed) {
    // Declared before the engine so that the folder is removed after the engine that reads from it
    // is gone.
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("star.png"), 4, 4);
    ggtest::writeFile(dir.file("spray.plist"), plist(kStar +
                                                     "<key>life</key><real>2</real>\n"
                                                     "<key>lifeVariance</key><real>0.5</real>\n"
                                                     "<key>speed</key><real>100</real>\n"
                                                     "<key>speedVariance</key><real>50</real>\n"
                                                     "<key>angleVariance</key><real>180</real>\n"
                                                     "<key>gravityY</key><real>-100</real>\n"
                                                     "<key>positionVarianceX</key><real>20</real>\n"
                                                     "<key>startSizeVariance</key><real>8</real>\n"
                                                     "<key>endSpin</key><real>90</real>\n"
                                                     "<key>endSpinVariance</key><real>45</real>\n"
                                                     "<key>startColorVariance</key><string>0.5 0.5 0.5 0</string>\n"));
    gg::EngineConfig config;
    config.assetDir = dir.path();
    config.seed = platformSeed;
    // A new engine for each call, so nothing such as parsed files or random state carries over
    // from the run before. The caller is a plain TEST, without a fixture engine alive beside this
    // one.
    gg::Engine engine(std::move(config));
    gg::Scene* scene = gg::Scene::create();
    engine.director().runWithScene(scene);
    for (float x : {200.0f, 600.0f}) {
        gg::ParticleSystem* ps = gg::ParticleSystem::create("spray.plist");
        // An empty result makes the caller's size check fail, so a file that does not load cannot
        // pass as two equal runs.
        if (!ps) return {};
        ps->setPosition(x, 300);
        scene->addChild(ps);
    }
    for (int i = 0; i < 30; ++i) engine.director().tick(1.0 / 60.0);
    // Declared after the engine and so destroyed before it, while the engine can still release the
    // device's textures.
    CapturingDevice device;
    engine.director().render(device);
    return device.vertices;  // the engine goes with its scene and live systems
}

// Exact comparison without a tolerance: the same steps on the same numbers must give the same
// floats. The size test comes first because std::equal reads as many elements of b as a has.
bool sameVertices(const std::vector<gg::Vertex>& a, const std::vector<gg::Vertex>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const gg::Vertex& p, const gg::Vertex& q) {
               return p.x == q.x && p.y == q.y && p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
           });
}

TEST(ParticleDeterminism, TheSameCreationOrderGivesTheSameParticles) {
    const auto first = playTwoSprays(1);
    // With no rate given it is maxParticles / life = 100 / 2 = 50 a second, so about 25 particles
    // per system after 0.5 s. The shortest life is 2 - 0.5 = 1.5 s. An ASSERT, since two empty
    // results would compare equal.
    ASSERT_GE(first.size(), 2u * 20u * 4u);  // none has died yet: both systems hold as many
    EXPECT_TRUE(sameVertices(first, playTwoSprays(1)));
    EXPECT_TRUE(sameVertices(first, playTwoSprays(99)));  // the platform seed plays no part
    // The two systems of one run draw different numbers: the second is not a shifted copy.
    const size_t half = first.size() / 2;
    bool differs = false;
    // The emitters stand 400 apart (200 and 600). Had both systems drawn the same numbers, each
    // vertex of the second would lie 400 to the right of its partner in the first half; one that
    // does not is enough.
    for (size_t i = 0; i < half; ++i) differs |= std::fabs((first[i].x + 400) - first[half + i].x) > 1e-3f;
    EXPECT_TRUE(differs);
}

}  // namespace
