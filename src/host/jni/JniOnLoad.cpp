// The library's load hook: keeps the JavaVM and routes the host-method table through it.
#include <jni.h>

#include "host/HostMethods.h"
#include "host/jni/JavaVmHolder.h"
#include "host/jni/JniHostBackend.h"

#include <memory>

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    host::setJavaVm(vm);
    try {
        host::HostMethods::setBackend(std::make_shared<host::JniHostBackend>(vm));
    } catch (...) {
        return JNI_ERR; // out of memory: the JVM refuses the library
    }
    return JNI_VERSION_1_6;
}
