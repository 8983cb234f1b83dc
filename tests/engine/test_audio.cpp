// The sound front: every call is reported to the trace and reaches the device as a sound file
// of the asset source, named by its full path and read as bytes when the device asks.

#include <gtest/gtest.h>

#include "gg/AssetSource.h"
#include "gg/Audio.h"
#include "service_test_support.h"

namespace {

// Writes each device call as one line.
class LineDevice : public gg::AudioDevice {
public:
    void playEffect(const gg::SoundFile& s, bool loop, float pitch, float pan, float gain) override {
        // std::to_string writes six decimals, so a pitch of 1.0f is logged as "1.000000"; the
        // expected strings must use that form.
        lines.push_back("effect " + s.path() + (loop ? " loop " : " once ") + std::to_string(pitch) + " " +
                        std::to_string(pan) + " " + std::to_string(gain));
    }
    void stopAllEffects() override { lines.push_back("stop"); }
    void playMusic(const gg::SoundFile& s, bool loop) override { lines.push_back("music " + s.path() + (loop ? " loop" : " once")); }
    void resumeMusic() override { lines.push_back("resume"); }
    void setMusicVolume(float v) override { lines.push_back("music volume " + std::to_string(v)); }
    void setEffectsVolume(float v) override { lines.push_back("effects volume " + std::to_string(v)); }
    // One list shared by all the overrides, so the order of calls is kept across music, effects
    // and volumes.
    std::vector<std::string> lines;
};

TEST(Audio, ReportsEveryCallAndForwardsFullPaths) {
    ggtest::RecordingSink sink;
    gg::Trace trace;
    trace.setSink(&sink);
    auto device = std::make_unique<LineDevice>();
    // Taken before the move below, which leaves device empty. The pointer is good only while
    // audio, the new owner, is alive.
    LineDevice* lines = device.get();
    gg::FolderAssetSource folder("/assets");
    gg::Audio audio(std::move(device), folder, trace);

    audio.playBackgroundMusic("gala_mainsound.mp3", true);
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(1.0f);
    // Only the name is given: the device line expected below shows the defaults as no loop, pitch
    // 1, pan 0 and gain 1.
    audio.playEffect("click.mp3");
    audio.playEffect("steam.mp3", true, 1.0f, 0.0f, 1.0f);
    audio.stopAllEffects();
    audio.resumeBackgroundMusic();

    EXPECT_EQ(audio.backgroundMusicVolume(), 0.5f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    std::vector<std::string> events;
    // Each event is flattened to text, so one vector comparison checks content, order and count
    // together.
    for (const auto& e : sink.events) events.push_back(ggtest::describe(e));
    // The trace names files as the caller gave them, without the folder, and its sfx lines leave
    // out pitch, pan and gain; those can be checked only through the device lines.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "music file=gala_mainsound.mp3 loop=true",
                          "volume which=music v=0.500000",
                          "volume which=sfx v=1.000000",
                          "sfx file=click.mp3 loop=false",
                          "sfx file=steam.mp3 loop=true",
                          "sfx_stop_all",
                          "music_resume",
                      }));
    EXPECT_EQ(lines->lines, (std::vector<std::string>{
                                "music /assets/gala_mainsound.mp3 loop",
                                "music volume 0.500000",
                                "effects volume 1.000000",
                                "effect /assets/click.mp3 once 1.000000 0.000000 1.000000",
                                "effect /assets/steam.mp3 loop 1.000000 0.000000 1.000000",
                                "stop",
                                "resume",
                            }));
}

TEST(Audio, AssetEventsReportEachSoundFileOnceWithWhetherItExists) {
    ggtest::TempDir dir;
    // The only file written to the folder; gone.mp3 is deliberately absent so that its lookup
    // fails.
    ggtest::writeFile(dir.file("here.mp3"), "ID3");
    ggtest::RecordingSink sink;
    gg::Trace trace;
    trace.setSink(&sink);
    gg::FolderAssetSource folder(dir.path());
    gg::Audio quiet(nullptr, folder, trace);  // no device: silent
    quiet.playEffect("here.mp3");
    EXPECT_TRUE(sink.ofKind("asset").empty());  // off by default

    trace.setAssetEvents(true);
    // A second object, so nothing the first may have kept about here.mp3 can affect the counts
    // below.
    gg::Audio audio(nullptr, folder, trace);
    audio.playEffect("here.mp3");
    audio.playEffect("here.mp3");
    audio.playEffect("gone.mp3");
    // The same missing name, now asked for as music: it must not add a second asset event.
    audio.playBackgroundMusic("gone.mp3", true);
    const auto assets = sink.ofKind("asset");
    // Four requests name two distinct files, hence two events. ASSERT ends the test here on a
    // mismatch, before the indexing below could run past the end.
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(ggtest::describe(assets[0]), "asset kind=sound file=here.mp3 found=true");
    EXPECT_EQ(ggtest::describe(assets[1]), "asset kind=sound file=gone.mp3 found=false");
    // One call through quiet plus three through audio; the music call is reported under its own
    // kind and is not counted.
    EXPECT_EQ(sink.ofKind("sfx").size(), 4u);  // the calls themselves are all reported
}

}  // namespace
