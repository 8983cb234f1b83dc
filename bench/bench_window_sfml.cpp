// The SFML side of the window benchmark: a screen's sprites (bench_window's sprite list) drawn
// with SFML's sprites in a window of the same size, frame after frame at 60 per second, in a
// process of its own so that its memory is its own. Prints one RESULT line.
//   bench_window_sfml SPRITES FRAMES ASSET_DIR

#include <SFML/Graphics.hpp>

#include <map>

#include "WindowBench.h"

namespace {

using namespace windowbench;

int runSfml(const std::vector<SpriteLine>& sprites, int frames, const std::string& assetDir) {
    sf::RenderWindow window(sf::VideoMode(kWidth, kHeight), "bench sfml");
    if (!window.isOpen()) return std::fprintf(stderr, "sfml: no window\n"), 1;
    std::map<std::string, sf::Texture> textures;
    for (const SpriteLine& s : sprites) {
        if (textures.count(s.picture)) continue;
        sf::Texture& t = textures[s.picture];
        if (t.loadFromFile(assetDir + "/" + s.picture)) t.setSmooth(true);
    }
    std::vector<sf::Sprite> drawn;
    for (const SpriteLine& s : sprites) {
        const sf::Texture& t = textures[s.picture];
        if (t.getSize().x == 0) continue;
        sf::Sprite sprite(t);
        sprite.setOrigin(float(t.getSize().x) / 2, float(t.getSize().y) / 2);
        sprite.setPosition(s.cx, float(kHeight) - s.cy);
        sprite.setScale(s.w / float(t.getSize().x), s.h / float(t.getSize().y));
        sprite.setRotation(s.rotation);
        sprite.setColor(sf::Color(255, 255, 255, sf::Uint8(s.opacity)));
        drawn.push_back(sprite);
    }
    const FrameStats stats = paceFrames(frames, [&] {
        sf::Event e;
        while (window.pollEvent(e)) {
        }
        window.clear(sf::Color::Black);
        for (const sf::Sprite& s : drawn) window.draw(s);
        window.display();
    });
    std::printf("%s\n", stats.line().c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return std::fprintf(stderr, "usage: bench_window_sfml SPRITES FRAMES ASSET_DIR\n"), 2;
    return runSfml(readSprites(argv[1]), std::max(1, std::atoi(argv[2])), argv[3]);
}
