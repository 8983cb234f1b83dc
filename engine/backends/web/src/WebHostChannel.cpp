/*
 * Answers static method lookups and calls by asking the page's host object. A successful
 * findStaticMethod() leaves the address of a stored name in methodId, and the call methods read
 * the name back through it, so the ids are good only while this channel lives.
 */
#include "gg/web/WebHostChannel.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// clang-format off
EM_JS(int, gg_js_host_has, (const char* name, const char* signature), {
    const h = Module.ggPage && Module.ggPage.host;
    return h && h.has(UTF8ToString(name), UTF8ToString(signature)) ? 1 : 0;
});
EM_JS(double, gg_js_host_call, (const char* name), {
    const h = Module.ggPage && Module.ggPage.host;
    if (!h) return NaN;
    const v = h.call(UTF8ToString(name));
    return typeof v === "number" ? v : NaN;
});
// clang-format on

namespace gg::web {

bool WebHostChannel::findStaticMethod(JavaMethodInfo& info) {
    info.env = nullptr;
    info.classRef = nullptr;
    info.methodId = nullptr;
    if (info.className != className_) return false;
    if (gg_js_host_has(info.methodName.c_str(), info.signature.c_str()) == 0) return false;
    // Each name is stored once. Adding at the end of a deque leaves its elements in place, so ids
    // given out earlier stay valid.
    auto known = std::find(names_.begin(), names_.end(), info.methodName);
    if (known == names_.end()) known = names_.insert(names_.end(), info.methodName);
    info.classRef = this;
    info.methodId = &*known;
    return true;
}

void WebHostChannel::callStaticVoid(const JavaMethodInfo& info) {
    if (const auto* name = static_cast<const std::string*>(info.methodId)) gg_js_host_call(name->c_str());
}

float WebHostChannel::callStaticFloat(const JavaMethodInfo& info) {
    const auto* name = static_cast<const std::string*>(info.methodId);
    if (name == nullptr) return 1.0f;
    const double v = gg_js_host_call(name->c_str());
    // NaN stands for a missing host or an answer that is not a number; it becomes 1, as infinity
    // does.
    return std::isfinite(v) ? float(v) : 1.0f;
}

// Clears only the caller's record; the stored name stays for others holding the same id.
void WebHostChannel::releaseLocalRef(JavaMethodInfo& info) {
    info.classRef = nullptr;
    info.methodId = nullptr;
}

}  // namespace gg::web
