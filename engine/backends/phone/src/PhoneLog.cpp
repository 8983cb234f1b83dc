/*
 * Passes each message through printable() before the platform's log gets it; off Android the
 * priority is dropped.
 */
#include "PhoneLog.h"

#include "gg/Printable.h"

#ifdef __ANDROID__
#include <android/log.h>
#else
#include <cstdio>
#endif

namespace gg::phone {

void phoneLog(LogPriority priority, const std::string& rawText) {
    const std::string text = printable(rawText);  // a call's words may quote outside bytes
#ifdef __ANDROID__
    // The cast relies on LogPriority's values being Android's own.
    __android_log_write(int(priority), "glimmerglow", text.c_str());
#else
    (void)priority;
    std::fprintf(stderr, "glimmerglow: %s\n", text.c_str());
#endif
}

}  // namespace gg::phone
