#include "SubBufferCopy.h"

#include <SDL_syswm.h>

#include <string>

namespace gg::desktop {
std::unique_ptr<SubBufferCopy> SubBufferCopy::create(SDL_Window* window, gl::GlTuning tuning) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (tuning != gl::GlTuning::SoftwareRasteriser) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    // Looked up through SDL's GL library: the backend links no GLX of its own.
    using QueryExtensions = const char* (*)(Display*, int);
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto copy = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (query == nullptr || copy == nullptr) return nullptr;
    const char* extensions = query(info.info.x11.display, DefaultScreen(info.info.x11.display));
    if (extensions == nullptr) return nullptr;
    // A whole word of the list, not a prefix of a longer name.
    const std::string list = std::string(" ") + extensions + " ";
    if (list.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return nullptr;
    return std::unique_ptr<SubBufferCopy>(new SubBufferCopy(info.info.x11.display, info.info.x11.window, copy));
#else
    (void)window, (void)tuning;
    return nullptr;
#endif
}

void SubBufferCopy::copy(const std::vector<PixelRect>& blocks) const {
    for (const PixelRect& r : blocks)
        if (!r.empty()) copy_(display_, drawable_, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

}  // namespace gg::desktop
