// Fuzz target: the key-value store's file reader. Any bytes either parse or are refused; what
// parses is written back identically and reads back to the same values.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "gg/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, int32_t> values;
    if (!gg::KeyValueStore::parse(text, values)) return 0;
    for (const auto& [key, value] : values)
        if (!gg::KeyValueStore::validKey(key)) std::abort();  // a damaged key was let through
    const std::string written = gg::KeyValueStore::serialize(values);
    std::map<std::string, int32_t> again;
    if (!gg::KeyValueStore::parse(written, again) || again != values) std::abort();
    // The format is canonical: a file that parses is exactly what serialize writes for it.
    if (written != text) std::abort();
    return 0;
}
