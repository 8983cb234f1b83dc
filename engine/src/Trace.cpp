#include "gg/Trace.h"

namespace gg {

void Trace::asset(const std::string& kind, const std::string& file, bool found) const {
    if (!assets_ || !sink_) return;
    // Each file is reported once per kind: the first look-up is the one that opens it.
    if (!assetsReported_.insert(kind + '\n' + file).second) return;
    TraceEvent e{"asset", {}};
    e.add("kind", kind).add("file", file).add("found", found);
    sink_->onEvent(e);
}

}  // namespace gg
