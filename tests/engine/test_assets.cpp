// The asset source: the folder reader reads regular files within its size limit and refuses
// anything else at once; whatever source the engine is given serves the texture cache, the
// particle loader and the audio front, and a source that fails yields no node, logged once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "gg/AssetSource.h"
#include "gg/Engine.h"
#include "gg/Layer.h"
#include "gg/ParticleSystem.h"
#include "gg/Sprite.h"
#include "service_test_support.h"

namespace {

TEST(FolderAssetSource, ReadsRegularFilesWithinTheLimitAndRefusesTheRestAtOnce) {
    ggtest::TempDir dir;
    ggtest::writeFile(dir.file("limit.bin"), std::string(16, 'a'));
    ggtest::writeFile(dir.file("over.bin"), std::string(17, 'a'));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);  // no writer: a blocking open would wait for ever
    std::filesystem::create_directory(dir.file("folder"));
    const struct {
        const char* file;
        bool read, missing, exists;
        const char* reason;  // the start of why it was not read
    } cases[] = {
        {"limit.bin", true, false, true, ""},
        {"over.bin", false, false, true, "too large: 17 bytes (at most 16)"},
        {"fifo", false, false, false, "not a regular file"},
        {"folder", false, false, false, "not a regular file"},
        {"absent.bin", false, true, false, "No such file"},
        {"absent/x.bin", false, true, false, "No such file"},
    };
    gg::FolderAssetSource source(dir.path(), 16);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        gg::ReadError error;
        const auto bytes = source.read(c.file, &error);
        EXPECT_EQ(bytes.has_value(), c.read);
        if (bytes) {
            EXPECT_EQ(*bytes, std::string(16, 'a'));
        } else {
            EXPECT_EQ(error.missing, c.missing);
            EXPECT_EQ(error.reason.rfind(c.reason, 0), 0u) << error.reason;
        }
        EXPECT_EQ(source.exists(c.file), c.exists);
    }
    EXPECT_EQ(source.location("limit.bin"), dir.file("limit.bin"));
    // The store reads through the same bounded read: a FIFO in its place does not hang either.
    EXPECT_FALSE(gg::PosixFileOps().read(dir.file("fifo"), gg::kMaxStoreBytes));

    // The default limit: 64 MiB. A sparse file just over it is refused unread.
    ASSERT_EQ(::truncate(dir.file("over.bin").c_str(), off_t(gg::kMaxAssetBytes) + 1), 0);
    gg::ReadError error;
    EXPECT_FALSE(gg::FolderAssetSource(dir.path()).read("over.bin", &error));
    EXPECT_EQ(error.reason.rfind("too large", 0), 0u) << error.reason;
}

// A source whose every file is there but whose every read fails, as a dying storage would.
class FailingSource : public gg::AssetSource {
public:
    std::optional<std::string> read(const std::string& file, gg::ReadError* error) override {
        reads.push_back(file);
        if (error) *error = gg::ReadError{false, "storage lost"};
        return std::nullopt;
    }
    bool exists(const std::string&) override { return true; }
    std::string location(const std::string& file) const override { return "lost:" + file; }
    std::vector<std::string> reads;
};

// Keeps the bytes of every sound the front hands it, read as a device reads them.
class ReadingDevice : public gg::SilentAudioDevice {
public:
    void playEffect(const gg::SoundFile& sound, bool, float, float, float) override { keep(sound); }
    void playMusic(const gg::SoundFile& sound, bool) override { keep(sound); }
    void keep(const gg::SoundFile& sound) {
        gg::ReadError error;
        const auto bytes = sound.read(&error);
        played.push_back(sound.path() + " " + (bytes ? *bytes : "unread: " + error.reason));
    }
    std::vector<std::string> played;
};

// An engine over the given source, with asset events on and a scene running.
class SourceTest : public ::testing::Test {
protected:
    void start(std::unique_ptr<gg::AssetSource> source) {
        auto device = std::make_unique<ReadingDevice>();
        audio = device.get();
        gg::EngineConfig config;
        config.assetDir = dir.file("no-such-folder");  // the source alone serves the assets
        config.assets = std::move(source);
        config.audio = std::move(device);
        config.traceSink = &sink;
        config.assetEvents = true;
        config.seed = 1;
        engine = std::make_unique<gg::Engine>(std::move(config));
        scene = gg::Scene::create();
        engine->director().replaceScene(scene);
    }
    // Builds what a screen builds from the three kinds of asset, twice, and runs a few frames.
    void buildAndRun() {
        for (int round = 0; round < 2; ++round) {
            if (gg::Sprite* sprite = gg::Sprite::create("star.png")) scene->addChild(sprite);
            if (gg::ParticleSystem* burst = gg::ParticleSystem::create("burst.plist")) scene->addChild(burst);
            engine->audio().playEffect("ding.wav");
            engine->audio().playBackgroundMusic("tune.mp3", true);
        }
        for (int i = 0; i < 3; ++i) engine->director().tick(1.0 / 60.0);
    }
    std::vector<std::string> described(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& e : sink.ofKind(kind)) out.push_back(kind == "log" ? ggtest::text(e, "text") : ggtest::describe(e));
        return out;
    }

    ggtest::TempDir dir;
    ggtest::RecordingSink sink;
    ReadingDevice* audio = nullptr;
    std::unique_ptr<gg::Engine> engine;
    gg::Scene* scene = nullptr;
};

TEST_F(SourceTest, AMemorySourceServesPicturesParticleFilesAndSounds) {
    ggtest::writeSolidPng(dir.file("star.png"), 8, 4);
    auto memory = std::make_unique<gg::MemoryAssetSource>();
    memory->add("star.png", ggtest::readFile(dir.file("star.png")));
    memory->add("burst.plist",
                "<plist version=\"1.0\"><dict><key>texture</key><string>star.png</string></dict></plist>");
    memory->add("ding.wav", "RIFF ding");
    memory->add("tune.mp3", "ID3 tune");
    start(std::move(memory));
    buildAndRun();

    ASSERT_EQ(scene->children().size(), 4u);
    EXPECT_EQ(engine->textures().addImage("star.png")->size(), (gg::Size{8, 4}));
    EXPECT_EQ(audio->played, (std::vector<std::string>{"ding.wav RIFF ding", "tune.mp3 ID3 tune", "ding.wav RIFF ding",
                                                       "tune.mp3 ID3 tune"}));
    EXPECT_EQ(described("asset"), (std::vector<std::string>{
                                      "asset kind=picture file=star.png found=true",
                                      "asset kind=particles file=burst.plist found=true",
                                      "asset kind=sound file=ding.wav found=true",
                                      "asset kind=sound file=tune.mp3 found=true",
                                  }));
    EXPECT_TRUE(described("log").empty());
}

TEST_F(SourceTest, AFailingSourceYieldsNoNodeLoggedOnceAndTheSceneRunsOn) {
    auto failing = std::make_unique<FailingSource>();
    FailingSource* source = failing.get();
    start(std::move(failing));
    buildAndRun();

    EXPECT_TRUE(scene->children().empty());
    // The picture and the particle file are asked for once (their caches remember the failure).
    EXPECT_EQ(source->reads, (std::vector<std::string>{"star.png", "burst.plist", "ding.wav", "tune.mp3", "ding.wav", "tune.mp3"}));
    EXPECT_EQ(described("log"), (std::vector<std::string>{
                                    "cannot load picture 'star.png': storage lost",
                                    "cannot load particle file 'burst.plist': storage lost",
                                }));
    EXPECT_EQ(audio->played.front(), "lost:ding.wav unread: storage lost");
    EXPECT_EQ(described("asset"), (std::vector<std::string>{
                                      "asset kind=picture file=star.png found=false",
                                      "asset kind=particles file=burst.plist found=false",
                                      "asset kind=sound file=ding.wav found=true",
                                      "asset kind=sound file=tune.mp3 found=true",
                                  }));
    EXPECT_EQ(sink.ofKind("sfx").size(), 2u);  // the calls are still reported
}

}  // namespace
