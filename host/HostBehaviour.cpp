/*
 * Applies the HostConfig to the rows of kHostMethods, deciding which methods can be found, which
 * scale is reported and what is shown.
 */
#include "HostBehaviour.h"

#include <string>

namespace host {

bool HostBehaviour::omits(std::string_view method) const {
    // The set's default ordering cannot search by string_view, hence the temporary string.
    return config_.without.count(std::string(method)) != 0;
}

const HostMethod* HostBehaviour::method(std::string_view name, std::string_view signature) const {
    const HostMethod* row = findHostMethod(name);
    if (!row || row->signature != signature || omits(name)) return nullptr;
    return row;
}

float HostBehaviour::scaleLevel() const {
    // Without a clock the time stays 0, so a positive scaleAfter holds the answer at 1.0.
    const double now = config_.gameTime ? config_.gameTime() : 0.0;
    return now >= config_.scaleAfter ? config_.scale : 1.0f;
}

void HostBehaviour::perform(std::string_view method) const {
    const HostMethod* row = findHostMethod(method);
    if (!row || !config_.notices) return;
    switch (row->effect) {
        case HostEffect::Notice: config_.notices->notice(std::string(row->notice)); break;
        case HostEffect::ConfirmExit: config_.notices->confirmExit(); break;
        case HostEffect::ScaleFactor: break;
    }
}

}  // namespace host
