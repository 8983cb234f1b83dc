// The batched SDL2 side of the window benchmark: a screen's frame (bench_window's quad list,
// particles included) drawn from atlas pages of its own with SDL_RenderGeometry, one call per
// run of quads on one page in one blend mode, in a window of the same size, frame after frame at
// 60 per second, in a process of its own. Prints one RESULT line.
//   bench_window_sdl_atlas QUADS FRAMES ASSET_DIR

#include "SdlBench.h"

namespace {

using namespace windowbench;

int runSdlAtlas(const std::vector<QuadLine>& quads, int frames, const std::string& assetDir) {
    SdlWindow sdl;
    if (!sdl.open("bench sdl atlas")) return 1;
    const Atlas atlas = packAtlas(quads, assetDir);
    std::vector<SDL_Texture*> pages;
    for (const gg::Image& page : atlas.pages) pages.push_back(sdl.texture(page));
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const auto drawRun = [&](int page, bool add) {
        if (vertices.empty()) return;
        SDL_SetTextureBlendMode(pages[size_t(page)], add ? sdl.additive : sdl.premultiplied);
        SDL_RenderGeometry(sdl.renderer, pages[size_t(page)], vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        vertices.clear();
        indices.clear();
    };
    const FrameStats stats = paceFrames(frames, [&] {
        sdl.startFrame();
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
        SDL_RenderPresent(sdl.renderer);
    });
    std::printf("%s\n", stats.line().c_str());
    for (SDL_Texture* t : pages)
        if (t) SDL_DestroyTexture(t);
    sdl.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return std::fprintf(stderr, "usage: bench_window_sdl_atlas QUADS FRAMES ASSET_DIR\n"), 2;
    return runSdlAtlas(readQuads(argv[1]), std::max(1, std::atoi(argv[2])), argv[3]);
}
