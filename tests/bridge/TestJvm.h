#pragma once
// The test process's one Java machine, shared by every test that needs it.

#include <jni.h>

#include <string>

namespace bridgetest {

/// The machine, started on first use with the Java host class and the test fixtures on its
/// class path and the JNI checks on (they report local references left behind and JNI calls
/// made with an exception pending).
JavaVM* testJvm();
/// The calling thread's JNI environment.
JNIEnv* testEnv();
/// What the machine reported since the last call (empty when all was well); forgets it.
std::string takeJvmMessages();
/// The value of static int field `field` of class `className`.
int staticInt(const char* className, const char* field);

}  // namespace bridgetest
