// Touch begin in the spa: the two paging arrows, then the icon of the current step, which
// puts its tool in the player's hand.

#include <iterator>

#include "app/GameLog.h"
#include "bridge/AdmobHelper.h"
#include "gg/Actions.h"
#include "gg/Engine.h"
#include "screens/spa/spa_screen_playarea.h"

namespace {
constexpr const char* kClick = "click.mp3";
constexpr float kPageStep = 768;
constexpr float kArrowDelay = 0.5f;     // the next arrow's page turn waits this long
constexpr float kArrowTime = 1.0f;      // seconds of an arrow's page turn
constexpr float kNextArrowLock = 0.8f;  // seconds input pauses after the next arrow
constexpr float kBackArrowLock = 1.0f;  // ... after the back arrow
constexpr int kLastPage = 5;

/// A hint and an advertisement the next arrow gives on reaching a page at a step.
struct ArrowHint {
    int page, step;
    int pulse1, pulse2;  // icons that start pulsing (0: none)
    bool full_ad;        // asks the host for a full-screen advertisement
};

// clang-format off
constexpr ArrowHint kArrowHints[] = {
    // page step pulses  advertisement
    {1,    3,   4,  0,   false},
    {2,    6,   7,  8,   true},
    {3,    9,   11, 0,   false},
    {4,    12,  14, 0,   true},
};
// clang-format on
static_assert(std::size(kArrowHints) == 4, "four hints, on strip pages 1 to 4");
}  // namespace

void spa_screen_playarea::hitTests(gg::Vec2 point) {
    if (app::boxHolds(next_arrow, point)) nextArrow();
    if (app::boxHolds(back_arrow, point)) backArrow();
    if (tool_strip == nullptr) return;
    const gg::Vec2 inStrip = intoChild(tool_strip, point);
    const int k = tool_needto_use;
    if (k >= 1 && k <= kLastSpaStep && app::boxHolds(step_icon[k], inStrip)) pickUp(k);
}

void spa_screen_playarea::pickUp(int k) {
    const SpaStep& s = kSpaSteps[k];
    gg::Node* icon = step_icon[k];
    if (s.pick_restarts && icon != nullptr) icon->stopAllActions();
    tool_using = k;
    if (s.pick_restarts) play_sound_state = 1;
    gg::Engine::get().audio().playEffect(kClick);

    const gg::Vec2 at = icon != nullptr ? icon->position() : designPoint(s.icon.x, s.icon.y);
    if (gg::Node* tool = step_tool[k]) tool->setPosition(at);
    if (s.marker.pick.used && step_marker[k] != nullptr)
        step_marker[k]->setPosition(at.x + s.marker.pick.dx, at.y + s.marker.pick.dy);
    if (gg::Node* companion = companionOf(k); companion != nullptr && s.companion.pick.used)
        companion->setPosition(at.x + s.companion.pick.dx, at.y + s.companion.pick.dy);
    if (icon != nullptr) icon->setPosition(2000, 2000);
    // The lotion's timer starts at the first pick; a pending one is left as it is.
    if (s.timer.kind == SpaTimer::Lotion) scheduleTimer(k);
}

void spa_screen_playarea::nextArrow() {
    using namespace gg::act;
    gg::Engine::get().audio().playEffect(kClick);
    ++strip_page;
    if (back_arrow != nullptr) back_arrow->setPosition(designPoint(30, 380.334534));
    if (tool_strip != nullptr)
        tool_strip->runAction(sequence(delay(kArrowDelay), easeBackInOut(moveBy(kArrowTime, {-kPageStep, 0}))));
    lockInput(kNextArrowLock, false);
    if (strip_page == kLastPage) {
        if (next_arrow != nullptr) next_arrow->setPosition(designPoint(1500, 360.334534));
        if (back_arrow != nullptr) back_arrow->setPosition(designPoint(30, 380.334534));
    }
    if (strip_page >= 1 && strip_page <= kLastPage && next_arrow != nullptr) next_arrow->stopAllActions();
    for (const ArrowHint& hint : kArrowHints) {
        if (hint.page != strip_page || hint.step != tool_needto_use) continue;
        pulseIcon(hint.pulse1);
        pulseIcon(hint.pulse2);
        if (hint.full_ad) AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();
    }
}

void spa_screen_playarea::backArrow() {
    using namespace gg::act;
    gg::Engine::get().audio().playEffect(kClick);
    --strip_page;
    if (next_arrow != nullptr) next_arrow->setPosition(designPoint(735.422363, 380.334534));
    if (tool_strip != nullptr) tool_strip->runAction(easeBackInOut(moveBy(kArrowTime, {kPageStep, 0})));
    lockInput(kBackArrowLock, false);
    if (strip_page == 0) {
        if (back_arrow != nullptr) back_arrow->setPosition(designPoint(-30, 360.334534));
        if (next_arrow != nullptr) next_arrow->setPosition(designPoint(735.422363, 380.334534));
    }
}
