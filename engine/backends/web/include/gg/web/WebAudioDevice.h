#pragma once
// Sound in the browser through Web Audio (Module.ggPage.audio, web/page/page-audio.js). The
// page holds the sound files of the asset pack itself, handed over as they arrive, and decodes
// them (decodeAudioData); the game names the sound to play. The page plays it once it is
// decoded and the player has touched the page (browsers start sound only then).

#include "gg/Audio.h"

namespace gg::web {

/// Plays effects and music through the page's Web Audio graph, by asset name.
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
};

}  // namespace gg::web
