/*
 * Answers static Java calls without a Java machine: a look-up stores a pointer to a kHostMethods
 * row as the method identifier, and the later call reads it back to choose the behaviour. The
 * table is static, so the pointer stays valid.
 */
#include "BuiltinHost.h"

namespace host {
namespace {

/// The table row a look-up found; the row stands in for the method identifier.
const HostMethod* rowOf(const gg::JavaMethodInfo& info) {
    return static_cast<const HostMethod*>(info.methodId);
}

}  // namespace

bool BuiltinHost::findStaticMethod(gg::JavaMethodInfo& info) {
    // Cleared first, so a failed look-up leaves no earlier result behind.
    info.env = nullptr;
    info.classRef = nullptr;
    info.methodId = nullptr;
    if (info.className != className_) return false;
    const HostMethod* row = behaviour_.method(info.methodName, info.signature);
    if (!row) return false;
    info.classRef = this;
    info.methodId = const_cast<HostMethod*>(row);
    return true;
}

void BuiltinHost::callStaticVoid(const gg::JavaMethodInfo& info) {
    // A null row, after a failed or released look-up, does nothing.
    if (const HostMethod* row = rowOf(info)) behaviour_.perform(row->name);
}

float BuiltinHost::callStaticFloat(const gg::JavaMethodInfo& info) {
    const HostMethod* row = rowOf(info);
    if (!row || row->effect != HostEffect::ScaleFactor) return 1.0f;
    return behaviour_.scaleLevel();
}

void BuiltinHost::releaseLocalRef(gg::JavaMethodInfo& info) {
    info.classRef = nullptr;
    info.methodId = nullptr;
}

}  // namespace host
