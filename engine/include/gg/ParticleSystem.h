#pragma once
// Particle systems read from particle files (see docs/particle-format.md).

#include <cstdint>
#include <string>
#include <vector>

#include "gg/Node.h"
#include "gg/Render.h"
#include "gg/Texture.h"

namespace gg {

/// The emitter settings of a particle file.
struct ParticleConfig {
    std::string texture;
    int maxParticles = 100;
    float emissionRate = -1;  ///< < 0: maxParticles / life
    float duration = -1;      ///< < 0: endless
    float life = 1, lifeVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    float gravityX = 0, gravityY = 0;
    float positionVarianceX = 0, positionVarianceY = 0;
    float startSize = 32, startSizeVariance = 0, endSize = -1, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0}, endColor{-1, -1, -1, -1}, endColorVariance{0, 0, 0, 0};
    bool blendAdditive = false;
    bool freePositions = true;

    /// Parses a particle file's text; false (and a reason) when it is broken. Values out of
    /// bounds are clamped into them; clamped then lists each ("life 1e+06 -> 10, ..."), else "".
    [[nodiscard]] static bool parse(const std::string& text, ParticleConfig& out, std::string* error = nullptr,
                                    std::string* clamped = nullptr);
};

/// A running particle emitter. It plays where it is placed; a finite one stops emitting after
/// its duration and, once its last particle has died, costs nothing per frame.
class ParticleSystem : public Node {
public:
    /// A system from an asset particle file, or null when the file or its texture is missing
    /// or broken (logged once per file).
    static ParticleSystem* create(const std::string& file);

    ParticleSystem(std::string file, ParticleConfig config, Texture* texture, uint64_t seed);
    ~ParticleSystem() override;
    [[nodiscard]] const char* typeName() const override { return "Particles"; }

    /// Advances the simulation (called by the director while the system is active).
    void update(float dt);
    /// True once a finite emitter has stopped and all its particles have died.
    [[nodiscard]] bool isFinished() const { return finished_; }
    [[nodiscard]] size_t liveParticles() const { return particles_.size(); }
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] const ParticleConfig& config() const { return config_; }
    /// Stops emitting; live particles play out.
    void stopSystem();
    /// Restarts emission from the beginning.
    void resetSystem();
    /// Whether the system leaves its parent once it has finished (off: it stays, drawing nothing).
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    [[nodiscard]] bool autoRemoveOnFinish() const { return autoRemove_; }

    void onEnter() override;
    void onExit() override;
    void draw(RenderQueue& queue, const Affine& world, uint8_t opacity) override;
    [[nodiscard]] const char* pictureFile() const override { return file_.c_str(); }

protected:
    void addedToParent() override;

private:
    struct Particle {
        Vec2 pos;       ///< in the parent's space (free) or the system's (relative)
        Vec2 velocity;
        float life, age;
        float size0, size1, spin0, spin1;
        Color4F color0, color1;
    };
    float random01();
    float randomMinus1To1();
    void emitOne();

    std::string file_;
    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    uint64_t rng_;
    double elapsed_ = 0;
    double emitCarry_ = 0;
    bool emitting_ = true;
    bool finished_ = false;
    bool registered_ = false;
    bool autoRemove_ = false;
};

}  // namespace gg
