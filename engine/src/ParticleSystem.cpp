/*
 * Emits, moves and draws the particles of one effect. create() gets the settings and texture from
 * the engine; onEnter() lists the system with the director and onExit() takes it off. update()
 * ages and moves the live particles, then emits new ones, and draw() blends each particle between
 * its start and end values by the share of its life that has passed. emitting_ tells whether new
 * particles are due, and finished_ is set once emission has ended and none are left.
 */
#include "gg/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "gg/Director.h"
#include "gg/Engine.h"

namespace gg {

namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
    Engine& engine = Engine::get();
    std::string reason;
    const ParticleConfig* config = engine.particleConfig(file, reason);
    Texture* texture = nullptr;
    if (config && !(texture = engine.textures().addImage(config->texture)))
        reason = "its texture '" + config->texture + "' cannot be loaded";
    // Reached both for a bad particle file and for a bad texture; reason was set by whichever step
    // failed.
    if (!texture) {
        if (engine.noteBrokenParticleFile(file))
            engine.log().print(LogPriority::Warn, "engine", "cannot load particle file '%s': %s", file.c_str(),
                               reason.c_str());
        return nullptr;
    }
    return gg::create<ParticleSystem>(file, *config, texture, engine.nextParticleSeed());
}

ParticleSystem::ParticleSystem(std::string file, ParticleConfig config, Texture* texture, uint64_t seed)
    : file_(std::move(file)), config_(std::move(config)), texture_(texture), rng_(seed) {
    // Clamped here as well, since a config need not come from parse(). update() never goes beyond
    // this number, so the reserved room is enough.
    config_.maxParticles = std::clamp(config_.maxParticles, 1, 10000);
    particles_.reserve(size_t(config_.maxParticles));
}

ParticleSystem::~ParticleSystem() {
    if (registered_ && Engine::exists()) Engine::get().director().removeParticleSystem(this);
}

float ParticleSystem::random01() {
    // splitmix64: a fresh, well-mixed word per draw; 24 bits make an exact float in [0, 1).
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 24 bits, at most 16777215, and the factor is 1 / 2^24, so the result stays
    // just below 1.
    return float(z >> 40) * (1.0f / 16777216.0f);
}

float ParticleSystem::randomMinus1To1() { return random01() * 2.0f - 1.0f; }

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Particle p{};
    // draw() divides by life, and a variance larger than the life itself could otherwise make it
    // zero or negative.
    p.life = std::max(0.01f, c.life + c.lifeVariance * randomMinus1To1());
    p.age = 0;
    const Vec2 offset{c.positionVarianceX * randomMinus1To1(), c.positionVarianceY * randomMinus1To1()};
    // A free particle starts in the parent's space and stays behind when the system moves; a
    // relative one is kept in the system's own space and moves along with it.
    p.pos = c.freePositions ? position() + offset : offset;
    const float angle = (c.angle + c.angleVariance * randomMinus1To1()) * kDegrees;
    const float speed = c.speed + c.speedVariance * randomMinus1To1();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size0 = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
    p.size1 = std::max(0.0f, c.endSize + c.endSizeVariance * randomMinus1To1());
    p.spin0 = c.startSpin + c.startSpinVariance * randomMinus1To1();
    p.spin1 = c.endSpin + c.endSpinVariance * randomMinus1To1();
    // Each channel draws its own random number, so the hue varies and not just the brightness.
    const auto vary = [this](const Color4F& base, const Color4F& var) {
        return Color4F{clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
                       clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1())};
    };
    p.color0 = vary(c.startColor, c.startColorVariance);
    p.color1 = vary(c.endColor, c.endColorVariance);
    particles_.push_back(p);
}

// Particles age before new ones are emitted, so a newcomer begins at age 0 and first moves in the
// next update.
void ParticleSystem::update(float dt) {
    if (finished_) return;
    if (!(dt >= 0)) dt = 0;  // also NaN: it would spoil every particle for good
    // Age and move the live particles; the dead ones go (the order of the rest is kept, so the
    // drawing order stays that of emission).
    const float gx = config_.gravityX * dt, gy = config_.gravityY * dt;
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.life) continue;
        p.velocity.x += gx;
        p.velocity.y += gy;
        p.pos = p.pos + p.velocity * dt;
        // kept never runs ahead of the particle being read, so no unread one is overwritten. If
        // the second of three dies, the third moves into slot 1.
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (emitting_) {
        // Emit for the part of the frame that lies within the duration.
        double emitTime = dt;
        // With a duration of 1, 0.9 already elapsed and a dt of 0.25, only the remaining 0.1
        // seconds count, so a rate of 100 gives about 10 particles and not 25.
        if (config_.duration >= 0) emitTime = std::min<double>(dt, std::max(0.0, config_.duration - elapsed_));
        elapsed_ += dt;
        // The fraction of a particle carries over to later frames: at 30 per second and a dt of
        // 0.02, each frame adds 0.6, so the second reaches 1.2, emits one and keeps 0.2. Without
        // it, low rates would never emit.
        emitCarry_ += emitTime * config_.emissionRate;
        while (emitCarry_ >= 1.0 && particles_.size() < size_t(config_.maxParticles)) {
            emitOne();
            emitCarry_ -= 1.0;
        }
        // While full, emission pauses: no backlog builds up.
        if (particles_.size() >= size_t(config_.maxParticles)) emitCarry_ = std::min(emitCarry_, 1.0);
        if (config_.duration >= 0 && elapsed_ >= config_.duration) emitting_ = false;
    }
    if (!emitting_ && particles_.empty()) finished_ = true;
}

void ParticleSystem::stopSystem() {
    // Particles already alive play out their lives; update() sets finished_ when the last one has
    // gone.
    emitting_ = false;
    if (particles_.empty()) finished_ = true;
}

// Starts over from an empty system, but rng_ runs on, so the new run does not repeat the old one.
void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCarry_ = 0;
    emitting_ = true;
    finished_ = false;
    // A finished system may have been dropped by the director, so it has to be listed again;
    // outside the running scene onEnter() does that later.
    if (isRunning()) {
        Engine::get().director().addParticleSystem(this);  // listed once, however often added
        registered_ = true;
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!finished_) {
        Engine::get().director().addParticleSystem(this);
        registered_ = true;
    }
}

void ParticleSystem::onExit() {
    // registered_ means "may be listed": the director itself drops a system once it has finished.
    if (registered_ && Engine::exists()) Engine::get().director().removeParticleSystem(this);
    registered_ = false;
    Node::onExit();
}

void ParticleSystem::addedToParent() {
    // Records the position held at the moment of adding, so it has to be set before addChild() to
    // show up here.
    TraceEvent e{"particles", {}};
    e.add("file", file_).add("x", double(position().x)).add("y", double(position().y));
    Engine::get().trace().emit(e);
}

void ParticleSystem::draw(RenderQueue& queue, const Affine& world, uint8_t opacity) {
    if (!texture_ || particles_.empty()) return;
    // Free particles live in the parent's space: draw them through the parent's transform, at the
    // system's scale.
    Affine m = world;
    float sx = 1.0f, sy = 1.0f;
    if (config_.freePositions) {
        // world is the parent's transform times this node's own, so multiplying by the inverse of
        // the latter leaves the parent's.
        m = world * nodeToParentTransform().inverted();
        // Only the size of the scale is taken: it enlarges each quad but neither mirrors it nor
        // moves its centre.
        sx = std::fabs(scaleX());
        sy = std::fabs(scaleY());
    }
    const BlendMode blend = config_.blendAdditive ? BlendMode::Additive : BlendMode::Alpha;
    const float fade = float(opacity) / 255.0f;
    const Size pictureSize = texture_->size();
    const Rect whole{0, 0, pictureSize.width, pictureSize.height};
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        const float half = lerp(p.size0, p.size1, t) * 0.5f;
        if (half <= 0) continue;
        const float spin = lerp(p.spin0, p.spin1, t) * kDegrees;
        const float cs = std::cos(spin), sn = std::sin(spin);
        // Corners bottom-left, bottom-right, top-right, top-left, turned clockwise by the spin.
        const float hx[4] = {-half, half, half, -half};
        const float hy[4] = {-half, -half, half, half};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) {
            const float x = hx[i] * sx, y = hy[i] * sy;
            // With a spin of 90 degrees, the offset (1, 0) becomes (0, -1): right turns to down,
            // which is clockwise with y pointing up.
            corners[i] = m.apply({p.pos.x + x * cs + y * sn, p.pos.y - x * sn + y * cs});
        }
        // The colour channels are multiplied by this alpha, node opacity included. Full red at
        // alpha 0.5 and opacity 255 gives the bytes 128, 0, 0, 128.
        const float a = clamp01(lerp(p.color0.a, p.color1.a, t)) * fade;
        const Color4B color{toByte(lerp(p.color0.r, p.color1.r, t) * a), toByte(lerp(p.color0.g, p.color1.g, t) * a),
                            toByte(lerp(p.color0.b, p.color1.b, t) * a), toByte(a)};
        queue.addQuad(texture_.get(), blend, corners, whole, color);
    }
}

}  // namespace gg
