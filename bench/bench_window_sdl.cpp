// The SDL2 side of the window benchmark: a screen's sprites (bench_window's sprite list) drawn
// with SDL's renderer in a window of the same size, frame after frame at 60 per second, in a
// process of its own so that its memory is its own. Prints one RESULT line.
//   bench_window_sdl SPRITES FRAMES ASSET_DIR

#include <SDL.h>

#include <map>

#include "WindowBench.h"
#include "gg/Image.h"

namespace {

using namespace windowbench;

int runSdl(const std::vector<SpriteLine>& sprites, int frames, const std::string& assetDir) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), 1;
    SDL_Window* window = SDL_CreateWindow("bench sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (r == nullptr) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), 1;
    // Premultiplied pictures: src + dst * (1 - src.a).
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    std::map<std::string, SDL_Texture*> textures;
    for (const SpriteLine& s : sprites) {
        if (textures.count(s.picture)) continue;
        std::optional<gg::Image> img = gg::Image::loadPng(assetDir + "/" + s.picture);
        SDL_Texture* t = nullptr;
        if (img) {
            t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img->width, img->height);
            SDL_UpdateTexture(t, nullptr, img->pixels.data(), img->width * 4);
            SDL_SetTextureBlendMode(t, premultiplied);
        }
        textures[s.picture] = t;
    }
    const FrameStats stats = paceFrames(frames, [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const SpriteLine& s : sprites) {
            SDL_Texture* t = textures[s.picture];
            if (t == nullptr) continue;
            const SDL_FRect dst{s.cx - s.w / 2, kHeight - s.cy - s.h / 2, s.w, s.h};
            SDL_SetTextureColorMod(t, Uint8(s.opacity), Uint8(s.opacity), Uint8(s.opacity));
            SDL_SetTextureAlphaMod(t, Uint8(s.opacity));
            SDL_RenderCopyExF(r, t, nullptr, &dst, s.rotation, nullptr, SDL_FLIP_NONE);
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
    if (argc < 4) return std::fprintf(stderr, "usage: bench_window_sdl SPRITES FRAMES ASSET_DIR\n"), 2;
    return runSdl(readSprites(argv[1]), std::max(1, std::atoi(argv[2])), argv[3]);
}
