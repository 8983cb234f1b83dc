/*
 * Fills a table of function pointers from SDL2_mixer at run time, all or nothing. open() makes one
 * attempt per call; shared() makes a single one and keeps its outcome, success or failure.
 */
#include "MixerLibrary.h"

#include <dlfcn.h>

#include "gg/LoaderError.h"

namespace gg::desktop {
const char* MixerLibrary::defaultLibrary() { return "libSDL2_mixer-2.0.so.0"; }

std::optional<MixerLibrary> MixerLibrary::open(const std::string& library, std::string* error) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) *error = "cannot load SDL_mixer: " + lastLoaderError();
        return std::nullopt;
    }
    MixerLibrary mixer;
    std::string missing;
// For the row Init this looks up "Mix_Init" into mixer.Init; only the first absent name is kept
// for the error.
#define GG_MIXER_RESOLVE(name)                                                           \
    mixer.name = reinterpret_cast<decltype(mixer.name)>(dlsym(handle, "Mix_" #name)); \
    if (!mixer.name && missing.empty()) missing = "Mix_" #name;
    GG_MIXER_FUNCTIONS(GG_MIXER_RESOLVE)
#undef GG_MIXER_RESOLVE
    if (!missing.empty()) {
        if (error) *error = "cannot load SDL_mixer: " + library + " has no " + missing;
        dlclose(handle);
        return std::nullopt;
    }
    // The handle is not kept, so the library stays loaded and the pointers stay valid.
    return mixer;
}

const MixerLibrary* MixerLibrary::shared(std::string* error) {
    struct Loaded {
        std::optional<MixerLibrary> mixer;
        std::string error;
    };
    // Initialised once even when several threads call; the others wait.
    static const Loaded loaded = [] {
        Loaded l;
        l.mixer = open(defaultLibrary(), &l.error);
        return l;
    }();
    if (!loaded.mixer && error) *error = loaded.error;
    return loaded.mixer ? &*loaded.mixer : nullptr;
}

}  // namespace gg::desktop
