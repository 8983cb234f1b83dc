#include "gg/desktop/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "DesktopLog.h"
#include "QuietStderr.h"

namespace gg::desktop {
namespace {

constexpr int kChannels = 32;

/// Why a sound file cannot be played: missing, not readable, or (when it was read) what the
/// mixer said.
std::string whyUnplayable(bool read, const ReadError& error) {
    if (read) return Mix_GetError();
    return error.missing ? "no such file" : error.reason;
}

/// The music type a file name suggests, as Mix_LoadMUS guesses it from the name before it looks
/// at the contents (MPEG-2 MP3 frames are not recognised from the contents alone).
Mix_MusicType musicTypeOf(const std::string& path) {
    static const struct {
        const char* extension;
        Mix_MusicType type;
    } kTypes[] = {
        {"wav", MUS_WAV}, {"mp3", MUS_MP3}, {"mpg", MUS_MP3}, {"mpeg", MUS_MP3}, {"mad", MUS_MP3},
        {"ogg", MUS_OGG}, {"opus", MUS_OPUS}, {"flac", MUS_FLAC}, {"mid", MUS_MID}, {"midi", MUS_MID},
    };
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return MUS_NONE;
    const std::string extension = path.substr(dot + 1);
    for (const auto& t : kTypes)
        if (strcasecmp(extension.c_str(), t.extension) == 0) return t.type;
    return MUS_NONE;
}

/// A read-only stream over bytes that outlive it; null (and SDL's error set) when there is none.
SDL_RWops* streamOver(const std::string& bytes) { return SDL_RWFromConstMem(bytes.data(), int(bytes.size())); }

int mixerVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<AudioDevice> MixerAudioDevice::open(std::vector<std::string>& warnings) {
    // Where no sound device exists, the sound library (ALSA) writes lines of its own while SDL
    // probes it; the one warning below says what matters.
    bool opened = false;
    std::string failure;
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            failure = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            opened = true;
        }
    }
    if (!opened) {
        warnings.push_back("no audio device, playing silently: " + failure);
        return std::make_unique<SilentAudioDevice>();
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        warnings.push_back(std::string("no MP3 decoder in SDL_mixer: ") + Mix_GetError());
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    device->channelGain_.assign(size_t(Mix_AllocateChannels(kChannels)), 1.0f);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);  // before its bytes go
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // the window may still use SDL
}

Mix_Chunk* MixerAudioDevice::chunk(const SoundFile& sound) {
    const std::string& path = sound.path();
    if (const auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (broken_.count(path)) return nullptr;
    ReadError error;
    const std::optional<std::string> bytes = sound.read(&error);
    // The chunk is decoded whole; the bytes may go once it is loaded.
    SDL_RWops* stream = bytes ? streamOver(*bytes) : nullptr;
    Mix_Chunk* c = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (c == nullptr) {
        broken_.insert(path);
        desktopLog(LogPriority::Warn, "cannot play sound '" + path + "': " + whyUnplayable(bytes.has_value(), error));
        return nullptr;
    }
    chunks_.emplace(path, c);
    return c;
}

void MixerAudioDevice::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGain_[size_t(channel)]));
}

void MixerAudioDevice::playEffect(const SoundFile& sound, bool loop, float /*pitch*/, float pan, float gain) {
    // The game does not run in the background; an effect asked for then is not heard.
    if (background_) return;
    Mix_Chunk* c = chunk(sound);
    if (c == nullptr) return;
    // Volume and panning are set before the channel starts so no sample plays at the old ones.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || size_t(channel) >= channelGain_.size()) return;  // every channel busy: drop it
    channelGain_[size_t(channel)] = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = Uint8(std::lround(255 * (p > 0 ? 1 - p : 1.0f)));
    const auto right = Uint8(std::lround(255 * (p < 0 ? 1 + p : 1.0f)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes the panning a previous effect left
    Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

void MixerAudioDevice::stopAllEffects() { Mix_HaltChannel(-1); }

void MixerAudioDevice::playMusic(const SoundFile& sound, bool loop) {
    const std::string& path = sound.path();
    if (path != musicPath_ || music_ == nullptr) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicBytes_.clear();
        musicPath_ = path;
        if (broken_.count(path)) return;
        ReadError error;
        std::optional<std::string> bytes = sound.read(&error);
        // Music is decoded while it plays: its bytes stay with the device until it is freed.
        if (bytes) musicBytes_ = std::move(*bytes);
        SDL_RWops* stream = bytes ? streamOver(musicBytes_) : nullptr;
        music_ = stream ? Mix_LoadMUSType_RW(stream, musicTypeOf(path), 1) : nullptr;
        if (music_ == nullptr) {
            musicBytes_.clear();
            broken_.insert(path);
            desktopLog(LogPriority::Warn, "cannot play music '" + path + "': " + whyUnplayable(bytes.has_value(), error));
            return;
        }
    }
    musicLoops_ = loop ? -1 : 1;
    // In the background the music starts when the app comes back, not a moment before.
    musicPending_ = background_;
    if (!background_) Mix_PlayMusic(music_, musicLoops_);
}

void MixerAudioDevice::resumeMusic() {
    if (!background_) Mix_ResumeMusic();
}

void MixerAudioDevice::setMusicVolume(float v) { Mix_VolumeMusic(mixerVolume(v)); }

void MixerAudioDevice::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    for (size_t ch = 0; ch < channelGain_.size(); ++ch) applyChannelVolume(int(ch));
}

void MixerAudioDevice::onBackground() {
    background_ = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudioDevice::onForeground() {
    background_ = false;
    Mix_Resume(-1);
    if (musicPending_ && music_ != nullptr) {
        Mix_PlayMusic(music_, musicLoops_);
    } else {
        Mix_ResumeMusic();
    }
    musicPending_ = false;
}

}  // namespace gg::desktop
