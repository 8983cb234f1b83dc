// The batched SDL2 side of the window benchmark: a screen's frame (bench_window's quad list,
// particles included) drawn from atlas pages of its own with SDL_RenderGeometry, one call per
// run of quads on one page in one blend mode, in a window of the same size, frame after frame at
// 60 per second, in a process of its own. Prints one RESULT line.
//   bench_window_sdl_atlas QUADS FRAMES ASSET_DIR

#include <SDL.h>

#include "WindowBench.h"

namespace {

using namespace windowbench;

int runSdlAtlas(const std::vector<QuadLine>& quads, int frames, const std::string& assetDir) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), 1;
    SDL_Window* window = SDL_CreateWindow("bench sdl atlas", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (r == nullptr) return std::fprintf(stderr, "sdl: %s\n", SDL_GetError()), 1;
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    const SDL_BlendMode additive = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    const Atlas atlas = packAtlas(quads, assetDir);
    std::vector<SDL_Texture*> pages;
    for (const gg::Image& page : atlas.pages) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
        if (t) SDL_UpdateTexture(t, nullptr, page.pixels.data(), page.width * 4);
        pages.push_back(t);
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const auto drawRun = [&](int page, bool add) {
        if (vertices.empty()) return;
        SDL_SetTextureBlendMode(pages[size_t(page)], add ? additive : premultiplied);
        SDL_RenderGeometry(r, pages[size_t(page)], vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        vertices.clear();
        indices.clear();
    };
    const FrameStats stats = paceFrames(frames, [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        int runPage = -1;
        bool runAdditive = false;
        for (const QuadLine& q : quads) {
            const Atlas::Spot s = atlas.spotOf(q);
            if (s.page < 0 || pages[size_t(s.page)] == nullptr) continue;
            if (s.page != runPage || q.additive != runAdditive) {
                if (runPage >= 0) drawRun(runPage, runAdditive);
                runPage = s.page, runAdditive = q.additive;
            }
            const float pw = float(atlas.pages[size_t(s.page)].width), ph = float(atlas.pages[size_t(s.page)].height);
            const float u0 = float(s.x) / pw, u1 = float(s.x + s.w) / pw, vTop = float(s.y) / ph, vBottom = float(s.y + s.h) / ph;
            const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
            const int base = int(vertices.size());
            for (int i = 0; i < 4; ++i)
                vertices.push_back({{q.x[i], float(kHeight) - q.y[i]}, {q.r, q.g, q.b, q.a}, {us[i], vs[i]}});
            for (const int k : {0, 1, 2, 2, 3, 0}) indices.push_back(base + k);
        }
        if (runPage >= 0) drawRun(runPage, runAdditive);
        SDL_RenderPresent(r);
    });
    std::printf("%s\n", stats.line().c_str());
    for (SDL_Texture* t : pages)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return std::fprintf(stderr, "usage: bench_window_sdl_atlas QUADS FRAMES ASSET_DIR\n"), 2;
    return runSdlAtlas(readQuads(argv[1]), std::max(1, std::atoi(argv[2])), argv[3]);
}
