#include "host/jni/LibraryLoad.h"

#include "bridge/HostClasses.h"
#include "host/HostMethods.h"
#include "host/HostServices.h"
#include "host/jni/JavaVmHolder.h"
#include "host/jni/JniHostBackend.h"

#include <memory>

namespace host::jni {

bool startLibrary(JavaVM* vm, JNIEnv* env)
{
    setJavaVm(vm);
    try {
        installHostServices();
        auto backend = std::make_shared<JniHostBackend>(vm, env, host_class::kAll);
        // Never destroyed: the table's reference goes in the process's static
        // destructors, which run while the JVM shuts down, and the backend's
        // destructor would then enter the JVM to release its class references.
        static auto* const lifetime = new std::shared_ptr<JniHostBackend>();
        *lifetime = backend;
        HostMethods::setBackend(std::move(backend));
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace host::jni
