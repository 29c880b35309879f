// The library's load hook.
#include <jni.h>

#include "host/jni/LibraryLoad.h"

// Fetches the loading thread's JNIEnv and starts the library with it; JNI_ERR from either step
// makes the JVM refuse the load.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    return host::jni::startLibrary(vm, static_cast<JNIEnv*>(env)) ? JNI_VERSION_1_6 : JNI_ERR;
}
