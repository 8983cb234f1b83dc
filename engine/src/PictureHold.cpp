/*
 * Preloads textures and keeps them in held_, named directly or through a particle file.
 */
#include "gg/PictureHold.h"

#include "gg/AssetSource.h"
#include "gg/Engine.h"
#include "gg/ParticleSystem.h"

namespace gg {

void PictureHold::picture(const std::string& file) {
    if (Texture* texture = Engine::get().textures().preload(file)) held_.emplace_back(texture);
}

void PictureHold::particles(const std::string& file) {
    const std::optional<std::string> text = Engine::get().assets().read(file, nullptr);
    ParticleConfig config;
    // A file that cannot be read or parsed is passed over silently, holding nothing.
    if (text && ParticleConfig::parse(*text, config)) picture(config.texture);
}

}  // namespace gg
