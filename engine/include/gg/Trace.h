#pragma once
// What the engine reports about itself: a stream of events with named fields, written by the
// player as the JSON-lines trace and read by tests.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gg {

/// A field value: null, bool, integer, float, or text.
using TraceValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

/// One event: its kind ("log", "sfx", "host", ...) and its fields in order.
struct TraceEvent {
    std::string ev;
    std::vector<std::pair<std::string, TraceValue>> fields;

    TraceEvent& add(std::string key, TraceValue v) {
        fields.emplace_back(std::move(key), std::move(v));
        return *this;
    }
    /// The value of a field, or null.
    [[nodiscard]] const TraceValue* get(const std::string& key) const {
        for (auto& [k, v] : fields)
            if (k == key) return &v;
        return nullptr;
    }
};

/// Receives engine events.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void onEvent(const TraceEvent& event) = 0;
};

/// Forwards events to a sink, if one is set.
class Trace {
public:
    void setSink(TraceSink* sink) { sink_ = sink; }
    [[nodiscard]] TraceSink* sink() const { return sink_; }
    void emit(const TraceEvent& e) const {
        if (sink_) sink_->onEvent(e);
    }
    /// Whether every asset file the engine opens is reported as an "asset" event.
    void setAssetEvents(bool on) { assets_ = on; }
    [[nodiscard]] bool assetEvents() const { return assets_; }
    /// Reports an asset look-up when asset events are on, once per kind and file.
    void asset(const std::string& kind, const std::string& file, bool found) const;

private:
    TraceSink* sink_ = nullptr;
    bool assets_ = false;
    mutable std::set<std::string> assetsReported_;  // "kind\nfile" of what was reported
};

}  // namespace gg
