// The engine context and the application base.

#include <gtest/gtest.h>

#include "gg/Application.h"
#include "gg/Engine.h"
#include "gg/Layer.h"
#include "gg/ParticleSystem.h"
#include "service_test_support.h"

namespace {

// Exercises how an engine or an application registers itself as the current one on construction
// and gives that up on destruction, and how an engine passes its configuration on to its services.
// The tests build their engines from configFor, adding settings before construction where needed.
// Because the current engine and application are process-wide state, each test has to leave both
// unset for the next one; scopes and explicit resets see to that.
gg::EngineConfig configFor(const std::string& assetDir, gg::TraceSink* sink = nullptr) {
    gg::EngineConfig c;
    c.assetDir = assetDir;
    c.traceSink = sink;
    c.seed = 3;
    return c;
}

TEST(Engine, TheLastConstructedIsCurrentUntilItGoes) {
    EXPECT_FALSE(gg::Engine::exists());
    {
        gg::Engine outer(configFor("/a"));
        EXPECT_EQ(&gg::Engine::get(), &outer);
        {
            gg::Engine inner(configFor("/b"));
            EXPECT_EQ(&gg::Engine::get(), &inner);
        }
        EXPECT_EQ(&gg::Engine::get(), &outer);
        EXPECT_EQ(outer.assets().location("x.png"), "/a/x.png");
    }
    EXPECT_FALSE(gg::Engine::exists());

    // Engines that end out of order leave no dangling current engine.
    auto first = std::make_unique<gg::Engine>(configFor("/1"));
    auto second = std::make_unique<gg::Engine>(configFor("/2"));
    // The older engine goes first here, so its end must not disturb the newer current one, and the
    // newer one's end must not bring the older one back.
    first.reset();
    EXPECT_EQ(&gg::Engine::get(), second.get());
    second.reset();
    EXPECT_FALSE(gg::Engine::exists());
}

TEST(EngineDeathTest, GetWithoutAnEngineStopsWithAMessage) {
    EXPECT_DEATH((void)gg::Engine::get(), "no engine exists");
}

TEST(Engine, HandsItsConfigurationToItsServices) {
    ggtest::TempDir dir;
    ggtest::writeFile(dir.file("store.txt"), gg::KeyValueStore::serialize({{"temp2", 5}}));
    ggtest::RecordingSink sink;
    gg::EngineConfig config = configFor(dir.path(), &sink);
    config.storePath = dir.file("store.txt");
    config.languageCode = "de";
    config.frameSize = {1080, 1920};
    config.assetEvents = true;
    // The sink and the folder are declared before the engine, so they are destroyed after it; the
    // engine keeps the raw sink pointer.
    gg::Engine engine(std::move(config));
    EXPECT_EQ(engine.store().getInteger("temp2"), 5);  // loaded at once
    EXPECT_EQ(engine.languageCode(), "de");
    EXPECT_EQ(engine.frameSize(), (gg::Size{1080, 1920}));
    EXPECT_TRUE(engine.trace().assetEvents());
    EXPECT_EQ(engine.trace().sink(), &sink);
    engine.log().print(gg::LogPriority::Debug, "main", "hello");
    EXPECT_EQ(sink.ofKind("log").size(), 1u);
    gg::JavaMethodInfo info;
    EXPECT_FALSE(engine.java().getStaticMethodInfo(info, "a/B", "m", "()V"));  // no host
    EXPECT_NE(engine.nextParticleSeed(), engine.nextParticleSeed());

    // The platform seed fixes the random source.
    gg::Random same(3);
    // Equality on the first draw also shows that start-up, the log call and the particle seeds
    // above took nothing from this generator. The 3 must match the seed set in configFor.
    EXPECT_EQ(engine.random().next32(), same.next32());
}

TEST(Engine, EndsCleanlyWithLiveParticleSystemsOnTheRunningScene) {
    ggtest::TempDir dir;
    ggtest::writeSolidPng(dir.file("star.png"), 2, 2);
    ggtest::writeFile(dir.file("p.plist"),
                      "<plist><dict><key>texture</key><string>star.png</string></dict></plist>");
    auto engine = std::make_unique<gg::Engine>(configFor(dir.path()));
    gg::Scene* scene = gg::Scene::create();
    engine->director().runWithScene(scene);
    for (int i = 0; i < 3; ++i) scene->addChild(gg::ParticleSystem::create("p.plist"));
    (void)gg::ParticleSystem::create("p.plist");  // created, never added: only the pool holds it
    engine->director().tick(1.0 / 60.0);
    (void)gg::ParticleSystem::create("p.plist");
    // Only the three children count: neither the system made before the tick nor the one made
    // after it was ever added to the scene.
    ASSERT_EQ(engine->director().activeParticleSystems(), 3u);
    engine.reset();  // under the sanitizers: nothing touches freed memory
    EXPECT_FALSE(gg::Engine::exists());
}

class TestApp : public gg::Application {
public:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override {}
    void willEnterForeground() override {}
};

TEST(Application, RegistersItselfAndAnswersFromTheEngine) {
    EXPECT_EQ(gg::Application::instance(), nullptr);
    gg::Engine engine(configFor("."));
    {
        TestApp app;
        EXPECT_EQ(gg::Application::instance(), &app);
        EXPECT_EQ(app.currentLanguageCode(), "en");
        EXPECT_EQ(app.currentLanguage(), "English");
        app.setAnimationInterval(1.0f / 60.0f);
        // The interval is passed as a float, so the expected value is the same float widened to
        // double; 1.0 / 60.0 in double differs in its low bits.
        EXPECT_EQ(engine.director().animationInterval(), double(1.0f / 60.0f));
        EXPECT_FALSE(app.openURL("https://example.org"));
        EXPECT_EQ(app.targetPlatform(), gg::Platform::Linux);
    }
    EXPECT_EQ(gg::Application::instance(), nullptr);
}

TEST(Application, NamesTheDeviceLanguageInEnglish) {
    const struct {
        const char* code;
        const char* name;
    } cases[] = {{"ar", "Arabic"}, {"zh", "Chinese"}, {"fr", "French"}, {"de", "German"}, {"ja", "Japanese"},
                 {"ko", "Korean"}, {"ru", "Russian"}, {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"},
                 {"xx", "English"}, {"", "English"}};
    for (const auto& c : cases) {
        gg::EngineConfig config = configFor(".");
        config.languageCode = c.code;
        // The language is fixed by the configuration, so every case needs its own engine. At the
        // end of each pass the app is destroyed before the engine, which frees the single
        // application slot for the next case.
        gg::Engine engine(std::move(config));
        TestApp app;
        // The code comes back unchanged even when the name falls back: "xx" stays "xx" but is
        // named "English".
        EXPECT_EQ(app.currentLanguageCode(), c.code);
        EXPECT_EQ(app.currentLanguage(), c.name) << c.code;
    }
}

TEST(ApplicationDeathTest, ASecondApplicationStopsWithAMessage) {
    // Both objects must be alive in the same block, since the first one's end would free the slot.
    // The block runs in a child process, so this process registers no application.
    EXPECT_DEATH(
        {
            TestApp first;
            TestApp second;
        },
        "second application");
}

}  // namespace
