#pragma once
// The JSON-lines trace: every engine event and every driver event as one line with the clock.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "JsonWriter.h"
#include "gg/Trace.h"

namespace player {

/// Writes trace lines {"t":..,"f":..,"ev":.., fields...} to a stream, each flushed at once so
/// that a crash keeps what led to it.
class TraceWriter : public gg::TraceSink {
public:
    /// seconds: the driver's clock; frames: frames run so far. out may be null (nothing written).
    TraceWriter(std::FILE* out, std::function<double()> seconds, std::function<uint64_t()> frames);

    /// An engine event.
    void onEvent(const gg::TraceEvent& event) override;
    /// A driver event: fields writes the fields after "ev" into the open object.
    void write(std::string_view ev, const std::function<void(JsonWriter&)>& fields);
    /// Whether lines go anywhere.
    [[nodiscard]] bool enabled() const { return out_ != nullptr; }
    /// Whether every line so far was written completely.
    [[nodiscard]] bool ok() const { return ok_; }

private:
    void emit(JsonWriter& w);

    std::FILE* out_;
    std::function<double()> seconds_;
    std::function<uint64_t()> frames_;
    bool ok_ = true;
};

/// Writes one trace field value.
void writeTraceValue(JsonWriter& w, const gg::TraceValue& v);

}  // namespace player
