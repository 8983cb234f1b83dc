// The spa's move handler: the tool of the current step follows the finger and works on the
// face, one routine per kind of tool over the step table.

#include <iterator>

#include "app/GameGlobals.h"
#include "app/GameLog.h"
#include "gg/Actions.h"
#include "gg/Engine.h"
#include "gg/ParticleSystem.h"
#include "screens/salon/SettingsPanel.h"
#include "screens/spa/spa_screen_playarea.h"

namespace {

constexpr float kGrowTime = 0.2f;       // a drop grows to full size in this time
constexpr float kDryTime = 0.5f;        // a towel dries a drop in this time
constexpr float kShrinkTime = 1.0f;     // a remover shrinks a spot in this time
constexpr float kDarkFadeTime = 0.8f;   // the dark eye remover fades a part in this time
constexpr int kCreamStep = 2;           // opacity a cream adds per move
constexpr int kCreamDone = 239;         // above this the mask is opaque
constexpr int kWashStep = 2;            // opacity a wash takes per move
constexpr int kWashDone = 49;           // at or below this the mask is clear
/// Delays after which the steamer brings out drops 1 to 10.
constexpr float kSteamDelays[] = {0, 0.2f, 0.5f, 1.0f, 1.4f, 1.6f, 1.8f, 2.2f, 2.6f, 2.9f, 3.4f};
static_assert(std::size(kSteamDelays) == kSpaDrops + 1, "one delay per drop after the unused 0");

/// Two nodes hit when both exist and their boxes overlap or touch.
bool hits(const gg::Node* a, const gg::Node* b) {
    return a != nullptr && b != nullptr && a->boundingBox().intersectsRect(b->boundingBox());
}

gg::Audio& audio() { return gg::Engine::get().audio(); }

}  // namespace

void spa_screen_playarea::onTouchesMoved(gg::Touch* touch, gg::Event*) {
    const gg::Vec2 at = touch->location();
    const int k = tool_needto_use;
    if (k < 1 || k > kLastSpaStep || tool_using != k) return;
    switch (kSpaSteps[k].kind) {
        case SpaToolKind::Cream: moveCream(k, at); break;
        case SpaToolKind::Wash: moveWash(k, at); break;
        case SpaToolKind::Sprinkle: moveSprinkle(k, at); break;
        case SpaToolKind::Towel: moveTowel(k, at); break;
        case SpaToolKind::Cucumber: moveCucumber(k, at); break;
        case SpaToolKind::Remover: moveRemover(k, at); break;
        case SpaToolKind::Tweezers: moveTweezers(k, at); break;
        case SpaToolKind::DarkEye: moveDarkEye(k, at); break;
        case SpaToolKind::Lotion: follow(k, at); break;
        case SpaToolKind::Steamer: moveSteamer(k, at); break;
    }
}

void spa_screen_playarea::follow(int k, gg::Vec2 at) {
    const SpaStep& s = kSpaSteps[k];
    if (gg::Node* tool = step_tool[k]) {
        tool->setPosition(at);
        at = tool->position();
    }
    if (s.marker.follow.used && step_marker[k] != nullptr)
        step_marker[k]->setPosition(at.x + s.marker.follow.dx, at.y + s.marker.follow.dy);
    if (gg::Node* companion = companionOf(k); companion != nullptr && s.companion.follow.used)
        companion->setPosition(at.x + s.companion.follow.dx, at.y + s.companion.follow.dy);
}

void spa_screen_playarea::loopSound(int k) {
    const SpaToolKindRow& kind = kindRow(kSpaSteps[k].kind);
    if (kind.loop_sound == nullptr || play_sound_state != 1) return;
    play_sound_state = 2;
    if (kind.loop_stops_first) audio().stopAllEffects();
    audio().playEffect(kind.loop_sound, true);
}

void spa_screen_playarea::complete(int k) {
    const SpaStep& s = kSpaSteps[k];
    park(k, (s.done.quirks & kMarkerStays) == 0, 0);
    if (gg::Node* tool = step_tool[k]) tool->stopAllActions();
    iconBack(k);
    tool_using = NO_TOOL;
    if (s.done.quirks & kAdvances) tool_needto_use = k + 1;
    if ((s.done.quirks & kPraiseOverSounds) == 0) audio().stopAllEffects();
    audio().playEffect(s.done.praise);
    pulseIcon(s.done.next_pulse);
    if (s.done.quirks & kPageTurn) turnPage();
    if ((s.done.quirks & kNoBurst) == 0) complition_particle();
    if ((s.done.quirks & kNoLock) == 0) lockInput(touch_lock_time, true);
    // The end of the spa unfolds the settings panel (or folds it, if the player opened it).
    if ((s.done.quirks & kOpensPanel) && Setting_Playarea != nullptr)
        Setting_Playarea->panel_clicked(Setting_Playarea->setting_button);
}

void spa_screen_playarea::moveCream(int k, gg::Vec2 at) {
    follow(k, at);
    gg::Node* mask = maskOf(k);
    if (!hits(step_marker[k], mask)) return;
    loopSound(k);
    if (mask->opacity() != 255) {
        game_log("intersects....");
        int opacity = mask->opacity() + kCreamStep;
        if (opacity > kCreamDone) {
            game_log("opacity increase....");
            opacity = 255;
            audio().stopAllEffects();
        }
        mask->setOpacity(static_cast<uint8_t>(opacity));
    }
    if (mask->opacity() == 255) complete(k);
}

void spa_screen_playarea::moveWash(int k, gg::Vec2 at) {
    using namespace gg::act;
    follow(k, at);
    loopSound(k);
    gg::Node* marker = step_marker[k];
    for (int i = 1; i <= kSpaDrops; ++i)
        if (hits(marker, water_drops[i])) water_drops[i]->runAction(scaleTo(kGrowTime, meanScale()));
    // Both washes are tested against the first mask, whichever mask they wash.
    gg::Node* washed = maskOf(k);
    if (hits(marker, face_mask) && washed != nullptr && washed->opacity() != 0) {
        game_log("intersects....");
        int opacity = washed->opacity() - kWashStep;
        if (opacity <= kWashDone) {
            game_log("opacity decres....");
            opacity = 0;
            for (int i = 1; i <= kSpaDrops; ++i)
                if (water_drops[i] != nullptr) water_drops[i]->setScale(1.0f);
            if (dirty_mask != nullptr) dirty_mask->setVisible(false);
            audio().stopAllEffects();
        }
        washed->setOpacity(static_cast<uint8_t>(opacity));
    }
    const bool clear = washed == nullptr || washed->opacity() == 0;
    if (clear && allScaled(SpaNode::water_drops, kSpaDrops, 1.0f)) {
        game_log("water... drop....");
        complete(k);
    }
}

void spa_screen_playarea::moveSprinkle(int k, gg::Vec2 at) {
    using namespace gg::act;
    follow(k, at);
    loopSound(k);
    for (int i = 1; i <= kSpaDrops; ++i)
        if (hits(step_tool[k], water_drops[i])) water_drops[i]->runAction(scaleTo(kGrowTime, meanScale()));
    if (allScaled(SpaNode::water_drops, kSpaDrops, 1.0f)) {
        game_log("water... drop....");
        complete(k);
    }
}

void spa_screen_playarea::moveTowel(int k, gg::Vec2 at) {
    using namespace gg::act;
    follow(k, at);
    loopSound(k);
    for (int i = 1; i <= kSpaDrops; ++i)
        if (hits(step_tool[k], water_drops[i])) water_drops[i]->runAction(scaleTo(kDryTime, 0.0f));
    if (allScaled(SpaNode::water_drops, kSpaDrops, 0.0f)) complete(k);
}

void spa_screen_playarea::moveCucumber(int k, gg::Vec2 at) {
    follow(k, at);
    gg::Node* slice = sliceOf(k);
    if (!hits(step_tool[k], slice)) return;
    step_tool[k]->setPosition(2000, 2000);
    slice->setVisible(true);
    tool_using = NO_TOOL;
    lockInput(touch_lock_time, true);
    scheduleTimer(k);
}

void spa_screen_playarea::moveRemover(int k, gg::Vec2 at) {
    using namespace gg::act;
    follow(k, at);
    const SpaNode family = kSpaSteps[k].target == SpaTarget::Pimples ? SpaNode::pimples : SpaNode::pimple_dots;
    for (int i = 1; i <= kSpaSpots; ++i) {
        gg::Node* spot = slot(family, i);
        if (!hits(step_marker[k], spot)) continue;
        // Only the first spot under the marker starts shrinking, even one that is gone already.
        audio().stopAllEffects();
        spot->runAction(scaleTo(kShrinkTime, 0.0f));
        break;
    }
    if (allScaled(family, kSpaSpots, 0.0f)) complete(k);
}

void spa_screen_playarea::moveTweezers(int k, gg::Vec2 at) {
    follow(k, at);
    gg::Node* marker = step_marker[k];
    for (int i = 1; i <= kSpaSpots; ++i) {
        if (!hits(marker, eyebrow_hairs[i])) continue;
        audio().stopAllEffects();
        eyebrow_hairs[i]->setScale(0.0f);
        if (gg::ParticleSystem* burst = gg::ParticleSystem::create(kPluckFile)) {
            burst->setName("pluck_burst");
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(marker->position());
            burst->setScale(scale_x, scale_y);
            addChild(burst, 0);
        }
    }
    if (allScaled(SpaNode::eyebrow_hairs, kSpaSpots, 0.0f)) complete(k);
}

void spa_screen_playarea::moveDarkEye(int k, gg::Vec2 at) {
    using namespace gg::act;
    follow(k, at);
    gg::Node* marker = step_marker[k];
    gg::Node* part = hits(marker, eye_dark[1]) ? eye_dark[1] : hits(marker, eye_dark[2]) ? eye_dark[2] : nullptr;
    if (part != nullptr) part->runAction(sequence(fadeOut(kDarkFadeTime), scaleTo(0.0f, 0.0f)));
    if (allScaled(SpaNode::eye_dark, kSpaDarkParts, 0.0f)) complete(k);
}

void spa_screen_playarea::moveSteamer(int k, gg::Vec2 at) {
    using namespace gg::act;
    follow(k, at);
    loopSound(k);
    // The steam works wherever the steamer is held. It brings the drops out once, one after
    // another: a drop already growing or grown is left as it is, so that it reaches exactly
    // its full size and the step ends during the drag once every drop is out.
    for (int i = 1; i <= kSpaDrops; ++i) {
        gg::Node* drop = water_drops[i];
        if (drop == nullptr || drop->scale() == meanScale() || drop->numberOfRunningActions() != 0) continue;
        drop->runAction(sequence(delay(kSteamDelays[i]), scaleTo(kGrowTime, meanScale())));
    }
    if (allScaled(SpaNode::water_drops, kSpaDrops, 1.0f)) complete(k);
}
