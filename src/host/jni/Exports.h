// Every native method the host calls: Java_com_morvanta_blackjack_ + class path + method.
//
// Each export converts its Java arguments (strings through UTF-16, byte arrays
// bounded by their length) and calls the entry function of the same name in
// bridge/HostEntries.h; the GameSurface ones drive the engine's start-up and
// frames. Nothing else of the library is visible to the host.
#pragma once

#include "bridge/MessageReceivers.h"

#include <jni.h>

extern "C" {

// Server messages, one per data object of the receiver list:
// Data.<Name>.processKeyValue(int key, String text).
#define BLACKJACK_MESSAGE_EXPORT_DECLARATION(Name, Getter)                                                   \
    JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_##Name##_processKeyValue(                        \
        JNIEnv* env, jclass cls, jint key, jstring text);
// Each entry of the receiver list expands to one declaration: an entry called Name gives
// Java_com_morvanta_blackjack_Data_Name_processKeyValue. Getter is accepted because the list
// passes two values per entry, and goes unused here. A new entry also needs a definition of its
// export, or the host's first call fails to link. JNI writes an underscore inside a Java name as
// _1, and pasting does not add that, so an entry for such a class has to carry the _1 itself.
BLACKJACK_MESSAGE_RECEIVERS(BLACKJACK_MESSAGE_EXPORT_DECLARATION)
#undef BLACKJACK_MESSAGE_EXPORT_DECLARATION

// Service results and queries.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Communication_DataProcess_notifyTargetSocketResult(
    JNIEnv* env, jclass cls, jstring result);
// The jclass parameter means the Java side declares these methods static; an instance method would
// pass a jobject in that place.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Communication_GetHost_notifyTargetLoginResult(
    JNIEnv* env, jclass cls, jstring result);
// The returned string is a local reference that the JVM releases after the Java caller has
// received it, so it must not be stored for later calls. When the body fails under the guard of
// JniGuard.h, the result is null and a Java exception is pending.
JNIEXPORT jstring JNICALL Java_com_morvanta_blackjack_Communication_GetHost_getChangeUrl(JNIEnv* env,
                                                                                         jclass cls,
                                                                                         jstring text);
// The three PingData notifications take no arguments, so which one is called is the whole message.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_PingData_notifyTargetUpdateNetwork(JNIEnv* env,
                                                                                           jclass cls);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_PingData_notifyTargetUpdateLag(JNIEnv* env,
                                                                                       jclass cls);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_PingData_notifyTargetUpdateTimeout(JNIEnv* env,
                                                                                           jclass cls);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_facebookDidLogin(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeTwitterDidLogin(JNIEnv* env,
                                                                                      jclass cls);
// The length is passed beside the array and limits how many bytes are taken, so a larger buffer
// can be handed over with only its first part filled. The notifier and owner are jlong, which is
// 64 bits wide on 32-bit and 64-bit devices alike.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeNotifyReadFileFromHttpURL(
    JNIEnv* env, jclass cls, jbyteArray data, jlong length, jlong notifier, jlong owner);
// Keeps the notifier, owner order of the read notification. Both are jlong, so swapping them in
// one place would still compile and link. No bytes come back for a write, only its success.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeNotifyWriteFileFromHttpURL(
    JNIEnv* env, jclass cls, jboolean success, jlong notifier, jlong owner);
// The value is a jint, not a jboolean, so the Java declaration has to take an int. The JVM finds a
// method that is not overloaded by its short name, without checking parameter types: a mismatch
// between the two sides links without an error and the argument is then misread.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_setIsEnableAutoLogin(JNIEnv* env, jclass cls,
                                                                                     jint value);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_setNeedRefreshLobby(JNIEnv* env, jclass cls,
                                                                                    jint value);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeSwitchToLobbyScene(JNIEnv* env,
                                                                                         jclass cls);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameInstance_nativeExitGame(JNIEnv* env, jclass cls);

// The profile's accessors and the notifications the host posts.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_setCMoney(JNIEnv* env, jclass cls,
                                                                              jlong money);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_goQuickPlay(JNIEnv* env, jclass cls);
JNIEXPORT jstring JNICALL Java_com_morvanta_blackjack_Data_ProfileData_getAccount(JNIEnv* env, jclass cls);
JNIEXPORT jstring JNICALL Java_com_morvanta_blackjack_Data_ProfileData_getSessionKey(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_setSessionKey(JNIEnv* env, jclass cls,
                                                                                  jstring key);
JNIEXPORT jstring JNICALL Java_com_morvanta_blackjack_Data_ProfileData_getFaceBookOldSessionKey(JNIEnv* env,
                                                                                                jclass cls);
// Here the length is a jint, unlike the jlong of nativeNotifyReadFileFromHttpURL, and the Java
// declaration must match that width.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_setPlayerPhotoImageData(JNIEnv* env,
                                                                                            jclass cls,
                                                                                            jbyteArray data,
                                                                                            jint length);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessage(JNIEnv* env,
                                                                                            jclass cls,
                                                                                            jstring name);
// A name of its own, not an overload of postNotificationMessage: overloaded native methods need
// the long JNI form, with the argument signature appended to the function name, and the short
// names used here would be ambiguous.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessageWithValue(
    JNIEnv* env, jclass cls, jstring name, jstring value);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_datePickerChange(JNIEnv* env, jclass cls,
                                                                                     jstring date);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_countryChange(JNIEnv* env, jclass cls,
                                                                                  jstring country);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_Data_ProfileData_getVerifySMS(JNIEnv* env, jclass cls,
                                                                                 jstring code);

// The engine's host glue, called by the host's drawing surface.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_surfaceReady(JNIEnv* env, jclass cls,
                                                                            jint width, jint height);
// Runs one frame with the seconds it is given. It belongs after surfaceReady, which starts the
// library, and on the same thread, since the GL context is current there.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_drawFrame(JNIEnv* env, jclass cls,
                                                                         jfloat seconds);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_appBackground(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_appForeground(JNIEnv* env, jclass cls);
// The id tells simultaneous touches apart, so the down, move, up and cancel calls of one finger
// must carry the same id. The coordinates are handed on exactly as the host gives them, without
// scaling or flipping at this boundary.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_touchDown(JNIEnv* env, jclass cls, jint id,
                                                                         jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_touchMove(JNIEnv* env, jclass cls, jint id,
                                                                         jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_touchUp(JNIEnv* env, jclass cls, jint id,
                                                                       jfloat x, jfloat y);
// Ends a touch through a call separate from touchUp, so the library can treat an interrupted touch
// differently from a finished one.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_touchCancel(JNIEnv* env, jclass cls, jint id,
                                                                           jfloat x, jfloat y);
// The key code is passed on as the host's own number; no translation happens in the export.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_keyPressed(JNIEnv* env, jclass cls,
                                                                          jint keyCode);
/// The host's answer to the library's GET `id` (GameSurface.httpGet): a negative status for
/// no answer; the body is the whole array (null: empty).
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_httpDone(JNIEnv* env, jclass cls, jlong id,
                                                                        jint status, jbyteArray body);

} // extern "C"
