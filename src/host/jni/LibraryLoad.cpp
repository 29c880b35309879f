#include "host/jni/LibraryLoad.h"

#include "engine/services/SilentServices.h"
#include "host/HostMethods.h"
#include "host/jni/JavaVmHolder.h"
#include "host/jni/JniHostBackend.h"

#include <memory>

namespace host::jni {

bool startLibrary(JavaVM* vm, JNIEnv* /*env*/)
{
    setJavaVm(vm);
    try {
        engine::installSilentServices();
        HostMethods::setBackend(std::make_shared<JniHostBackend>(vm));
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace host::jni
