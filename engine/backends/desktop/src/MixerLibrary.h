#pragma once
// SDL2_mixer, loaded once a sound device is known to open instead of linked: through its
// decoders (fluidsynth, glib, jack, sndfile, modplug, opus, vorbis, FLAC, mpg123...) it maps some
// sixty libraries, which a run without a sound device never needs.

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace gg::desktop {

// The mixer's functions the sound device calls, one row each (Mix_GetError is SDL_GetError).
#define GG_MIXER_FUNCTIONS(X) \
    X(Init)                   \
    X(Quit)                   \
    X(OpenAudio)              \
    X(CloseAudio)             \
    X(AllocateChannels)       \
    X(Volume)                 \
    X(VolumeMusic)            \
    X(LoadWAV_RW)             \
    X(FreeChunk)              \
    X(LoadMUSType_RW)         \
    X(FreeMusic)              \
    X(GroupAvailable)         \
    X(SetPanning)             \
    X(PlayChannel)            \
    X(HaltChannel)            \
    X(Pause)                  \
    X(Resume)                 \
    X(PlayMusic)              \
    X(HaltMusic)              \
    X(PauseMusic)             \
    X(ResumeMusic)

/// The functions of one loaded SDL2_mixer, named as the library names them without "Mix_"
/// (mixer.OpenAudio for Mix_OpenAudio) and typed from its header.
struct MixerLibrary {
#define GG_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    GG_MIXER_FUNCTIONS(GG_MIXER_POINTER)
#undef GG_MIXER_POINTER

    /// The library the sound device loads: SDL2_mixer 2's shared object name.
    static const char* defaultLibrary();
    /// The process's mixer: the default library, loaded by the first call (from any thread)
    /// and kept for the life of the process, as its decoders' libraries start threads of their
    /// own and leave state behind (glib, OpenMP) that cannot safely be unloaded. Null with the
    /// one-line reason when it cannot be loaded; it is not tried again.
    static const MixerLibrary* shared(std::string* error);
    /// Loads `library` and looks up every function. Empty with a one-line reason when the file
    /// is missing, is no library or lacks a function (such a library is unloaded again).
    static std::optional<MixerLibrary> open(const std::string& library, std::string* error);
};

}  // namespace gg::desktop
