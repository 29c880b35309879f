// The test library's own export: it makes a host call from a native thread,
// as the library's workers do on a device. The shipped library has no such
// export; this one links the same load hook and host backend.
#include "jvmtest_WorkerProbe.h"

#include "bridge/HostClasses.h"
#include "host/HostMethods.h"
#include "host/jni/JniGuard.h"
#include "host/jni/JniText.h"

#include <string>
#include <thread>

extern "C" JNIEXPORT jstring JNICALL Java_jvmtest_WorkerProbe_callHostFromWorker(JNIEnv* env, jclass)
{
    return host::jni::guarded(env, [&]() -> jstring {
        std::string version;
        std::thread worker([&] { version = host::HostMethods::callString(host_method::kGameVersion); });
        worker.join();
        return host::jni::newString(env, version);
    });
}
