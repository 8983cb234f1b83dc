#pragma once
// One call into the library at a time, and never a hang on a call back.
//
// Every native method of the engine class enters through an Entry, which takes the library's
// one lock. A host method that the game calls (an advertisement, a dialog) may call the engine
// class back on the same thread, from inside the call that is running: taking the lock a second
// time would hang that thread for good. Such a call is instead refused with a log line or, for a
// call that answers nothing but whether it was taken (a frame, a touch, pause, resume, the back
// key), run as soon as the call it came from is done, still under the lock.

#include <functional>

namespace gg::phone {

class Entry {
public:
    /// Enters `call` (a name for log lines, which must outlive the call): takes the lock, unless
    /// this thread is inside a call already.
    explicit Entry(const char* call);
    /// Runs the calls deferred meanwhile, then lets go of the lock.
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    /// False for a call back from inside another call: nothing was taken, the call must not run.
    explicit operator bool() const { return entered_; }
    /// A call back without an answer: fn runs once the outer call is done; one log line; true.
    bool defer(std::function<bool()> fn) const;
    /// A call back with an answer: refused; one log line; false.
    bool refuse() const;

private:
    const char* call_;
    bool entered_ = false;
};

}  // namespace gg::phone
