#include "gg/DescribedGlobals.h"

namespace gg {
namespace {

// Made on first use: registrations run during static initialisation, in any order of files.
std::vector<DescribedGlobal>& registry() {
    static std::vector<DescribedGlobal> globals;
    return globals;
}

}  // namespace

const std::vector<DescribedGlobal>& describedGlobals() { return registry(); }

void writeDescribedGlobals(StateWriter& w) {
    for (const DescribedGlobal& g : registry()) g.write(w);
}

GlobalsRegistration::GlobalsRegistration(std::initializer_list<DescribedGlobal> globals) {
    for (const DescribedGlobal& g : globals) registry().push_back(g);
}

}  // namespace gg
