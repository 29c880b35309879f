// The JavaVM that loaded the library, captured once in JNI_OnLoad.
#pragma once

#include <jni.h>

namespace host {

void setJavaVm(JavaVM* vm);
/// Null until the library was loaded by a JVM (never in the desktop host).
JavaVM* javaVm();

} // namespace host
