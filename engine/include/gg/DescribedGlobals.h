#pragma once
// Described globals: process-wide values of the game that scene dumps show, each registered
// beside its definition with its name and how to write its value.
//
//   int32_t lives = 3;
//   const gg::GlobalsRegistration registration{gg::describe("lives", lives)};

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "gg/StateWriter.h"

namespace gg {

/// One global as scene dumps show it.
struct DescribedGlobal {
    std::string_view name;                    ///< the dump's field name (static text)
    std::function<void(StateWriter&)> write;  ///< writes the current value under that name
};

/// A global read at the time of each dump (int, float or bool).
template <class T>
DescribedGlobal describe(std::string_view name, const T& value) {
    return {name, [name, &value](StateWriter& w) { w.field(name, value); }};
}

/// The described globals of the process, in the order they were registered.
[[nodiscard]] const std::vector<DescribedGlobal>& describedGlobals();
/// Writes every described global's current value.
void writeDescribedGlobals(StateWriter& w);

/// Registers its globals when constructed; meant for a namespace-scope object beside the
/// definitions, so they are known before the game starts.
class GlobalsRegistration {
public:
    GlobalsRegistration(std::initializer_list<DescribedGlobal> globals);
};

}  // namespace gg
