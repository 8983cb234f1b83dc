// Fuzz target: the particle-file parser. Any bytes either parse or are refused with a reason;
// what parses holds only finite settings inside their bounds and a texture inside the asset
// folder, so an emitter made from it never meets NaN, infinity or an absurd particle count.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gg/ParticleSystem.h"

namespace {
void require(bool ok) {
    if (!ok) std::abort();
}
bool finite(const gg::Color4F& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gg::ParticleConfig c;
    std::string error;
    if (!gg::ParticleConfig::parse(std::string(reinterpret_cast<const char*>(data), size), c, &error)) {
        require(!error.empty());
        return 0;
    }
    require(c.maxParticles >= 1 && c.maxParticles <= 10000);
    require(!c.texture.empty() && c.texture.front() != '/');
    for (size_t start = 0; start <= c.texture.size();) {  // no ".." step anywhere in the path
        const size_t slash = std::min(c.texture.find('/', start), c.texture.size());
        require(c.texture.compare(start, slash - start, "..") != 0);
        start = slash + 1;
    }
    for (float v : {c.emissionRate, c.duration, c.life, c.lifeVariance, c.speed, c.speedVariance, c.angle,
                    c.angleVariance, c.gravityX, c.gravityY, c.positionVarianceX, c.positionVarianceY, c.startSize,
                    c.startSizeVariance, c.endSize, c.endSizeVariance, c.startSpin, c.startSpinVariance, c.endSpin,
                    c.endSpinVariance})
        require(std::isfinite(v));
    require(finite(c.startColor) && finite(c.startColorVariance) && finite(c.endColor) && finite(c.endColorVariance));
    return 0;
}
