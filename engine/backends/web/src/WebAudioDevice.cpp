/*
 * Forwards sound calls to the audio object the page script keeps at Module.ggPage.audio. Effects
 * and music have bridges of their own, since they pass a file name and flags; the other calls
 * share one bridge that finds the page's method by name. Without that object a call does nothing
 * and reports nothing.
 */
#include "gg/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, gg_js_audio_effect, (const char* key, int loop, float pitch, float pan, float gain), {
    const a = Module.ggPage && Module.ggPage.audio;
    if (a) a.playEffect(UTF8ToString(key), loop != 0, pitch, pan, gain);
});
EM_JS(void, gg_js_audio_music, (const char* key, int loop), {
    const a = Module.ggPage && Module.ggPage.audio;
    if (a) a.playMusic(UTF8ToString(key), loop != 0);
});
// The name must match a method of the page's object exactly; an unknown one is ignored. Calls
// without an argument pass 0.
EM_JS(void, gg_js_audio_call, (const char* name, float value), {
    const a = Module.ggPage && Module.ggPage.audio;
    const f = a && a[UTF8ToString(name)];
    if (f) f.call(a, value);
});
// clang-format on

namespace gg::web {

void WebAudioDevice::playEffect(const SoundFile& sound, bool loop, float pitch, float pan, float gain) {
    gg_js_audio_effect(sound.file().c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudioDevice::stopAllEffects() { gg_js_audio_call("stopAllEffects", 0); }

void WebAudioDevice::playMusic(const SoundFile& sound, bool loop) {
    gg_js_audio_music(sound.file().c_str(), loop ? 1 : 0);
}

void WebAudioDevice::resumeMusic() { gg_js_audio_call("resumeMusic", 0); }
void WebAudioDevice::setMusicVolume(float v) { gg_js_audio_call("setMusicVolume", v); }
void WebAudioDevice::setEffectsVolume(float v) { gg_js_audio_call("setEffectsVolume", v); }
void WebAudioDevice::onBackground() { gg_js_audio_call("background", 0); }
void WebAudioDevice::onForeground() { gg_js_audio_call("foreground", 0); }

}  // namespace gg::web
