#include "gg/desktop/MixerAudioDevice.h"

#include <SDL.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "DesktopLog.h"
#include "MixerLibrary.h"
#include "QuietStderr.h"

namespace gg::desktop {
namespace {

constexpr int kChannels = 32;
// The output the mixer asks for: CD rate, 16-bit stereo, 1024-frame buffers.
constexpr int kRate = 44100;
constexpr Uint16 kFormat = AUDIO_S16SYS;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 1024;

/// Whether SDL's default output device opens in the mixer's format; the device is closed again
/// at once (SDL converts to it, so no format is refused). SDL's error says why when it does not.
bool deviceOpens() {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = kFormat;
    want.channels = Uint8(kOutputChannels);
    want.samples = Uint16(kChunkSamples);
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (probe == 0) return false;
    SDL_CloseAudioDevice(probe);
    return true;
}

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
    const MixerLibrary* mix = nullptr;
    std::string failure;
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            // The mixer and the libraries of its decoders are loaded only once a device is known
            // to open: a run without one never maps them.
            if (!deviceOpens()) {
                failure = SDL_GetError();
            } else if ((mix = MixerLibrary::shared(&failure)) != nullptr &&
                       mix->OpenAudio(kRate, kFormat, kOutputChannels, kChunkSamples) != 0) {
                failure = Mix_GetError();
                mix = nullptr;
            }
            if (mix == nullptr) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (mix == nullptr) {
        warnings.push_back("no audio device, playing silently: " + failure);
        return std::make_unique<SilentAudioDevice>();
    }
    if ((mix->Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        warnings.push_back(std::string("no MP3 decoder in SDL_mixer: ") + Mix_GetError());
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice(*mix));
    device->channelGain_.assign(size_t(mix->AllocateChannels(kChannels)), 1.0f);
    mix->Volume(-1, MIX_MAX_VOLUME);
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    if (music_) mix_.FreeMusic(music_);  // before its bytes go
    for (auto& [path, c] : chunks_) mix_.FreeChunk(c);
    mix_.CloseAudio();
    mix_.Quit();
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
    Mix_Chunk* c = stream ? mix_.LoadWAV_RW(stream, 1) : nullptr;
    if (c == nullptr) {
        broken_.insert(path);
        desktopLog(LogPriority::Warn, "cannot play sound '" + path + "': " + whyUnplayable(bytes.has_value(), error));
        return nullptr;
    }
    chunks_.emplace(path, c);
    return c;
}

void MixerAudioDevice::applyChannelVolume(int channel) {
    mix_.Volume(channel, mixerVolume(effectsVolume_ * channelGain_[size_t(channel)]));
}

void MixerAudioDevice::playEffect(const SoundFile& sound, bool loop, float /*pitch*/, float pan, float gain) {
    // The game does not run in the background; an effect asked for then is not heard.
    if (background_) return;
    Mix_Chunk* c = chunk(sound);
    if (c == nullptr) return;
    // Volume and panning are set before the channel starts so no sample plays at the old ones.
    const int channel = mix_.GroupAvailable(-1);
    if (channel < 0 || size_t(channel) >= channelGain_.size()) return;  // every channel busy: drop it
    channelGain_[size_t(channel)] = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = Uint8(std::lround(255 * (p > 0 ? 1 - p : 1.0f)));
    const auto right = Uint8(std::lround(255 * (p < 0 ? 1 + p : 1.0f)));
    mix_.SetPanning(channel, left, right);  // 255/255 removes the panning a previous effect left
    mix_.PlayChannel(channel, c, loop ? -1 : 0);
}

void MixerAudioDevice::stopAllEffects() { mix_.HaltChannel(-1); }

void MixerAudioDevice::playMusic(const SoundFile& sound, bool loop) {
    const std::string& path = sound.path();
    if (path != musicPath_ || music_ == nullptr) {
        mix_.HaltMusic();
        if (music_) mix_.FreeMusic(music_);
        music_ = nullptr;
        musicBytes_.clear();
        musicPath_ = path;
        if (broken_.count(path)) return;
        ReadError error;
        std::optional<std::string> bytes = sound.read(&error);
        // Music is decoded while it plays: its bytes stay with the device until it is freed.
        if (bytes) musicBytes_ = std::move(*bytes);
        SDL_RWops* stream = bytes ? streamOver(musicBytes_) : nullptr;
        music_ = stream ? mix_.LoadMUSType_RW(stream, musicTypeOf(path), 1) : nullptr;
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
    if (!background_) mix_.PlayMusic(music_, musicLoops_);
}

void MixerAudioDevice::resumeMusic() {
    if (!background_) mix_.ResumeMusic();
}

void MixerAudioDevice::setMusicVolume(float v) { mix_.VolumeMusic(mixerVolume(v)); }

void MixerAudioDevice::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    for (size_t ch = 0; ch < channelGain_.size(); ++ch) applyChannelVolume(int(ch));
}

void MixerAudioDevice::onBackground() {
    background_ = true;
    mix_.Pause(-1);
    mix_.PauseMusic();
}

void MixerAudioDevice::onForeground() {
    background_ = false;
    mix_.Resume(-1);
    if (musicPending_ && music_ != nullptr) {
        mix_.PlayMusic(music_, musicLoops_);
    } else {
        mix_.ResumeMusic();
    }
    musicPending_ = false;
}

}  // namespace gg::desktop
