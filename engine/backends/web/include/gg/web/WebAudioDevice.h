#pragma once
// Sound in the browser through Web Audio (Module.ggPage.audio, web/page/audio.js). Each sound
// file's bytes go to the page once; the page decodes them (decodeAudioData) and plays them as
// soon as they are decoded and the player has touched the page (browsers start sound only then).

#include <set>
#include <string>

#include "gg/Audio.h"

namespace gg::web {

/// Plays effects and music through the page's Web Audio graph.
class WebAudioDevice final : public AudioDevice {
public:
    void playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void playMusic(const SoundFile& sound, bool loop) override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void setEffectsVolume(float v) override;
    /// Suspends the page's audio context while the page is hidden.
    void onBackground() override;
    void onForeground() override;

private:
    /// Hands the file's bytes to the page the first time; false when it cannot be read.
    bool send(const SoundFile& sound);

    std::set<std::string> sent_;    ///< sound paths the page holds
    std::set<std::string> broken_;  ///< sound paths that could not be read (skipped from then on)
};

}  // namespace gg::web
