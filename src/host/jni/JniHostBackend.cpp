#include "host/jni/JniHostBackend.h"

#include "engine/base/Log.h"
#include "host/jni/JniText.h"

#include <pthread.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace host {
namespace {

/// The Java types a host signature may name, as far as the table needs them.
enum class JavaType {
    Void,
    Boolean,
    Int,
    Long,
    Double,
    String,
    StringArray,
    FloatArray,
    Object,         ///< java.lang.Object: takes any reference argument
    OtherReference, ///< any other class or array: takes only null
    Unsupported,    ///< byte, char, short, float: no host argument has these types
};

struct Signature {
    std::vector<JavaType> parameters;
    JavaType result = JavaType::Void;
};

/// Reads one field type at `at` and moves past it; false when malformed.
bool parseType(std::string_view text, std::size_t& at, JavaType& type)
{
    if (at >= text.size()) return false;
    const char kind = text[at++];
    switch (kind) {
    case 'Z':
        type = JavaType::Boolean;
        return true;
    case 'I':
        type = JavaType::Int;
        return true;
    case 'J':
        type = JavaType::Long;
        return true;
    case 'D':
        type = JavaType::Double;
        return true;
    case 'B':
    case 'C':
    case 'S':
    case 'F':
        type = JavaType::Unsupported;
        return true;
    case 'L': {
        const std::size_t end = text.find(';', at);
        if (end == std::string_view::npos || end == at) return false;
        const std::string_view name = text.substr(at, end - at);
        at = end + 1;
        type = name == "java/lang/String"   ? JavaType::String
               : name == "java/lang/Object" ? JavaType::Object
                                            : JavaType::OtherReference;
        return true;
    }
    case '[': {
        const std::size_t elementAt = at;
        JavaType element{};
        if (!parseType(text, at, element)) return false;
        const std::string_view elementText = text.substr(elementAt, at - elementAt);
        type = elementText == "Ljava/lang/String;" ? JavaType::StringArray
               : elementText == "F"                ? JavaType::FloatArray
                                                   : JavaType::OtherReference;
        return true;
    }
    default:
        return false;
    }
}

std::optional<Signature> parseSignature(std::string_view text)
{
    if (text.empty() || text.front() != '(') return std::nullopt;
    Signature signature;
    std::size_t at = 1;
    while (at < text.size() && text[at] != ')') {
        JavaType type{};
        if (!parseType(text, at, type)) return std::nullopt;
        signature.parameters.push_back(type);
    }
    if (at >= text.size()) return std::nullopt;
    ++at; // ')'
    if (at < text.size() && text[at] == 'V') {
        signature.result = JavaType::Void;
        ++at;
    } else if (!parseType(text, at, signature.result)) {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return signature;
}

bool resultSupported(JavaType type)
{
    return type == JavaType::Void || type == JavaType::Boolean || type == JavaType::Int ||
           type == JavaType::Long || type == JavaType::String;
}

/// Whether `arg` may be passed where the signature names `type`.
bool matches(JavaType type, const HostArg& arg)
{
    switch (type) {
    case JavaType::Boolean:
        return std::holds_alternative<bool>(arg);
    case JavaType::Int:
        return std::holds_alternative<std::int32_t>(arg);
    case JavaType::Long:
        return std::holds_alternative<std::int64_t>(arg);
    case JavaType::Double:
        return std::holds_alternative<double>(arg);
    case JavaType::String:
        return std::holds_alternative<HostText>(arg) || std::holds_alternative<std::nullptr_t>(arg);
    case JavaType::StringArray:
        return std::holds_alternative<std::vector<HostText>>(arg) ||
               std::holds_alternative<std::nullptr_t>(arg);
    case JavaType::FloatArray:
        return std::holds_alternative<std::vector<float>>(arg) || std::holds_alternative<std::nullptr_t>(arg);
    case JavaType::Object:
        return std::holds_alternative<HostText>(arg) || std::holds_alternative<std::vector<HostText>>(arg) ||
               std::holds_alternative<std::vector<float>>(arg) || std::holds_alternative<std::nullptr_t>(arg);
    case JavaType::OtherReference:
        return std::holds_alternative<std::nullptr_t>(arg);
    case JavaType::Void:
    case JavaType::Unsupported:
        return false;
    }
    return false;
}

/// The name a thread attached here carries in the JVM's thread dumps.
constexpr const char* kAttachedThreadName = "blackjack native worker";

/// Detaches a thread attached by `currentEnv` as it ends: a thread that ends
/// attached leaks its Java thread object.
void detachOnThreadEnd(void* vm)
{
    static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

/// The key whose destructor detaches an attached thread; false when the
/// process has no key left.
bool detachKey(pthread_key_t& key)
{
    static pthread_key_t made{};
    static const bool ready = pthread_key_create(&made, detachOnThreadEnd) == 0;
    key = made;
    return ready;
}

/// The JNIEnv of the current thread, or null. A thread that is not attached
/// (one the host did not start) is attached as a daemon for the rest of its
/// life, and detached when it ends: attaching for each call would create and
/// throw away a Java thread object every time.
JNIEnv* currentEnv(JavaVM* vm)
{
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    pthread_key_t key{};
    // Without the key the thread could not be detached at its end: no call.
    if (!detachKey(key)) return nullptr;
    JavaVMAttachArgs attach{JNI_VERSION_1_6, const_cast<char*>(kAttachedThreadName), nullptr};
    if (vm->AttachCurrentThreadAsDaemon(&env, &attach) != JNI_OK) return nullptr;
    if (pthread_setspecific(key, vm) != 0) {
        vm->DetachCurrentThread();
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

/// One local frame: every local reference made inside it goes when it ends.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == JNI_OK) {}
    ~LocalFrame()
    {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

/// Clears a pending exception; true when there was one.
bool clearedException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool fitsJavaSize(std::size_t size)
{
    return size <= static_cast<std::size_t>(std::numeric_limits<jsize>::max());
}

/// Converts one argument into `value`; false (an exception may be pending)
/// when the JVM could not build it.
bool convert(JNIEnv* env, jclass stringClass, const HostArg& arg, jvalue& value)
{
    value.l = nullptr;
    if (const auto* i = std::get_if<std::int32_t>(&arg)) {
        value.i = *i;
    } else if (const auto* j = std::get_if<std::int64_t>(&arg)) {
        value.j = *j;
    } else if (const auto* z = std::get_if<bool>(&arg)) {
        value.z = *z ? JNI_TRUE : JNI_FALSE;
    } else if (const auto* d = std::get_if<double>(&arg)) {
        value.d = *d;
    } else if (const auto* text = std::get_if<HostText>(&arg)) {
        if (*text) {
            value.l = jni::newString(env, **text);
            if (!value.l) return false;
        }
    } else if (const auto* texts = std::get_if<std::vector<HostText>>(&arg)) {
        if (!fitsJavaSize(texts->size()) || !stringClass) return false;
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts->size()), stringClass, nullptr);
        if (!array) return false;
        for (std::size_t k = 0; k < texts->size(); ++k) {
            const HostText& element = (*texts)[k];
            if (!element) continue; // the array starts out all null
            jstring string = jni::newString(env, *element);
            if (!string) return false;
            env->SetObjectArrayElement(array, static_cast<jsize>(k), string);
            env->DeleteLocalRef(string); // keeps the frame small for long lists
            if (env->ExceptionCheck()) return false;
        }
        value.l = array;
    } else if (const auto* floats = std::get_if<std::vector<float>>(&arg)) {
        static_assert(std::is_same_v<jfloat, float>);
        if (!fitsJavaSize(floats->size())) return false;
        const auto count = static_cast<jsize>(floats->size());
        jfloatArray array = env->NewFloatArray(count);
        if (!array) return false;
        if (count > 0) env->SetFloatArrayRegion(array, 0, count, floats->data());
        if (env->ExceptionCheck()) return false;
        value.l = array;
    }
    // nullptr: a null reference, already set.
    return true;
}

std::string describe(const HostMethod& method)
{
    return method.classPath + "." + method.name + " " + method.signature;
}

/// A global reference to the class at `path`, or null (the lookup's
/// exception cleared) when it is missing.
jclass globalClass(JNIEnv* env, const char* path)
{
    jclass local = env->FindClass(path);
    if (clearedException(env) || !local) return nullptr; // NoClassDefFoundError, or its initializer threw
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    clearedException(env);
    return global;
}

} // namespace

JniHostBackend::JniHostBackend(JavaVM* vm, JNIEnv* env, std::span<const char* const> classPaths) : vm_(vm)
{
    if (!vm_ || !env) return;
    for (const char* path : classPaths) {
        if (!path || classes_.contains(path)) continue;
        classes_.emplace(path, globalClass(env, path));
    }
    stringClass_ = globalClass(env, "java/lang/String");
}

JniHostBackend::~JniHostBackend()
{
    // Only from an attached thread: attaching here could be during the JVM's
    // own shutdown, when no thread may enter it any more.
    void* env = nullptr;
    if (!vm_ || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return;
    auto* jni = static_cast<JNIEnv*>(env);
    for (const auto& [path, hostClass] : classes_) {
        if (hostClass) jni->DeleteGlobalRef(hostClass);
    }
    if (stringClass_) jni->DeleteGlobalRef(stringClass_);
}

jclass JniHostBackend::classFor(const std::string& classPath) const
{
    const auto found = classes_.find(classPath);
    return found == classes_.end() ? nullptr : found->second;
}

jmethodID JniHostBackend::methodFor(JNIEnv* env, jclass hostClass, const HostMethod& method)
{
    MethodKey key{method.classPath, method.name, method.signature};
    {
        std::lock_guard lock(methodsMutex_);
        const auto found = methods_.find(key);
        if (found != methods_.end()) return found->second;
    }
    // Looked up outside the lock: the lookup may initialise the class, whose
    // initialiser may call back into the library and make a host call. Two
    // threads may both look a new method up; they find the same id.
    jmethodID id = env->GetStaticMethodID(hostClass, method.name.c_str(), method.signature.c_str());
    if (clearedException(env)) id = nullptr; // NoSuchMethodError, or an initialiser threw
    std::lock_guard lock(methodsMutex_);
    return methods_.try_emplace(std::move(key), id).first->second;
}

std::optional<HostResult> JniHostBackend::call(const HostMethod& method, const std::vector<HostArg>& args)
{
    const std::optional<Signature> signature = parseSignature(method.signature);
    if (!signature || !resultSupported(signature->result)) {
        engine::logDiagnostic("host call not made, unsupported signature: " + describe(method));
        return std::nullopt;
    }
    bool argumentsMatch = signature->parameters.size() == args.size();
    for (std::size_t k = 0; argumentsMatch && k < args.size(); ++k) {
        argumentsMatch = matches(signature->parameters[k], args[k]);
    }
    if (!argumentsMatch) {
        engine::logDiagnostic("host call not made, arguments do not match the signature: " +
                              describe(method));
        return std::nullopt;
    }

    jclass hostClass = classFor(method.classPath);
    if (!hostClass) return std::nullopt; // not found when the library was loaded, or not a host class
    JNIEnv* env = currentEnv(vm_);
    // A call with an exception already pending would be undefined; that
    // exception belongs to whoever raised it, so leave it for them.
    if (!env || env->ExceptionCheck()) return std::nullopt;

    const LocalFrame frame(env, static_cast<jint>(8 + args.size()));
    if (!frame.pushed()) {
        clearedException(env);
        return std::nullopt;
    }

    jmethodID id = methodFor(env, hostClass, method);
    if (!id) return std::nullopt;

    std::vector<jvalue> values(args.size());
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (!convert(env, stringClass_, args[k], values[k])) {
            clearedException(env);
            return std::nullopt;
        }
    }
    const jvalue* argv = values.empty() ? nullptr : values.data();

    switch (signature->result) {
    case JavaType::Void:
        env->CallStaticVoidMethodA(hostClass, id, argv);
        if (clearedException(env)) return std::nullopt;
        return HostResult{std::monostate{}};
    case JavaType::Boolean: {
        const jboolean result = env->CallStaticBooleanMethodA(hostClass, id, argv);
        if (clearedException(env)) return std::nullopt;
        return HostResult{result != JNI_FALSE};
    }
    case JavaType::Int: {
        const jint result = env->CallStaticIntMethodA(hostClass, id, argv);
        if (clearedException(env)) return std::nullopt;
        return HostResult{static_cast<std::int32_t>(result)};
    }
    case JavaType::Long:
        env->CallStaticLongMethodA(hostClass, id, argv);
        if (clearedException(env)) return std::nullopt;
        return HostResult{std::monostate{}};
    case JavaType::String: {
        auto result = static_cast<jstring>(env->CallStaticObjectMethodA(hostClass, id, argv));
        if (clearedException(env)) return std::nullopt;
        jni::JavaString text = jni::readString(env, result);
        if (!text.ok) {
            clearedException(env);
            return std::nullopt;
        }
        return HostResult{std::move(text.text)};
    }
    default:
        return std::nullopt; // excluded by resultSupported
    }
}

} // namespace host
