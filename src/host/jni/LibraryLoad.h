// What the shared object does when the JVM loads it.
#pragma once

#include <jni.h>

namespace host::jni {

/// Keeps the JVM, installs the outside services of a device (the message box
/// and the sound through the host, analytics that keep nothing) and routes
/// the host-method table through the JVM. `env` is the loading thread's, on
/// which the application's class loader is current (the only place a native
/// library can find the application's classes from any thread later). False
/// when memory ran out: the JVM then refuses the library.
bool startLibrary(JavaVM* vm, JNIEnv* env);

} // namespace host::jni
