#include "app/InputLock.h"

#include <algorithm>
#include <string>

#include "gg/Engine.h"

namespace app {

namespace {
// The carried re-enable belongs to no node, so no screen change ends it.
const char kToken = 0;
const std::string kKey = "carried input unlock";
}  // namespace

void carryInputUnlock(double seconds) {
    gg::Scheduler& scheduler = gg::Engine::get().scheduler();
    const double pending = scheduler.timeLeft(&kToken, kKey);
    if (pending >= seconds) return;
    scheduler.unschedule(&kToken, kKey);
    scheduler.scheduleOnce(
        &kToken, kKey, [](float) { gg::Engine::get().events().setEnabled(true); }, float(seconds));
}

void cancelCarriedInputUnlock() { gg::Engine::get().scheduler().unschedule(&kToken, kKey); }

}  // namespace app
