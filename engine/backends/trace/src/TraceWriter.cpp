// Trace lines.

#include "gg/trace/TraceWriter.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <variant>

namespace gg {

namespace {
// Checked only after a whole line is appended, so a block may run past 65536 bytes but never
// splits a line.
constexpr size_t kBlockBytes = 1 << 16;
}  // namespace

TraceWriter::TraceWriter(std::FILE* out, std::function<double()> seconds, std::function<uint64_t()> frames)
    : out_(out), seconds_(std::move(seconds)), frames_(std::move(frames)) {}

// Writes out the last partial block, so the stream must still be open here; it is not closed.
TraceWriter::~TraceWriter() { flush(); }

void writeTraceValue(JsonWriter& w, const gg::TraceValue& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) w.null();
            else if constexpr (std::is_same_v<T, bool>) w.boolean(x);
            else if constexpr (std::is_same_v<T, int64_t>) w.integer(x);
            else if constexpr (std::is_same_v<T, double>) {
                // A value such as 1e300 would not survive the cast to float. The shortest form of
                // a double fits easily in 32 chars. NaN and infinity fail the first test and go to
                // number().
                if (std::isfinite(x) && std::fabs(x) > double(FLT_MAX)) {  // beyond float: print the double
                    char buf[32];
                    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
                    w.raw(std::string_view(buf, size_t(end - buf)));
                } else {
                    w.number(float(x));
                }
            }
            else w.string(x);
        },
        v);
}

void TraceWriter::onEvent(const gg::TraceEvent& event) {
    write(event.ev, [&](JsonWriter& w) {
        for (const auto& [key, value] : event.fields) {
            w.key(key);
            writeTraceValue(w, value);
        }
    });
}

// Time, frame and event name come first, then the callback adds its keys to the object while it is
// still open.
void TraceWriter::write(std::string_view ev, const std::function<void(JsonWriter&)>& fields) {
    if (!out_) return;
    line_.clear();
    line_.beginObject();
    line_.key("t");
    line_.raw(formatSeconds(seconds_()));
    line_.key("f");
    line_.integer(int64_t(frames_()));
    line_.key("ev");
    line_.string(ev);
    fields(line_);
    line_.endObject();
    pending_ += line_.str();
    pending_ += '\n';
    if (pending_.size() >= kBlockBytes) flush();
}

void TraceWriter::flush() {
    if (!out_ || pending_.empty()) return;
    // A short write or failed flush clears ok_; the block is dropped either way, so nothing is
    // written twice.
    if (std::fwrite(pending_.data(), 1, pending_.size(), out_) != pending_.size() || std::fflush(out_) != 0)
        ok_ = false;
    pending_.clear();
}

}  // namespace gg
