#pragma once
// What the two SDL2 programs of the window benchmark share: a window of the benchmark's size
// with SDL's renderer (batching on, filtering) and the blend modes of premultiplied pictures.

#include <SDL.h>

#include <cstdio>

#include "WindowBench.h"

namespace windowbench {

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    /// src + dst * (1 - src.a); additive src + dst.
    SDL_BlendMode premultiplied{}, additive{};

    /// Opens it; false (and a line on standard error) when SDL cannot.
    bool open(const char* title) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), false;
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer == nullptr) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), false;
        premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        additive = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        return true;
    }
    /// A texture of the premultiplied picture; null when SDL cannot make one.
    [[nodiscard]] SDL_Texture* texture(const gg::Image& image) const {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (t) SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
        return t;
    }
    /// Takes the window's events and clears it to black: the start of a frame.
    void startFrame() const {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    void close() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

}  // namespace windowbench
