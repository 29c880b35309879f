// The library's load hook: keeps the JavaVM for the host calls made later.
#include <jni.h>

#include "host/jni/JavaVmHolder.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    host::setJavaVm(vm);
    return JNI_VERSION_1_6;
}
