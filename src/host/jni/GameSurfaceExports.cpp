// The engine's host glue: the host's drawing surface starts the library and runs its frames.
#include "host/jni/Exports.h"

#include "core/HostInput.h"
#include "core/HostStart.h"
#include "engine/director/Director.h"
#include "host/HostHttpClient.h"
#include "host/jni/JniGuard.h"
#include "host/jni/JniText.h"

#include <cstdint>
#include <limits>
#include <new>
#include <vector>

using host::jni::guarded;

extern "C" {

// The lambda may capture the arguments by reference because guarded runs it before returning;
// nothing keeps it for a later frame.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_surfaceReady(JNIEnv* env, jclass, jint width,
                                                                            jint height)
{
    // The host's GL surface: its context is current on this thread for every frame.
    guarded(env, [&] { app::surfaceReady(width, height, engine::ViewSurface::HostContext); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_drawFrame(JNIEnv* env, jclass, jfloat seconds)
{
    // Widening keeps the float's exact value, not its decimal spelling: 0.1f reaches the main loop
    // as about 0.100000001.
    guarded(env, [&] { engine::Director::getInstance()->mainLoop(static_cast<double>(seconds)); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_appBackground(JNIEnv* env, jclass)
{
    // Passed by name, without a lambda, because it takes no arguments; the guard calls it
    // directly.
    guarded(env, app::appBackground);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_appForeground(JNIEnv* env, jclass)
{
    guarded(env, app::appForeground);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_touchDown(JNIEnv* env, jclass, jint id,
                                                                         jfloat x, jfloat y)
{
    // An exception thrown while the touch is handled surfaces in the Java caller once this export
    // returns, as it does for the other input exports.
    guarded(env, [&] { app::touchDown(id, x, y); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_touchMove(JNIEnv* env, jclass, jint id,
                                                                         jfloat x, jfloat y)
{
    guarded(env, [&] { app::touchMove(id, x, y); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_touchUp(JNIEnv* env, jclass, jint id, jfloat x,
                                                                       jfloat y)
{
    guarded(env, [&] { app::touchUp(id, x, y); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_touchCancel(JNIEnv* env, jclass, jint id,
                                                                           jfloat x, jfloat y)
{
    guarded(env, [&] { app::touchCancel(id, x, y); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_keyPressed(JNIEnv* env, jclass, jint keyCode)
{
    guarded(env, [&] { app::keyPressed(keyCode); });
}

// A 200 answer with a three-byte body arrives as status 200 and size 3; a null body gives size 0
// with the status unchanged.
JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_httpDone(JNIEnv* env, jclass, jlong id,
                                                                        jint status, jbyteArray body)
{
    guarded(env, [&] {
        std::vector<jbyte> bytes;
        try {
            // The largest 64-bit limit leaves the array's own length as the only bound on the
            // copy.
            bytes = host::jni::readBytes(env, body, std::numeric_limits<std::int64_t>::max());
        } catch (const std::bad_alloc&) {
            // Must come before the rethrow, which leaves the lambda and makes the guard raise
            // OutOfMemoryError in the host.
            host::httpDone(id, -1, nullptr, 0); // the request still ends, as unanswered
            throw;
        }
        // Kept outside the try block: an allocation failure inside this call must not report the
        // same id a second time. The bytes belong to the local vector, so the pointer is valid
        // only until the call returns.
        host::httpDone(id, status, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    });
}

} // extern "C"
