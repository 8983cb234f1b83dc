// The plain SDL2 side of the window benchmark: a screen's frame (bench_window's quad list,
// particles included) drawn with SDL's renderer, one SDL_RenderCopyExF per quad from a texture
// per picture, in a window of the same size, frame after frame at 60 per second, in a process of
// its own so that its memory is its own. Prints one RESULT line.
//   bench_window_sdl QUADS FRAMES ASSET_DIR

#include <SDL.h>

#include <map>

#include "WindowBench.h"

namespace {

using namespace windowbench;

int runSdl(const std::vector<QuadLine>& quads, int frames, const std::string& assetDir) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), 1;
    SDL_Window* window = SDL_CreateWindow("bench sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (r == nullptr) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), 1;
    // Premultiplied pictures: src + dst * (1 - src.a); additive src + dst.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    const SDL_BlendMode additive = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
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
        SDL_Texture* t = nullptr;
        if (img) {
            t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img->width, img->height);
            SDL_UpdateTexture(t, nullptr, img->pixels.data(), img->width * 4);
        }
        textures[q.picture] = t;
    }
    const FrameStats stats = paceFrames(frames, [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const QuadLine& q : quads) {
            SDL_Texture* t = textures[q.picture];
            if (t == nullptr) continue;
            const TurnedBox box = turnedBox(q);
            const SDL_FRect dst{box.cx - box.w / 2, kHeight - box.cy - box.h / 2, box.w, box.h};
            const SDL_Rect src = q.plain() ? SDL_Rect{0, 0, 1, 1} : SDL_Rect{int(q.px), int(q.py), int(q.pw), int(q.ph)};
            SDL_SetTextureBlendMode(t, q.additive ? additive : premultiplied);
            SDL_SetTextureColorMod(t, q.r, q.g, q.b);
            SDL_SetTextureAlphaMod(t, q.a);
            SDL_RenderCopyExF(r, t, &src, &dst, box.degrees, nullptr, box.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
    });
    std::printf("%s\n", stats.line().c_str());
    for (auto& [name, t] : textures)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return std::fprintf(stderr, "usage: bench_window_sdl QUADS FRAMES ASSET_DIR\n"), 2;
    return runSdl(readQuads(argv[1]), std::max(1, std::atoi(argv[2])), argv[3]);
}
