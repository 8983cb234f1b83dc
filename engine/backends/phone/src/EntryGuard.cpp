#include "EntryGuard.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "PhoneLog.h"

namespace gg::phone {
namespace {

std::mutex g_lock;

struct Deferred {
    const char* call;
    std::function<bool()> run;
};

thread_local const char* t_inside = nullptr;  // the call this thread is in, if any
thread_local std::vector<Deferred> t_deferred;

// A host that calls back on every call would defer without end.
constexpr size_t kMostDeferred = 64;

}  // namespace

Entry::Entry(const char* call) : call_(call) {
    if (t_inside != nullptr) return;
    g_lock.lock();
    t_inside = call;
    entered_ = true;
}

Entry::~Entry() {
    if (!entered_) return;
    // Deferred calls may defer more of their own; those run in turn.
    for (size_t i = 0; i < t_deferred.size(); ++i) {
        t_inside = t_deferred[i].call;
        std::function<bool()> run = std::move(t_deferred[i].run);
        (void)run();
    }
    t_deferred.clear();
    t_inside = nullptr;
    g_lock.unlock();
}

bool Entry::defer(std::function<bool()> fn) const {
    if (t_deferred.size() >= kMostDeferred) {
        phoneLog(LogPriority::Warn, std::string(call_) + " refused: called back from inside " + t_inside +
                                        " with " + std::to_string(kMostDeferred) + " calls already waiting");
        return false;
    }
    phoneLog(LogPriority::Warn,
             std::string(call_) + " called back from inside " + t_inside + ": it runs once " + t_inside + " is done");
    t_deferred.push_back({call_, std::move(fn)});
    return true;
}

bool Entry::refuse() const {
    phoneLog(LogPriority::Warn, std::string(call_) + " refused: called back from inside " + t_inside);
    return false;
}

}  // namespace gg::phone
