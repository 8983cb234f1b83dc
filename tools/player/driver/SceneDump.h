#pragma once
// The scene dump: the running scene's node tree with the game's shared state.

#include <string>

#include "gg/trace/JsonWriter.h"

namespace gg {
class Engine;
class Node;
}  // namespace gg

namespace player {

using gg::JsonWriter;

/// Writes the dump's fields after t and f (screen, input_enabled, globals, store, view, root)
/// into the open object; "globals" holds the game's described globals (gg/DescribedGlobals.h).
void writeDumpFields(JsonWriter& w, gg::Engine& engine);
/// Writes one node and its subtree as a JSON object.
void writeNode(JsonWriter& w, const gg::Node& node);
/// The node's dump name: its own name, else a snake_case name of its picture or its type.
[[nodiscard]] std::string dumpName(const gg::Node& node);
/// "Loading_BG-2.png" -> "loading_bg_2"; "LayerColor" -> "layer_color".
[[nodiscard]] std::string snakeName(std::string_view text, bool splitCamelCase);
/// The running screen: the name of the running scene's first child; "" when there is none.
[[nodiscard]] std::string runningScreen(gg::Engine& engine);

}  // namespace player
