#pragma once
// The host channel of the browser: the host activity's static methods answered by the page's
// JavaScript host object (Module.ggPage.host, web/page/host.js), which decides what each shows.

#include <deque>
#include <string>

#include "gg/JavaInterface.h"

namespace gg::web {

/// Finds a method when the class path is the host activity's and the page's host object has a
/// method of that name and signature; calls go to the page.
class WebHostChannel final : public HostChannel {
public:
    /// The host activity's class path (slash form), as the game asks for it.
    explicit WebHostChannel(std::string className) : className_(std::move(className)) {}

    bool findStaticMethod(JavaMethodInfo& info) override;
    void callStaticVoid(const JavaMethodInfo& info) override;
    /// The page's answer; 1 when it gives no finite number.
    float callStaticFloat(const JavaMethodInfo& info) override;
    void releaseLocalRef(JavaMethodInfo& info) override;

private:
    std::string className_;
    std::deque<std::string> names_;  ///< method names found; an entry's address is the method id
};

}  // namespace gg::web
