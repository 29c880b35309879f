#include "host/jni/JniHostBackend.h"

#include "engine/base/Log.h"
#include "host/jni/JniText.h"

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

/// The JNIEnv of the current thread; a thread that was not attached is
/// attached for this call only, so no thread stays attached behind the
/// host's back (an attached thread that ends without detaching leaks its
/// Java thread object and keeps the JVM from shutting down).
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm)
    {
        if (!vm) return;
        void* env = nullptr;
        const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
        if (state == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (state == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
            attachedVm_ = vm;
        }
    }
    ~ThreadEnv()
    {
        if (attachedVm_) attachedVm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    JNIEnv* get() const { return env_; }

private:
    JNIEnv* env_ = nullptr;
    JavaVM* attachedVm_ = nullptr;
};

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
bool convert(JNIEnv* env, const HostArg& arg, jvalue& value)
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
        if (!fitsJavaSize(texts->size())) return false;
        jclass stringClass = env->FindClass("java/lang/String");
        if (!stringClass) return false;
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts->size()), stringClass, nullptr);
        env->DeleteLocalRef(stringClass);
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

} // namespace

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

    const ThreadEnv threadEnv(vm_);
    JNIEnv* env = threadEnv.get();
    // A call with an exception already pending would be undefined; that
    // exception belongs to whoever raised it, so leave it for them.
    if (!env || env->ExceptionCheck()) return std::nullopt;

    const LocalFrame frame(env, static_cast<jint>(8 + args.size()));
    if (!frame.pushed()) {
        clearedException(env);
        return std::nullopt;
    }

    jclass hostClass = env->FindClass(method.classPath.c_str());
    if (clearedException(env) || !hostClass) return std::nullopt; // NoClassDefFoundError
    jmethodID id = env->GetStaticMethodID(hostClass, method.name.c_str(), method.signature.c_str());
    if (clearedException(env) || !id) return std::nullopt; // NoSuchMethodError, or an initializer threw

    std::vector<jvalue> values(args.size());
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (!convert(env, args[k], values[k])) {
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
