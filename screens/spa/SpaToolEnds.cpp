// The spa's touch end, where the current step normally moves on, and the timed call-backs
// that carry the cucumber and lotion steps forward.

#include "app/GameLog.h"
#include "gg/Engine.h"
#include "screens/spa/spa_screen_playarea.h"

namespace {
constexpr float kCucumberLock = 0.8f;  // seconds input pauses when the slices leave the eyes
constexpr const char* kSlicesPraise = "cool.mp3";  // when the slices leave the eyes
constexpr float kLotionLock = 1.0f;    // seconds input pauses at the last page turn

gg::Audio& audio() { return gg::Engine::get().audio(); }

/// A mask's opacity is v; a missing mask counts as done.
bool opacityIs(const gg::Node* mask, uint8_t v) { return mask == nullptr || mask->opacity() == v; }
}  // namespace

void spa_screen_playarea::onTouchesEnded(gg::Touch* touch, gg::Event*) {
    // Ascending order: a block that moves the step on lets the next step's block run too.
    for (int k = 1; k <= kLastSpaStep; ++k)
        if (tool_needto_use == k) endBlock(k);
    game_log("TOOL USING =%d", tool_using);
    game_log("tool_needto_use =%d", tool_needto_use);
    const gg::Vec2 at = touch->location();
    game_log("x= %f  y = %f", static_cast<double>(at.x), static_cast<double>(at.y));
}

void spa_screen_playarea::endBlock(int k) {
    const SpaStep& s = kSpaSteps[k];
    switch (s.kind) {
        case SpaToolKind::Cucumber:
            // The plate comes back; the slice stays in hand for the next drag.
            iconBack(k);
            if (step_tool[k] != nullptr) step_tool[k]->setPosition(2000, 2000);
            return;
        case SpaToolKind::Lotion:
            // Every touch end of the lotion step praises and pauses input; the step ends by time.
            audio().stopAllEffects();
            audio().playEffect(s.end.praise);
            iconBack(k);
            park(k, false, 0);
            lockInput(touch_lock_time, false);
            return;
        default: break;
    }
    if (s.end.resets_sound) play_sound_state = 1;
    audio().stopAllEffects();
    park(k, true, s.end.marker_dy);
    iconBack(k);
    if (endGoalMet(k)) {
        if (s.end.stops_first) audio().stopAllEffects();
        if (s.end.praise != nullptr) audio().playEffect(s.end.praise);
        if (s.end.lock > 0) lockInput(s.end.lock, false);
        tool_needto_use = k + 1;
    }
    tool_using = NO_TOOL;
}

bool spa_screen_playarea::endGoalMet(int k) const {
    const SpaStep& s = kSpaSteps[k];
    switch (s.kind) {
        case SpaToolKind::Cream: return opacityIs(maskOf(k), 255);
        case SpaToolKind::Wash: return opacityIs(maskOf(k), 0);
        case SpaToolKind::Sprinkle:
        case SpaToolKind::Steamer: return allScaled(SpaNode::water_drops, kSpaDrops, 1.0f);
        case SpaToolKind::Towel: return allScaled(SpaNode::water_drops, kSpaDrops, 0.0f);
        case SpaToolKind::Remover:
            return allScaled(s.target == SpaTarget::Pimples ? SpaNode::pimples : SpaNode::pimple_dots, kSpaSpots, 0.0f);
        case SpaToolKind::Tweezers: return allScaled(SpaNode::eyebrow_hairs, kSpaSpots, 0.0f);
        case SpaToolKind::DarkEye: return allScaled(SpaNode::eye_dark, kSpaDarkParts, 0.0f);
        case SpaToolKind::Cucumber:
        case SpaToolKind::Lotion: return false;
    }
    return false;
}

void spa_screen_playarea::park(int k, bool withMarker, float marker_dy) {
    const SpaStep& s = kSpaSteps[k];
    const gg::Vec2 at = designPoint(s.tool.park_x, s.tool.park_y);
    if (step_tool[k] != nullptr) step_tool[k]->setPosition(at);
    if (withMarker && step_marker[k] != nullptr) step_marker[k]->setPosition(at.x, at.y + marker_dy);
    if (gg::Node* companion = companionOf(k)) companion->setPosition(designPoint(s.companion.park_x, s.companion.park_y));
}

void spa_screen_playarea::iconBack(int k) {
    const SpaStep& s = kSpaSteps[k];
    if (step_icon[k] != nullptr) step_icon[k]->setPosition(designPoint(s.icon.x, s.icon.y));
}

void spa_screen_playarea::scheduleTimer(int k) {
    const SpaStep& s = kSpaSteps[k];
    switch (s.timer.kind) {
        case SpaTimer::None: break;
        case SpaTimer::Cucumber: scheduleOnce(&spa_screen_playarea::cucumber_method, s.timer.delay); break;
        case SpaTimer::Cucumber2: scheduleOnce(&spa_screen_playarea::cucumber_method2, s.timer.delay); break;
        case SpaTimer::Lotion: scheduleOnce(&spa_screen_playarea::finel_change_var, s.timer.delay); break;
    }
}

void spa_screen_playarea::cucumber_method(float) {
    constexpr int k = stepOfTimer(SpaTimer::Cucumber);
    tool_needto_use = k + 1;
    if (step_icon[k] != nullptr) step_icon[k]->setPosition(2000, 2000);
    pulseIcon(kSpaSteps[k].done.next_pulse);
}

void spa_screen_playarea::cucumber_method2(float) {
    constexpr int k = stepOfTimer(SpaTimer::Cucumber2);
    tool_needto_use = k + 1;
    audio().playEffect(kSlicesPraise);
    // Both slices leave the eyes, and both cucumber tools go.
    for (int j = 1; j <= kLastSpaStep; ++j) {
        if (kSpaSteps[j].kind != SpaToolKind::Cucumber) continue;
        for (gg::Node* node : {step_tool[j], sliceOf(j)})
            if (node != nullptr) node->setVisible(false);
    }
    if (step_icon[k] != nullptr) step_icon[k]->setPosition(2000, 2000);
    complition_particle();
    lockInput(kCucumberLock, false);
}

void spa_screen_playarea::finel_change_var(float) {
    constexpr int k = stepOfTimer(SpaTimer::Lotion);
    iconBack(k);
    park(k, false, 0);
    pulseIcon(kSpaSteps[k].done.next_pulse);
    complition_particle();
    tool_needto_use = k + 1;
    turnPage();
    lockInput(kLotionLock, false);
}
