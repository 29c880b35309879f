// The engine's host glue: the host's drawing surface starts the library and runs its frames.
#include "host/jni/Exports.h"

#include "core/HostStart.h"
#include "engine/director/Director.h"
#include "host/jni/JniGuard.h"

using host::jni::guarded;

extern "C" {

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_surfaceReady(JNIEnv* env, jclass, jint width,
                                                                            jint height)
{
    guarded(env, [&] { app::surfaceReady(width, height); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_drawFrame(JNIEnv* env, jclass, jfloat seconds)
{
    guarded(env, [&] { engine::Director::getInstance()->mainLoop(static_cast<double>(seconds)); });
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_appBackground(JNIEnv* env, jclass)
{
    guarded(env, app::appBackground);
}

JNIEXPORT void JNICALL Java_com_morvanta_blackjack_GameSurface_appForeground(JNIEnv* env, jclass)
{
    guarded(env, app::appForeground);
}

} // extern "C"
