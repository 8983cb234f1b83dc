#pragma once
// The writer scene dumps hand to whatever describes its state: screens their fields, the game
// its described globals.

#include <string_view>

namespace gg {

/// Collects named values for scene dumps.
class StateWriter {
public:
    virtual ~StateWriter() = default;
    virtual void field(std::string_view name, int value) = 0;
    virtual void field(std::string_view name, float value) = 0;
    virtual void field(std::string_view name, bool value) = 0;
};

}  // namespace gg
