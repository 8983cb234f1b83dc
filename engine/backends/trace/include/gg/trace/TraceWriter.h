#pragma once
// The JSON-lines trace: every engine event and every driver event as one line with the clock.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "gg/trace/JsonWriter.h"
#include "gg/Trace.h"

namespace gg {

/// Writes trace lines {"t":..,"f":..,"ev":.., fields...} to a stream. Lines are collected and
/// written in blocks; the player flushes after every script command, so a crash keeps the lines
/// of every command before the one that crashed.
class TraceWriter : public gg::TraceSink {
public:
    /// seconds: the driver's clock; frames: frames run so far. out may be null (nothing written).
    TraceWriter(std::FILE* out, std::function<double()> seconds, std::function<uint64_t()> frames);
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    /// An engine event.
    void onEvent(const gg::TraceEvent& event) override;
    /// A driver event: fields writes the fields after "ev" into the open object.
    void write(std::string_view ev, const std::function<void(JsonWriter&)>& fields);
    /// Writes out the collected lines.
    void flush();
    /// Whether lines go anywhere.
    [[nodiscard]] bool enabled() const { return out_ != nullptr; }
    /// Whether every line so far was written completely.
    [[nodiscard]] bool ok() const { return ok_; }

private:
    std::FILE* out_;
    JsonWriter line_;
    std::string pending_;
    std::function<double()> seconds_;
    std::function<uint64_t()> frames_;
    bool ok_ = true;
};

/// Writes one trace field value.
void writeTraceValue(JsonWriter& w, const gg::TraceValue& v);

}  // namespace gg
