// The plain SDL2 side of the window benchmark: a screen's frame (bench_window's quad list,
// particles included) drawn with SDL's renderer, one SDL_RenderCopyExF per quad from a texture
// per picture, in a window of the same size, frame after frame at 60 per second, in a process of
// its own so that its memory is its own. Prints one RESULT line.
//   bench_window_sdl QUADS FRAMES ASSET_DIR

#include <map>

#include "SdlBench.h"

namespace {

using namespace windowbench;

int runSdl(const std::vector<QuadLine>& quads, int frames, const std::string& assetDir) {
    SdlWindow sdl;
    if (!sdl.open("bench sdl")) return 1;
    std::map<std::string, SDL_Texture*> textures;
    for (const QuadLine& q : quads) {
        if (textures.count(q.picture)) continue;
        std::optional<gg::Image> img;
        if (q.plain()) {
            img.emplace();
            img->width = img->height = 1;
            img->pixels.assign(4, 255);
        } else {
            img = gg::Image::loadPng(assetDir + "/" + q.picture);
        }
        textures[q.picture] = img ? sdl.texture(*img) : nullptr;
    }
    const FrameStats stats = paceFrames(frames, [&] {
        sdl.startFrame();
        for (const QuadLine& q : quads) {
            SDL_Texture* t = textures[q.picture];
            if (t == nullptr) continue;
            const TurnedBox box = turnedBox(q);
            const SDL_FRect dst{box.cx - box.w / 2, kHeight - box.cy - box.h / 2, box.w, box.h};
            const SDL_Rect src = q.plain() ? SDL_Rect{0, 0, 1, 1} : SDL_Rect{int(q.px), int(q.py), int(q.pw), int(q.ph)};
            SDL_SetTextureBlendMode(t, q.additive ? sdl.additive : sdl.premultiplied);
            SDL_SetTextureColorMod(t, q.r, q.g, q.b);
            SDL_SetTextureAlphaMod(t, q.a);
            SDL_RenderCopyExF(sdl.renderer, t, &src, &dst, box.degrees, nullptr, box.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        SDL_RenderPresent(sdl.renderer);
    });
    std::printf("%s\n", stats.line().c_str());
    for (auto& [name, t] : textures)
        if (t) SDL_DestroyTexture(t);
    sdl.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return std::fprintf(stderr, "usage: bench_window_sdl QUADS FRAMES ASSET_DIR\n"), 2;
    return runSdl(readQuads(argv[1]), std::max(1, std::atoi(argv[2])), argv[3]);
}
