// The SFML side of the window benchmark: a screen's frame (bench_window's quad list, particles
// included) drawn from atlas pages of its own as vertex arrays, one per run of quads on one page
// in one blend mode, in a window of the same size, frame after frame at 60 per second, in a
// process of its own. Prints one RESULT line.
//   bench_window_sfml QUADS FRAMES ASSET_DIR

#include <SFML/Graphics.hpp>

#include "WindowBench.h"

namespace {

using namespace windowbench;

int runSfml(const std::vector<QuadLine>& quads, int frames, const std::string& assetDir) {
    sf::RenderWindow window(sf::VideoMode(kWidth, kHeight), "bench sfml");
    if (!window.isOpen()) return std::fprintf(stderr, "sfml: no window\n"), 1;
    const Atlas atlas = packAtlas(quads, assetDir);
    std::vector<sf::Texture> pages(atlas.pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const gg::Image& page = atlas.pages[i];
        if (pages[i].create(unsigned(page.width), unsigned(page.height))) pages[i].update(page.pixels.data());
        pages[i].setSmooth(true);
    }
    // Premultiplied pictures: src + dst * (1 - src.a); additive src + dst.
    const sf::BlendMode premultiplied(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha);
    const sf::BlendMode additive(sf::BlendMode::One, sf::BlendMode::One);
    sf::VertexArray run(sf::Triangles);
    const auto drawRun = [&](int page, bool add) {
        if (run.getVertexCount() == 0) return;
        window.draw(run, sf::RenderStates(add ? additive : premultiplied, sf::Transform::Identity, &pages[size_t(page)], nullptr));
        run.clear();
    };
    const FrameStats stats = paceFrames(frames, [&] {
        sf::Event e;
        while (window.pollEvent(e)) {
        }
        window.clear(sf::Color::Black);
        int runPage = -1;
        bool runAdditive = false;
        for (const QuadLine& q : quads) {
            const Atlas::Spot s = atlas.spotOf(q);
            if (s.page < 0) continue;
            if (s.page != runPage || q.additive != runAdditive) {
                if (runPage >= 0) drawRun(runPage, runAdditive);
                runPage = s.page, runAdditive = q.additive;
            }
            // SFML's texture coordinates are in texels.
            const float u0 = float(s.x), u1 = float(s.x + s.w), vTop = float(s.y), vBottom = float(s.y + s.h);
            const float us[4] = {u0, u1, u1, u0}, vs[4] = {vBottom, vBottom, vTop, vTop};
            const sf::Color colour(q.r, q.g, q.b, q.a);
            for (const int k : {0, 1, 2, 2, 3, 0})
                run.append(sf::Vertex({q.x[k], float(kHeight) - q.y[k]}, colour, {us[k], vs[k]}));
        }
        if (runPage >= 0) drawRun(runPage, runAdditive);
        window.display();
    });
    std::printf("%s\n", stats.line().c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return std::fprintf(stderr, "usage: bench_window_sfml QUADS FRAMES ASSET_DIR\n"), 2;
    return runSfml(readQuads(argv[1]), std::max(1, std::atoi(argv[2])), argv[3]);
}
