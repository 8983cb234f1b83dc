/*
 * Plays one randomly drawn celebration, sound and particles together, while input is switched off
 * for a moment.
 */
#include "screens/salon/CelebrationBurst.h"

#include "app/GameLog.h"
#include "gg/Engine.h"

namespace salon {

gg::ParticleSystem* celebrate(app::ScreenLayer& screen, const CelebrationRow& row, gg::Vec2 at) {
    gg::Engine& engine = gg::Engine::get();
    engine.events().setEnabled(false);
    // Scheduled ahead of the particle load, so the early return below cannot leave input off.
    screen.scheduleOnce(&app::ScreenLayer::set_touch_enable, row.input_pause);

    // The 3 is the length of kCelebrations and must change with it; a draw of 7 gives entry 1,
    // "case2".
    const Celebration& c = kCelebrations[engine.random().next32() % 3];
    game_log("%s", c.debug_line);
    engine.audio().playEffect(c.sound);
    gg::ParticleSystem* burst = gg::ParticleSystem::create(c.particle_file);
    if (burst == nullptr) return nullptr;
    burst->setName("celebration_particle");
    burst->setPosition(at);
    const app::DesignScale scale = screen.designScale();
    burst->setScale(scale.x, scale.y);
    screen.addChild(burst, row.z);
    return burst;
}

}  // namespace salon
