/*
 * Keeps one process-wide JavaVM pointer in an atomic, so threads other than the one that stored it
 * can read it without a data race.
 */
#include "host/jni/JavaVmHolder.h"

#include <atomic>

namespace host {
namespace {
std::atomic<JavaVM*> loadedVm{nullptr};
}

void setJavaVm(JavaVM* vm)
{
    loadedVm.store(vm);
}

JavaVM* javaVm()
{
    return loadedVm.load();
}

} // namespace host
