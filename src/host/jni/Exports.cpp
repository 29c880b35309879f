// The exports for server messages, host service results and the profile's accessors.
#include "host/jni/Exports.h"

#include "bridge/HostEntries.h"
#include "host/jni/JniGuard.h"
#include "host/jni/JniText.h"

#include <cstdint>
#include <new>
#include <string>
#include <vector>

using host::jni::guarded;
using host::jni::TextArg;
using host_entry::MessageReceiver;

namespace {

/// The bytes read from a Java array as the entry functions take them: never
/// null, also when none were read, since only a null array means "no data".
const std::uint8_t* bytePointer(const std::vector<jbyte>& bytes)
{
    // data() of an empty vector may be null, which an entry would take for "no data". The static
    // byte gives a valid address for the whole run; callers pass a size of 0 with it, so its value
    // is not content.
    static constexpr std::uint8_t kNoBytes[1] = {0};
    return bytes.empty() ? kNoBytes : reinterpret_cast<const std::uint8_t*>(bytes.data());
}

// Common body of the processKeyValue exports. The text is converted inside the guard, and
// `message` lives until processKeyValue has returned, so the pointer holds for the whole call. A
// text that could not be converted drops the message.
void deliver(JNIEnv* env, MessageReceiver receiver, jint key, jstring text)
{
    guarded(env, [&] {
        const TextArg message(env, text);
        if (message.ok()) host_entry::processKeyValue(receiver, key, message.get());
    });
}

/// Calls `entry` with the UTF-8 form of `text` (null for a null string).
template <typename Entry> void withText(JNIEnv* env, jstring text, Entry entry)
{
    // `entry` can be a plain function or a lambda taking one text pointer. The pointer comes from
    // `arg`, which ends with this lambda, so an entry must not count on it after returning. When
    // the conversion fails, `entry` is not called at all.
    guarded(env, [&] {
        const TextArg arg(env, text);
        if (arg.ok()) entry(arg.get());
    });
}

/// A new Java string with the text an entry function returns.
template <typename Entry> jstring returnText(JNIEnv* env, Entry entry)
{
    // The entry call and the making of the Java string both run inside the guard. The lambda names
    // its return type so that guarded yields a jstring.
    return guarded(env, [&]() -> jstring { return host::jni::newString(env, entry()); });
}

} // namespace

extern "C" {

// `Name` is used twice: pasted into the exported symbol, where it must equal the Java class name,
// and as the MessageReceiver enumerator. GameData would give a symbol ending in
// Data_GameData_processKeyValue that delivers to MessageReceiver::GameData. `Getter` is not used
// here, but the macro must accept it because the receiver list passes two arguments.
#define BLACKJACK_MESSAGE_EXPORT(Name, Getter)                                                               \
    JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_##Name##_processKeyValue(JNIEnv* env, jclass,    \
                                                                                     jint key, jstring text) \
    {                                                                                                        \
        deliver(env, MessageReceiver::Name, key, text);                                                      \
    }
// Makes one export for each receiver in the list, so a new receiver needs no code here, only a
// Java class of the same name with a matching native method.
BLACKJACK_MESSAGE_RECEIVERS(BLACKJACK_MESSAGE_EXPORT)
#undef BLACKJACK_MESSAGE_EXPORT

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Communication_DataProcess_notifyTargetSocketResult(
    JNIEnv* env, jclass, jstring result)
{
    // A null result string reaches the entry as a null pointer rather than as an empty text.
    withText(env, result, host_entry::notifyTargetSocketResult);
}

JNIEXPORT void JNICALL
Java_com_morvanta_blackjack_Communication_GetHost_notifyTargetLoginResult(JNIEnv* env, jclass, jstring result)
{
    withText(env, result, host_entry::notifyTargetLoginResult);
}

JNIEXPORT jstring JNICALL Java_com_morvanta_blackjack_Communication_GetHost_getChangeUrl(JNIEnv* env, jclass,
                                                                                         jstring text)
{
    // Takes a text and returns one, which neither withText nor returnText does. `url` must live
    // until getChangeUrl has returned; an argument that cannot be converted gives Java a null.
    return guarded(env, [&]() -> jstring {
        const TextArg url(env, text);
        if (!url.ok()) return nullptr;
        return host::jni::newString(env, host_entry::getChangeUrl(url.get()));
    });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_PingData_notifyTargetUpdateNetwork(JNIEnv* env,
                                                                                           jclass)
{
    // An entry without arguments or result goes to guarded as it is, with no lambda around it.
    guarded(env, host_entry::pingUpdateNetwork);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_PingData_notifyTargetUpdateLag(JNIEnv* env, jclass)
{
    guarded(env, host_entry::pingUpdateLag);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_PingData_notifyTargetUpdateTimeout(JNIEnv* env,
                                                                                           jclass)
{
    guarded(env, host_entry::pingUpdateTimeout);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_facebookDidLogin(JNIEnv* env, jclass)
{
    guarded(env, host_entry::facebookDidLogin);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeTwitterDidLogin(JNIEnv* env, jclass)
{
    guarded(env, host_entry::twitterDidLogin);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeNotifyReadFileFromHttpURL(
    JNIEnv* env, jclass, jbyteArray data, jlong length, jlong notifier, jlong owner)
{
    guarded(env, [&] {
        // The completion runs even without data: it releases the owner.
        std::vector<jbyte> bytes;
        // Only the read stands inside the try. If it runs out of memory, the handler completes the
        // transfer, and the rethrow both tells the guard and skips the call below, so the
        // completion does not run twice for one transfer.
        try {
            bytes = host::jni::readBytes(env, data, length);
        } catch (const std::bad_alloc&) {
            host_entry::notifyReadFileFromHttpURL(nullptr, 0, notifier, owner); // completes as failed
            throw;
        }
        // Null data stays null, while an empty array arrives as a valid pointer with size 0, so
        // the entry can tell a failed transfer from an empty file. The size is that of the bytes
        // read, not the `length` Java passed.
        host_entry::notifyReadFileFromHttpURL(data ? bytePointer(bytes) : nullptr,
                                              static_cast<std::int64_t>(bytes.size()), notifier, owner);
    });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeNotifyWriteFileFromHttpURL(
    JNIEnv* env, jclass, jboolean success, jlong notifier, jlong owner)
{
    // A jboolean is an 8-bit integer; comparing it with JNI_FALSE turns every nonzero value into
    // true. `notifier` and `owner` pass through unchanged, as the 64-bit numbers Java gave.
    guarded(env, [&] { host_entry::notifyWriteFileFromHttpURL(success != JNI_FALSE, notifier, owner); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_setIsEnableAutoLogin(JNIEnv* env, jclass,
                                                                                     jint value)
{
    // The integer goes on as given; it is not reduced to true or false here.
    guarded(env, [&] { host_entry::setIsEnableAutoLogin(value); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_setNeedRefreshLobby(JNIEnv* env, jclass,
                                                                                    jint value)
{
    guarded(env, [&] { host_entry::setNeedRefreshLobby(value); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeSwitchToLobbyScene(JNIEnv* env, jclass)
{
    guarded(env, host_entry::switchToLobbyScene);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeExitGame(JNIEnv* env, jclass)
{
    guarded(env, host_entry::exitGame);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_setCMoney(JNIEnv* env, jclass,
                                                                              jlong money)
{
    // A jlong has 64 bits, and the amount is passed on without narrowing it here.
    guarded(env, [&] { host_entry::setCMoney(money); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_goQuickPlay(JNIEnv* env, jclass)
{
    guarded(env, host_entry::goQuickPlay);
}

JNIEXPORT jstring JNICALL Java_com_morvanta_blackjack_Data_ProfileData_getAccount(JNIEnv* env, jclass)
{
    // Each call makes a new Java string, so Java holds a copy that later changes in the library do
    // not reach.
    return returnText(env, host_entry::getAccount);
}

JNIEXPORT jstring JNICALL Java_com_morvanta_blackjack_Data_ProfileData_getSessionKey(JNIEnv* env, jclass)
{
    return returnText(env, host_entry::getSessionKey);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_setSessionKey(JNIEnv* env, jclass,
                                                                                  jstring key)
{
    // As with the other text setters, a null key is passed on as null, and the entry decides what
    // that means.
    withText(env, key, host_entry::setSessionKey);
}

JNIEXPORT jstring JNICALL Java_com_morvanta_blackjack_Data_ProfileData_getFaceBookOldSessionKey(JNIEnv* env,
                                                                                                jclass)
{
    return returnText(env, host_entry::getFaceBookOldSessionKey);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_setPlayerPhotoImageData(JNIEnv* env,
                                                                                            jclass,
                                                                                            jbyteArray data,
                                                                                            jint length)
{
    guarded(env, [&] {
        // Only a null array stops here. An empty one goes on and reaches the entry as a valid
        // pointer with length 0.
        if (!data) return; // null data does nothing
        const std::vector<jbyte> bytes = host::jni::readBytes(env, data, length);
        // Pointer and count both come from `bytes`, so they describe the same buffer even where
        // `length` differs. The bytes come from one Java array, whose length is itself an int, so
        // the cast loses nothing. The buffer is freed when the lambda ends, after the entry has
        // returned.
        host_entry::setPlayerPhotoImageData(bytePointer(bytes), static_cast<int>(bytes.size()));
    });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessage(JNIEnv* env,
                                                                                            jclass,
                                                                                            jstring name)
{
    withText(env, name, host_entry::postNotificationMessage);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessageWithValue(
    JNIEnv* env, jclass, jstring name, jstring value)
{
    guarded(env, [&] {
        // Each text is checked before the next is converted, because a failed conversion may leave
        // a Java exception pending, and most JNI functions must not be called then. Both objects
        // stay alive until the entry returns; if either fails, nothing is posted.
        const TextArg nameArg(env, name);
        if (!nameArg.ok()) return;
        const TextArg valueArg(env, value);
        if (!valueArg.ok()) return;
        host_entry::postNotificationMessageWithValue(nameArg.get(), valueArg.get());
    });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_datePickerChange(JNIEnv* env, jclass,
                                                                                     jstring date)
{
    // The date travels as plain text; its form is not checked on this side.
    withText(env, date, host_entry::datePickerChange);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_countryChange(JNIEnv* env, jclass,
                                                                                  jstring country)
{
    withText(env, country, host_entry::countryChange);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_getVerifySMS(JNIEnv* env, jclass,
                                                                                 jstring code)
{
    // Despite the name nothing goes back to Java: the code is handed in as text, and the export
    // returns void.
    withText(env, code, host_entry::getVerifySMS);
}

} // extern "C"
