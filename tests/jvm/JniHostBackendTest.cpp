// The JNI side of the library on a real JVM embedded in this program: the
// host-method backend, the text and byte conversions, and the exports.
//
// The Java host classes are those of the JVM driver (tests/jvm/java). The JVM
// runs with checked JNI; its complaints fail the test through CTest.
#include "host/jni/JniHostBackend.h"
#include "host/jni/Exports.h"
#include "host/jni/JniGuard.h"
#include "host/jni/JniText.h"
#include "host/jni/LibraryLoad.h"

#include "engine/platform/LogCapture.h"
#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"

#include "bridge/HostClasses.h"
#include "bridge/HostEntries.h"
#include "bridge/MvDataQueue.h"
#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/HostStart.h"
#include "data/GameData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "host/HostHttpClient.h"
#include "host/HostMethods.h"
#include "login/LoginChangeURLLayer.h"
#include "toolkit/MemoryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using host::HostArg;
using host::HostMethod;
using host::HostMethods;
using host::HostText;

// Set by JvmEnvironment::SetUp and null again after its TearDown. The JavaVM pointer may be used
// from any thread, but a JNIEnv belongs to one thread, so helpers that use gEnv must run on the
// main thread.
JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr; // the main thread's, which created the JVM

// One JVM serves the whole run: googletest calls SetUp before the first test and TearDown after
// the last. The recorders are Java classes in that JVM, so what one test leaves in them is still
// there for the next until someone takes it.
class JvmEnvironment : public ::testing::Environment {
public:
    // googletest runs no test after a fatal failure here, so the tests may use gVm and gEnv
    // without checking them.
    void SetUp() override
    {
        // The options hold bare pointers into these two strings, so both must stay alive and
        // unchanged until JNI_CreateJavaVM has returned. JVM_TEST_CLASSES must be a string literal
        // supplied by the build.
        std::string classPath = std::string("-Djava.class.path=") + JVM_TEST_CLASSES;
        std::string checked = "-Xcheck:jni";
        JavaVMOption options[] = {{classPath.data(), nullptr}, {checked.data(), nullptr}};
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = 2;
        init.options = options;
        // An option the JVM does not know makes the creation fail. With JNI_TRUE the run could go
        // on without an option that was ignored.
        init.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, &env, &init), JNI_OK);
        gEnv = static_cast<JNIEnv*>(env);
    }
    void TearDown() override
    {
        // gVm is still null when the JVM was never created. DestroyJavaVM waits for every
        // non-daemon Java thread to end, so a native thread left attached as a normal one would
        // hang the program here.
        if (gVm) gVm->DestroyJavaVM();
        gVm = nullptr;
        gEnv = nullptr;
    }
};

/// Fails the test on a pending exception (and clears it).
void expectNoException(JNIEnv* env, const char* where)
{
    // Call this after each JNI step that can throw. Most JNI functions must not be called while an
    // exception is pending, and checked JNI complains when they are. The stack trace is printed
    // first, because clearing the exception loses it.
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Java exception pending " << where;
}

/// A local frame for the test's own JNI work.
struct TestFrame {
    // References made after this point belong to the frame and die with it, so a function using a
    // TestFrame may return C++ values but no local reference. 32 is the number of references
    // planned for, which is why long loops delete theirs as they go.
    explicit TestFrame(JNIEnv* e) : env(e) { EXPECT_EQ(env->PushLocalFrame(32), JNI_OK); }
    ~TestFrame() { env->PopLocalFrame(nullptr); }
    JNIEnv* env;
};

/// The calls a Java recorder (`recorder`, "jvmtest/HostCalls" or
/// "jvmtest/SurfaceCalls") kept since the last take. The lines are ASCII (see
/// HostCalls.render), so the JVM's own conversion reads them.
std::vector<std::string> takeRecordedCalls(const char* recorder)
{
    // Uses the main thread's environment, so a test with a worker thread must join it before
    // taking the calls.
    JNIEnv* env = gEnv;
    TestFrame frame(env);
    jclass calls = env->FindClass(recorder);
    expectNoException(env, "finding the recorder");
    jmethodID take = env->GetStaticMethodID(calls, "take", "()[Ljava/lang/String;");
    expectNoException(env, "finding the recorder's take");
    auto lines = static_cast<jobjectArray>(env->CallStaticObjectMethod(calls, take));
    expectNoException(env, "in the recorder's take");
    std::vector<std::string> out;
    const jsize count = env->GetArrayLength(lines);
    for (jsize i = 0; i < count; ++i) {
        auto line = static_cast<jstring>(env->GetObjectArrayElement(lines, i));
        expectNoException(env, "reading a call");
        const char* chars = env->GetStringUTFChars(line, nullptr);
        // The characters are copied into the result before the release, since the pointer is
        // invalid afterwards.
        out.emplace_back(chars);
        env->ReleaseStringUTFChars(line, chars);
        // Without this each line would keep a reference until the frame ends.
        // ManyCallsLeaveNoLocalReferenceBehind takes 1200 lines at once, far more than the 32 the
        // frame was planned for.
        env->DeleteLocalRef(line);
    }
    return out;
}

/// The calls the Java host classes recorded since the last take.
std::vector<std::string> takeHostCalls()
{
    return takeRecordedCalls("jvmtest/HostCalls");
}

/// The engine's glue calls on the host's surface (GameSurface) since the last take.
std::vector<std::string> takeSurfaceCalls()
{
    return takeRecordedCalls("jvmtest/SurfaceCalls");
}

/// A Java string made from UTF-16 units directly (not through the library).
jstring javaString(std::u16string_view units)
{
    // jchar and char16_t are distinct types, so the units are copied. NewString takes any units as
    // they are, which lets the tests build strings with unpaired surrogates. The result is a local
    // reference of the caller's frame.
    std::vector<jchar> chars(units.begin(), units.end());
    // The data() of an empty vector may be null, so an empty string is made from a valid pointer
    // with length 0.
    static const jchar kNone[1] = {0};
    jstring made = gEnv->NewString(chars.empty() ? kNone : chars.data(), static_cast<jsize>(chars.size()));
    expectNoException(gEnv, "making a string");
    return made;
}

/// The UTF-16 units of a Java string, read directly (not through the library).
std::u16string unitsOf(jstring string)
{
    // The string must not be null. The length counts UTF-16 units, not characters: U+1F600 comes
    // back as the two units D83D DE00, and a zero unit inside the text is kept.
    const jsize length = gEnv->GetStringLength(string);
    std::vector<jchar> chars(static_cast<std::size_t>(length));
    gEnv->GetStringRegion(string, 0, length, chars.data());
    expectNoException(gEnv, "reading a string");
    return {chars.begin(), chars.end()};
}

// Returns a local reference of the caller's frame. jbyte is signed, so the byte 0xFF is written as
// -1 in the tests.
jbyteArray javaBytes(std::vector<jbyte> bytes)
{
    jbyteArray array = gEnv->NewByteArray(static_cast<jsize>(bytes.size()));
    gEnv->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), bytes.data());
    expectNoException(gEnv, "making a byte array");
    return array;
}

// Each HostMethod names a static Java method by class path, method name and JNI signature. The JVM
// matches the signature exactly, return type included, so a changed Java declaration needs the
// same change here.
const HostMethod kSendString{"com/morvanta/blackjack/Communication/DataProcess", "sendString",
                             "(Ljava/lang/String;)V"};
const HostMethod kVibration{"com/quintel/ToolBox/CodeUtility", "vibration_", "(I)V"};
const HostMethod kIsPad{"com/quintel/ToolBox/CodeUtility", "checkIsPad_", "()Z"};
const HostMethod kPing{"com/morvanta/blackjack/Data/PingData", "getNewestPingMS_", "()I"};
const HostMethod kNetwork{"com/morvanta/blackjack/GameInstance", "getNetworkStatus_", "()Z"};
// The signature reads boolean, int, long, double, String, String[], float[] and Object, returning
// void: each kind of argument the tests send, in one call.
const HostMethod kProbeAll{"jvmtest/Probe", "all",
                           "(ZIJDLjava/lang/String;[Ljava/lang/String;[FLjava/lang/Object;)V"};
const HostMethod kProbeObject{"jvmtest/Probe", "object", "(Ljava/lang/Object;)V"};
// A parameter of a reference type other than those the backend fills with texts or lists. The
// tests show that null is accepted for it and a text is refused.
const HostMethod kProbeOther{"jvmtest/Probe", "otherReference", "(Ljava/lang/Integer;)V"};
const HostMethod kAnswerInt{"jvmtest/Probe", "answerInt", "()I"};
const HostMethod kAnswerLong{"jvmtest/Probe", "answerLong", "()J"};
// The int argument picks the answer: 0 gives well-formed text, 1 text with unpaired surrogates, 2
// text with a zero character inside, and 3 null.
const HostMethod kAnswerText{"jvmtest/Probe", "answerText", "(I)Ljava/lang/String;"};

using Calls = std::vector<std::string>;

/// The classes a backend of these tests may call: the host's, the probe's,
/// and one the JVM cannot find.
std::vector<const char*> testClasses()
{
    std::vector<const char*> classes(std::begin(host_class::kAll), std::end(host_class::kAll));
    classes.push_back("jvmtest/Probe");
    // Has to be listed although it does not exist. A class outside the list is refused without
    // asking the JVM, and AMissingClassGivesTheDefault is about the JVM's own failed lookup.
    classes.push_back("com/morvanta/blackjack/NoSuchHost");
    return classes;
}

/// Whether the current thread's Java thread is a daemon.
bool currentThreadIsDaemon(JNIEnv* env)
{
    // Takes the environment of the calling thread instead of gEnv, because it runs on a worker
    // thread, where gEnv must not be used.
    jclass thread = env->FindClass("java/lang/Thread");
    jmethodID current = env->GetStaticMethodID(thread, "currentThread", "()Ljava/lang/Thread;");
    jmethodID isDaemon = env->GetMethodID(thread, "isDaemon", "()Z");
    jobject self = env->CallStaticObjectMethod(thread, current);
    expectNoException(env, "asking for the current thread");
    const bool daemon = env->CallBooleanMethod(self, isDaemon) == JNI_TRUE;
    expectNoException(env, "asking for the daemon flag");
    // A worker has no TestFrame, so its references would otherwise stay until the thread detaches.
    env->DeleteLocalRef(self);
    env->DeleteLocalRef(thread);
    return daemon;
}

/// How many live Java threads carry `name`.
int liveThreadsNamed(const char* name)
{
    TestFrame frame(gEnv);
    jclass threads = gEnv->FindClass("jvmtest/Threads");
    expectNoException(gEnv, "finding Threads");
    jmethodID liveNamed = gEnv->GetStaticMethodID(threads, "liveNamed", "(Ljava/lang/String;)I");
    expectNoException(gEnv, "finding Threads.liveNamed");
    const jint count = gEnv->CallStaticIntMethod(threads, liveNamed, gEnv->NewStringUTF(name));
    expectNoException(gEnv, "in Threads.liveNamed");
    return count;
}

// ---------------------------------------------------------------------------
// The host-method backend

class JniBackend : public testing_support::GameFixture {
protected:
    // The base fixture is set up first and the JVM backend installed over it. The final take
    // throws away calls recorded by earlier tests, so that each test compares only its own.
    void SetUp() override
    {
        GameFixture::SetUp();
        const std::vector<const char*> classes = testClasses();
        HostMethods::setBackend(std::make_shared<host::JniHostBackend>(gVm, gEnv, classes));
        takeHostCalls();
    }
    // A JNI exception left pending by the test is reported and cleared before the base fixture is
    // torn down, so it cannot spoil the next test.
    void TearDown() override
    {
        expectNoException(gEnv, "after the test");
        GameFixture::TearDown();
    }
};

// JNI's own text functions use modified UTF-8, which writes U+0000 as C0 80 and characters above
// U+FFFF as two encoded surrogates. These texts would show a backend relying on them: a four-byte
// emoji, the highest code point U+10FFFF and a zero byte in the middle.
TEST_F(JniBackend, TextsReachJavaAsRealUtf8)
{
    HostMethods::callVoid(kSendString, {HostText{"ST_HD hit"}});
    HostMethods::callVoid(kSendString, {HostText{"\xE4\xB8\xAD\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"}});
    HostMethods::callVoid(kSendString, {HostText{""}});
    // The explicit length 3 keeps the bytes after the zero; built from the bare literal, the
    // string would stop at "a".
    HostMethods::callVoid(kSendString, {HostText{std::string("a\0b", 3)}});
    EXPECT_EQ(takeHostCalls(),
              (Calls{R"(DataProcess.sendString("ST_HD hit"))",
                     R"(DataProcess.sendString("\u{4E2D}\u{1F600} \u{10FFFF}"))",
                     R"(DataProcess.sendString(""))", R"(DataProcess.sendString("a\u{0}b"))"}));
}

TEST_F(JniBackend, InvalidUtf8ReachesJavaAsReplacementCharacters)
{
    // Each invalid byte becomes one U+FFFD: FF gives one, C0 80 two, the encoded surrogate ED A0
    // 80 three and the cut-off E4 B8 two. The literal is split because a hex escape takes in all
    // hex digits that follow, so "\xFFb" would be read as one escape.
    HostMethods::callVoid(kSendString, {HostText{"a\xFF"
                                                 "b\xC0\x80\xED\xA0\x80"
                                                 "c\xE4\xB8"}});
    EXPECT_EQ(takeHostCalls(), (Calls{R"(DataProcess.sendString("a\u{FFFD}b\u{FFFD}\u{FFFD}\u{FFFD}\u{FFFD})"
                                      R"(\u{FFFD}c\u{FFFD}\u{FFFD}"))"}));
}

// An empty HostText and a plain nullptr are different HostArg values, yet both must arrive as Java
// null, whatever reference type the parameter has.
TEST_F(JniBackend, NullTextsAndNullObjectsArriveAsNull)
{
    HostMethods::callVoid(kSendString, {HostText{}});
    HostMethods::callVoid(kSendString, {nullptr});
    HostMethods::callVoid(kProbeObject, {nullptr});
    HostMethods::callVoid(kProbeOther, {nullptr});
    EXPECT_EQ(takeHostCalls(), (Calls{"DataProcess.sendString(null)", "DataProcess.sendString(null)",
                                      "Probe.object(null)", "Probe.otherReference(null)"}));
}

TEST_F(JniBackend, EveryArgumentArrivesAsItsJavaType)
{
    // The explicit integer types select the int or long form of HostArg. The two halves of
    // 0x0123456789ABCDEF differ, so a value cut to 32 bits would show; its decimal form is
    // 81985529216486895. A null text inside the list keeps its place.
    HostMethods::callVoid(
        kProbeAll, {true, std::int32_t{-7}, std::int64_t{0x0123456789ABCDEF}, 2.5, HostText{"\xC3\xA9"},
                    std::vector<HostText>{HostText{"x"}, HostText{}, HostText{"\xF0\x9F\x83\x8F"}},
                    std::vector<float>{1.5f, -0.25f}, HostText{"obj"}});
    // The other end of each range: the smallest int and long, and -0.0, whose sign must survive.
    // Empty lists arrive as empty arrays, while nullptr arrives as null.
    HostMethods::callVoid(kProbeAll, {false, std::int32_t{std::numeric_limits<std::int32_t>::min()},
                                      std::int64_t{std::numeric_limits<std::int64_t>::min()}, -0.0, nullptr,
                                      std::vector<HostText>{}, std::vector<float>{}, nullptr});
    EXPECT_EQ(takeHostCalls(),
              (Calls{R"(Probe.all(true, -7, 81985529216486895L, 2.5, "\u{E9}", ["x", null, "\u{1F0CF}"], )"
                     R"(float[1.5, -0.25], "obj"))",
                     "Probe.all(false, -2147483648, -9223372036854775808L, -0.0, null, [], float[], null)"}));
}

TEST_F(JniBackend, AnObjectParameterTakesTextsListsAndFloats)
{
    // The generic request's object: a text, a list of texts with nulls, a float list or null.
    NativeInterface::openWebBrowserWithURL("https://example.test/\xE4\xB8\xAD");
    // This one call sends two messages: 56 with the id "push-7" alone, then 55 with a list of five
    // texts in which the two null texts stay null. The order is part of the expected result.
    NativeInterface::addLocalPushNotify(1700000000, "\xE7\x89\x8C", "push-7", nullptr, nullptr, "ding");
    NativeInterface::webViewSetMargins(10, 20.5f, 30, 0);
    NativeInterface::showIsRatingDialog();
    EXPECT_EQ(
        takeHostCalls(),
        (Calls{R"(GameInstance.postMessage(19, 0, 0, "https://example.test/\u{4E2D}"))",
               R"(GameInstance.postMessage(56, 0, 0, "push-7"))",
               R"(GameInstance.postMessage(55, 1700000000, 0, ["\u{724C}", "push-7", null, null, "ding"]))",
               "GameInstance.postMessage(22, 0, 0, float[10.0, 20.5, 30.0, 0.0])",
               "GameInstance.postMessage(11, 0, 0, null)"}));
}

// The two addresses travel to Java as longs, and the host later hands them back to the completion
// exports, which use them as pointers. A value cut to 32 bits on the way would point elsewhere.
TEST_F(JniBackend, TransferAddressesKeepAll64Bits)
{
    struct Owner : engine::RefCounted {};
    struct Notifier : TargetNotifier {};
    Owner owner;
    Notifier notifier;
    NativeInterface::readFileFromHttpURL("https://example.test/p.png", &notifier, &owner);
    const Calls calls = takeHostCalls();
    ASSERT_EQ(calls.size(), 1u);
    const std::string expected =
        R"(GameInstance.readFileFromHttpURL_("https://example.test/p.png", 5000, 5, )" +
        std::to_string(reinterpret_cast<std::intptr_t>(&notifier)) + "L, " +
        std::to_string(reinterpret_cast<std::intptr_t>(&owner)) + "L)";
    EXPECT_EQ(calls[0], expected);
    EXPECT_EQ(owner.refCount(), 2u) << "retained for the pending request";
    // No completion arrives in this test, so it drops the request's reference itself, taking the
    // count from 2 back to 1. The owner is a local variable, and the first reference stays with
    // the test.
    owner.release();
}

TEST_F(JniBackend, ResultsComeBackByTheirType)
{
    // The default passed in is the opposite of the host's answer, so that returning the default
    // cannot pass for a real result. The same idea is behind the default 0 against -42.
    EXPECT_FALSE(HostMethods::callBool(kNetwork, true)) << "the host's answer, not the default";
    EXPECT_EQ(HostMethods::callInt(kAnswerInt, 0), -42);
    std::string account;
    NativeInterface::getAccount(account);
    EXPECT_EQ(account, "\xE7\x8E\xA9\xE5\xAE\xB6\xF0\x9F\x98\x80");
    EXPECT_EQ(HostMethods::callText(kAnswerText, {std::int32_t{0}}),
              HostText{"A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"});
    EXPECT_EQ(HostMethods::callText(kAnswerText, {std::int32_t{1}}), HostText{"a\xEF\xBF\xBD"
                                                                              "b\xEF\xBF\xBD"})
        << "unpaired surrogates become U+FFFD";
    EXPECT_EQ(HostMethods::callText(kAnswerText, {std::int32_t{2}}), HostText{std::string("x\0y", 3)});
    EXPECT_EQ(HostMethods::callText(kAnswerText, {std::int32_t{3}}), std::nullopt) << "a null string";
    // A null Java string has no value in callText, and callString puts its fallback in that place.
    // An empty string would count as an answer.
    EXPECT_EQ(HostMethods::callString(kAnswerText, "fallback", {std::int32_t{3}}), "fallback");
    std::string password = "stale";
    NativeInterface::getPassword(password);
    EXPECT_EQ(password, "") << "emptied first, and the host returned null";
    // Nine calls: one callBool, one callInt, getAccount, four callText, one callString and
    // getPassword. A null answer still counts, because the method ran.
    EXPECT_EQ(takeHostCalls().size(), 9u);
}

TEST_F(JniBackend, ALongResultIsReceivedAndDropped)
{
    // The outer optional tells whether the call succeeded, the variant inside what came back. A
    // long has no form in the variant, so the result is monostate, and callInt, finding no int,
    // returns its default 5. Java ran the method both times.
    const std::optional<host::HostResult> result = HostMethods::backend().call(kAnswerLong, {});
    ASSERT_TRUE(result.has_value()) << "the call succeeded";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*result));
    EXPECT_EQ(HostMethods::callInt(kAnswerLong, 5), 5);
    EXPECT_EQ(takeHostCalls(), (Calls{"Probe.answerLong()", "Probe.answerLong()"}));
}

// The failed lookup raises a Java error that the backend must clear. Left pending, it would make
// the backend refuse the following vibration call, as ACallWithAnExceptionAlreadyPendingIsNotMade
// shows.
TEST_F(JniBackend, AMissingMethodGivesTheDefaultAndTheNextCallWorks)
{
    // PingData on this host deliberately lacks getNewestPingMS_.
    EXPECT_EQ(HostMethods::backend().call(kPing, {}), std::nullopt);
    // 1000 is what the wrapper returns when the host gives no answer.
    EXPECT_EQ(NativeInterface::PingData_getNetMS(), 1000);
    EXPECT_FALSE(gEnv->ExceptionCheck()) << "the NoSuchMethodError was cleared";
    NativeInterface::vibration(250);
    EXPECT_EQ(takeHostCalls(), (Calls{"CodeUtility.vibration_(250)"}));
}

TEST_F(JniBackend, AMissingClassGivesTheDefault)
{
    EXPECT_TRUE(HostMethods::callBool({"com/morvanta/blackjack/NoSuchHost", "anything_", "()Z"}, true));
    EXPECT_FALSE(gEnv->ExceptionCheck()) << "the NoClassDefFoundError was cleared";
    HostMethods::callVoid(kVibration, {std::int32_t{1}});
    EXPECT_EQ(takeHostCalls(), (Calls{"CodeUtility.vibration_(1)"}));
}

TEST_F(JniBackend, AMethodWithAnotherSignatureIsMissing)
{
    EXPECT_EQ(HostMethods::callInt({kNetwork.classPath, kNetwork.name, "()I"}, 77), 77);
    EXPECT_TRUE(takeHostCalls().empty());
}

TEST_F(JniBackend, AThrowingMethodGivesTheDefaultAndTheNextCallWorks)
{
    // checkIsPad_ on this host throws IllegalStateException.
    EXPECT_EQ(HostMethods::backend().call(kIsPad, {}), std::nullopt);
    // The defaults differ on purpose: true passed here comes back as true, while checkIsPad
    // supplies its own false. Both show that no value is taken from a call that threw. The method
    // is recorded three times, since it runs before it throws.
    EXPECT_TRUE(HostMethods::callBool(kIsPad, true));
    EXPECT_FALSE(NativeInterface::checkIsPad());
    EXPECT_FALSE(gEnv->ExceptionCheck()) << "the exception was cleared";
    NativeInterface::vibration(9);
    EXPECT_EQ(takeHostCalls(), (Calls{"CodeUtility.checkIsPad_()", "CodeUtility.checkIsPad_()",
                                      "CodeUtility.checkIsPad_()", "CodeUtility.vibration_(9)"}));
}

TEST_F(JniBackend, ThePlatformUrlDecoderDecodesUtf8AndItsFailuresGiveTheEmptyText)
{
    // java.net.URLDecoder itself: it throws on a malformed "%" escape.
    EXPECT_EQ(NativeInterface::urlDecode("a%E4%B8%AD+b%F0%9F%98%80"), "a\xE4\xB8\xAD b\xF0\x9F\x98\x80");
    EXPECT_EQ(NativeInterface::urlDecode("100%"), "");
    EXPECT_EQ(NativeInterface::urlDecode("%zz"), "");
    // C0 and 80 are valid escapes but not valid UTF-8. Java's decoder does not throw for them; it
    // puts one U+FFFD in place of each byte.
    EXPECT_EQ(NativeInterface::urlDecode("%C0%80"), "\xEF\xBF\xBD\xEF\xBF\xBD")
        << "decoded bytes that are no UTF-8";
    EXPECT_EQ(NativeInterface::urlDecode("still+works"), "still works");
}

TEST_F(JniBackend, ArgumentsThatDoNotMatchTheSignatureAreNotSent)
{
    // kVibration takes exactly one int. No conversion is attempted, not even from a long whose
    // value would fit, because JNI reads arguments by the signature alone and a wrong type would
    // be misread.
    const std::vector<std::vector<HostArg>> wrong = {
        {},                                 // too few
        {std::int32_t{1}, std::int32_t{2}}, // too many
        {std::int64_t{1}},                  // long for int
        {HostText{"1"}},                    // text for int
        {true},                             // boolean for int
        {std::vector<float>{1}},            // floats for int
    };
    for (const auto& args : wrong)
        EXPECT_EQ(HostMethods::backend().call(kVibration, args), std::nullopt);
    EXPECT_EQ(HostMethods::backend().call(kSendString, {std::vector<float>{1}}), std::nullopt);
    EXPECT_EQ(HostMethods::backend().call(kProbeOther, {HostText{"5"}}), std::nullopt);
    EXPECT_TRUE(takeHostCalls().empty());
    // One diagnostic for each refused call: six from the list and the two after it.
    EXPECT_EQ(diagnostics().size(), wrong.size() + 2);
}

TEST_F(JniBackend, SignaturesItCannotCallAreNotCalled)
{
    // The first four have result types the backend does not support, and (F)V has a single float
    // as parameter. The other six are malformed: unclosed, without a result, without parentheses,
    // with two results, with a class name lacking its semicolon, and with an unknown type letter.
    // That makes the 11 diagnostics expected below.
    for (const char* signature : {"()D", "()F", "()Ljava/lang/Object;", "()[I", "(F)V", "(", "()", "I",
                                  "(I)VV", "(Ljava/lang/String)V", "(Q)V"}) {
        EXPECT_EQ(HostMethods::backend().call({kVibration.classPath, kVibration.name, signature}, {}),
                  std::nullopt)
            << signature;
    }
    EXPECT_EQ(diagnostics().size(), 11u);
    EXPECT_TRUE(takeHostCalls().empty());
}

// Looking up a class or method is not allowed with an exception pending, so the backend must
// refuse before any lookup. It must not clear the exception either, since that would hide an error
// it did not cause.
TEST_F(JniBackend, ACallWithAnExceptionAlreadyPendingIsNotMade)
{
    jclass error = gEnv->FindClass("java/lang/RuntimeException");
    gEnv->ThrowNew(error, "pending");
    EXPECT_EQ(HostMethods::backend().call(kVibration, {std::int32_t{3}}), std::nullopt);
    ASSERT_TRUE(gEnv->ExceptionCheck()) << "left for whoever raised it";
    // Has to come before the calls are taken, because that helper makes JNI calls of its own.
    gEnv->ExceptionClear();
    gEnv->DeleteLocalRef(error);
    EXPECT_TRUE(takeHostCalls().empty());
}

TEST_F(JniBackend, AForeignThreadStaysAttachedAsADaemonUntilItEnds)
{
    // Starts as detached, so the check below fails unless the worker really found itself attached
    // after its first call.
    jint stateAfterCall = JNI_EDETACHED;
    bool daemon = false;
    std::thread worker([&] {
        NativeInterface::vibration(42);
        void* env = nullptr;
        // GetEnv only asks; it never attaches. JNI_OK therefore means that the attachment made for
        // vibration(42) was kept.
        stateAfterCall = gVm->GetEnv(&env, JNI_VERSION_1_6);
        if (stateAfterCall == JNI_OK) daemon = currentThreadIsDaemon(static_cast<JNIEnv*>(env));
        NativeInterface::vibration(43);
    });
    // The join makes the worker's writes visible here and waits until the thread has fully ended,
    // including the detaching done at its exit. Only then can the live Java threads be counted.
    worker.join();
    EXPECT_EQ(stateAfterCall, JNI_OK) << "attached once, not for each call";
    EXPECT_TRUE(daemon) << "a daemon never holds the JVM's shutdown up";
    EXPECT_EQ(liveThreadsNamed("blackjack native worker"), 0) << "detached when it ended";
    EXPECT_EQ(takeHostCalls(), (Calls{"CodeUtility.vibration_(42)", "CodeUtility.vibration_(43)"}));
}

TEST_F(JniBackend, AClassOutsideTheListIsNeverCalled)
{
    // The JVM would find the probe class; a backend not given it must not.
    const char* const hostOnly[] = {host_class::kToolBox};
    HostMethods::setBackend(std::make_shared<host::JniHostBackend>(gVm, gEnv, hostOnly));
    // The default 7 comes back instead of the -42 the method would answer. The vibration that
    // follows shows that the listed class still works.
    EXPECT_EQ(HostMethods::callInt(kAnswerInt, 7), 7);
    NativeInterface::vibration(3);
    EXPECT_EQ(takeHostCalls(), (Calls{"CodeUtility.vibration_(3)"}));
}

TEST_F(JniBackend, ManyCallsLeaveNoLocalReferenceBehind)
{
    // Checked JNI reports a frame that holds more references than planned; a
    // call that leaked even one would pass that mark long before the end.
    ASSERT_EQ(gEnv->PushLocalFrame(16), JNI_OK);
    // Each round covers the different ways out of a call: a null text among the arguments, a float
    // array, a returned string, a method that is not found and one that throws. Each must drop its
    // references.
    for (int i = 0; i < 300; ++i) {
        NativeInterface::ProfileData_showLoginFailDialog("a", nullptr, "\xE4\xB8\xAD");
        NativeInterface::webViewSetMargins(1, 2, 3, 4);
        EXPECT_EQ(HostMethods::callText(kAnswerText, {std::int32_t{0}}).value_or(""),
                  "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
        EXPECT_EQ(NativeInterface::PingData_getNetMS(), 1000);
        EXPECT_FALSE(NativeInterface::checkIsPad());
    }
    gEnv->PopLocalFrame(nullptr);
    // Five calls a round but four records: the PingData method does not exist in Java and leaves
    // none, while checkIsPad_ is recorded before it throws.
    EXPECT_EQ(takeHostCalls().size(), 300u * 4);
}

TEST_F(JniBackend, WithoutAJvmEveryCallGivesTheDefault)
{
    const std::vector<const char*> classes = testClasses();
    // With neither a JVM nor an environment the backend must still be usable and answer as if each
    // call had failed.
    HostMethods::setBackend(std::make_shared<host::JniHostBackend>(nullptr, nullptr, classes));
    EXPECT_TRUE(HostMethods::callBool(kNetwork, true));
    EXPECT_EQ(NativeInterface::PingData_getNetMS(), 1000);
}

// ---------------------------------------------------------------------------
// The library's load

class LibraryLoad : public testing_support::GameFixture {};

TEST_F(LibraryLoad, InstallsServicesThatKeepNothingAndTheJvmHost)
{
    // Replaces the services and the host backend in one step, so the tests of this group start the
    // library first and install any backend of their own afterwards.
    ASSERT_TRUE(host::jni::startLibrary(gVm, gEnv));
    // A recorder in a shipped library grows with every sound, event and box.
    EXPECT_EQ(dynamic_cast<engine::RecordingSoundEngine*>(&engine::getSoundEngine()), nullptr);
    EXPECT_EQ(dynamic_cast<engine::RecordingAnalytics*>(&engine::getAnalytics()), nullptr);
    EXPECT_EQ(dynamic_cast<engine::RecordingMessageBox*>(&engine::getMessageBoxBackend()), nullptr);
    EXPECT_NE(dynamic_cast<host::JniHostBackend*>(&HostMethods::backend()), nullptr);
    // Drops whatever was recorded before, so that only the vibration is compared.
    takeHostCalls();
    NativeInterface::vibration(5);
    EXPECT_EQ(takeHostCalls(), (Calls{"CodeUtility.vibration_(5)"}));
}

TEST_F(LibraryLoad, MessageBoxesAndSoundReachTheHostsSurface)
{
    ASSERT_TRUE(host::jni::startLibrary(gVm, gEnv));
    takeSurfaceCalls();
    testing_support::LogCapture log;

    engine::showMessageBox("\xE9\x87\x91\xE9\xA1\x8D\xE4\xB8\x8D\xE8\xB6\xB3 \xF0\x9F\x98\x80", "", "OK");
    engine::SoundEngine& sound = engine::getSoundEngine();
    sound.playBackgroundMusic("Music/Background/GameMixTwo.ogg", true);
    // The host's own id when it gives one; one of the engine's when it starts none.
    // (The stand-in host's ids start above 1000, the engine's own at 1.)
    EXPECT_GT(sound.playEffect("Music/Effect/betChip.mp3", false), 1000u);
    const unsigned int ownId = sound.playEffect("Music/Effect/missing.mp3", true);
    EXPECT_NE(ownId, 0u);
    EXPECT_LT(ownId, 1000u);
    sound.setEffectsVolume(0.5f);
    sound.preloadEffect("Music/Effect/win.mp3");
    sound.end();
    EXPECT_EQ(
        takeSurfaceCalls(),
        (Calls{
            "GameSurface.showMessageBox(\"\\u{91D1}\\u{984D}\\u{4E0D}\\u{8DB3} \\u{1F600}\", \"\", \"OK\")",
            "GameSurface.playBackgroundMusic(\"Music/Background/GameMixTwo.ogg\", true)",
            "GameSurface.playEffect(\"Music/Effect/betChip.mp3\", false)",
            "GameSurface.playEffect(\"Music/Effect/missing.mp3\", true)", "GameSurface.setEffectsVolume(0.5)",
            "GameSurface.preloadEffect(\"Music/Effect/win.mp3\")", "GameSurface.endSound()"}));
    EXPECT_EQ(takeHostCalls(), Calls{}) << "the glue is no host class's call";
    EXPECT_EQ(log.count(), 0u) << "the surface takes every glue call";
}

TEST_F(LibraryLoad, AHostWithoutTheSurfaceGlueIsToldOnce)
{
    ASSERT_TRUE(host::jni::startLibrary(gVm, gEnv));
    // The same services over a host whose classes do not include the surface.
    const std::vector<const char*> withoutSurface = {host_class::kDataProcess};
    // Only the backend is replaced; the services from startLibrary stay. They look the backend up
    // at each call, so the change takes effect at once and their surface calls now fail.
    HostMethods::setBackend(std::make_shared<host::JniHostBackend>(gVm, gEnv, withoutSurface));
    testing_support::LogCapture log;
    for (int i = 0; i < 3; ++i)
        engine::showMessageBox("lost", "", "OK");
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(engine::getSoundEngine().playEffect("Music/Effect/chipone.mp3", false), 0u);
    EXPECT_EQ(log.count(), 2u) << "one line for the box, one for the sound";
    EXPECT_EQ(takeSurfaceCalls(), Calls{});
}

TEST_F(LibraryLoad, TheLibrarysGetsReachTheSurfaceAndItsAnswersComeBack)
{
    ASSERT_TRUE(host::jni::startLibrary(gVm, gEnv));
    EXPECT_NE(dynamic_cast<host::HostHttpClient*>(&engine::getHttpClient()), nullptr);
    takeSurfaceCalls();
    TestFrame frame(gEnv);
    std::vector<engine::HttpResponse> answers;
    // The answers are kept by reference in a local, so each request has to be answered before the
    // test returns. The three calls to httpDone with known ids see to that.
    const auto record = [&answers](const engine::HttpResponse& response) { answers.push_back(response); };
    engine::HttpClientBackend& client = engine::getHttpClient();

    const engine::HttpRequestId found = client.get("https://lookup.example.invalid/?n=\xE4\xB8\xAD", record);
    const engine::HttpRequestId empty = client.get("https://lookup.example.invalid/empty", record);
    const engine::HttpRequestId lost = client.get("https://lookup.example.invalid/lost", record);
    ASSERT_NE(found, 0u);
    EXPECT_EQ(takeSurfaceCalls(), (Calls{"GameSurface.httpGet(" + std::to_string(found) +
                                             "L, \"https://lookup.example.invalid/?n=\\u{4E2D}\")",
                                         "GameSurface.httpGet(" + std::to_string(empty) +
                                             "L, \"https://lookup.example.invalid/empty\")",
                                         "GameSurface.httpGet(" + std::to_string(lost) +
                                             "L, \"https://lookup.example.invalid/lost\")"}));
    EXPECT_TRUE(answers.empty());

    // Java has no unsigned long, so the id travels as a jlong in both directions and has to come
    // back as the same value.
    const auto jid = [](engine::HttpRequestId id) { return static_cast<jlong>(id); };
    Java_com_morvanta_blackjack_GameSurface_httpDone(gEnv, nullptr, jid(found), 200,
                                                     javaBytes({'[', -1, ']'}));
    // The first answer used up the id, so this second one must be dropped and not call the
    // callback again. The later answer with the id 12345 belongs to no request and is dropped in
    // the same way.
    Java_com_morvanta_blackjack_GameSurface_httpDone(gEnv, nullptr, jid(found), 200, javaBytes({'x'}));
    Java_com_morvanta_blackjack_GameSurface_httpDone(gEnv, nullptr, jid(empty), 204, nullptr);
    // The body sent along with a negative status is dropped as well: the failed answer carries an
    // empty one.
    Java_com_morvanta_blackjack_GameSurface_httpDone(gEnv, nullptr, jid(lost), -1, javaBytes({'x'}));
    Java_com_morvanta_blackjack_GameSurface_httpDone(gEnv, nullptr, 12345, 200, javaBytes({'x'}));
    expectNoException(gEnv, "answering");
    ASSERT_EQ(answers.size(), 3u) << "each request once; an unknown id nothing";
    EXPECT_TRUE(answers[0].succeeded);
    EXPECT_EQ(answers[0].status, 200);
    EXPECT_EQ(answers[0].body, "[\xFF]") << "the whole array, byte for byte";
    EXPECT_TRUE(answers[1].succeeded);
    EXPECT_EQ(answers[1].body, "") << "a null array is an empty body";
    EXPECT_FALSE(answers[2].succeeded) << "a negative status is no answer";
    EXPECT_EQ(answers[2].body, "");
}

TEST_F(LibraryLoad, AHostWithoutTheHttpGlueIsToldOnceAndItsRequestsFail)
{
    ASSERT_TRUE(host::jni::startLibrary(gVm, gEnv));
    const std::vector<const char*> withoutSurface = {host_class::kDataProcess};
    HostMethods::setBackend(std::make_shared<host::JniHostBackend>(gVm, gEnv, withoutSurface));
    testing_support::LogCapture log;
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        // An id of 0 means the request was not sent, and its callback is never run. Code that
        // waits for a completion must therefore check the returned id.
        EXPECT_EQ(engine::getHttpClient().get("https://lookup.example.invalid/",
                                              [&completions](const engine::HttpResponse&) { ++completions; }),
                  0u);
    }
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(takeSurfaceCalls(), Calls{});
}

// ---------------------------------------------------------------------------
// Conversion helpers

TEST(JniText, ReadStringGivesUtf8AndNullForNull)
{
    // These are plain tests without a fixture, so each opens its own frame for the strings it
    // makes.
    TestFrame frame(gEnv);
    const host::jni::JavaString null = host::jni::readString(gEnv, nullptr);
    // A null string is a successful read without a text. ok and text are separate so that a caller
    // can tell null from a read that failed.
    EXPECT_TRUE(null.ok);
    EXPECT_EQ(null.text, std::nullopt);
    EXPECT_EQ(host::jni::readString(gEnv, javaString(u"")).text, HostText{""});
    EXPECT_EQ(host::jni::readString(gEnv, javaString(u"\u724C\xD83D\xDE00")).text,
              HostText{"\xE7\x89\x8C\xF0\x9F\x98\x80"});
    // A low surrogate with no high one before it becomes U+FFFD, and the "a" after it is kept. The
    // literals are split so that the hex escape does not take in the "a" as a digit.
    EXPECT_EQ(host::jni::readString(gEnv, javaString(u"\xDE00"
                                                     u"a"))
                  .text,
              HostText{"\xEF\xBF\xBD"
                       "a"});

    const host::jni::TextArg nullArg(gEnv, nullptr);
    EXPECT_TRUE(nullArg.ok());
    // TextArg hands out a C string that is null for a Java null and "" for an empty string, so
    // code taking const char* can still tell the two apart.
    EXPECT_EQ(nullArg.get(), nullptr);
    const host::jni::TextArg emptyArg(gEnv, javaString(u""));
    ASSERT_NE(emptyArg.get(), nullptr);
    EXPECT_STREQ(emptyArg.get(), "");
}

TEST(JniText, NewStringBuildsUtf16FromRealUtf8)
{
    TestFrame frame(gEnv);
    EXPECT_EQ(unitsOf(host::jni::newString(gEnv, "\xF0\x9F\x98\x80\xE4\xB8\xAD")), u"\xD83D\xDE00\u4E2D");
    EXPECT_EQ(unitsOf(host::jni::newString(gEnv, "")), u"");
    EXPECT_EQ(unitsOf(host::jni::newString(gEnv, "a\xFF")), u"a\uFFFD");
    EXPECT_EQ(unitsOf(host::jni::newString(gEnv, std::string("\0", 1))), std::u16string(1, u'\0'));
}

TEST(JniText, ReadBytesNeverReadsBeyondTheArray)
{
    TestFrame frame(gEnv);
    const jbyteArray four = javaBytes({1, 2, 3, 4});
    struct Case {
        std::int64_t requested;
        std::vector<jbyte> expected;
    };
    // The request is limited to the range from 0 to the array's length: 5 of 4 gives 4, and -1
    // gives none. The extreme values catch a cast to 32 bits made before the comparison: the
    // largest 64-bit value would turn into -1 and give nothing instead of all four bytes.
    for (const Case& c : std::vector<Case>{{0, {}},
                                           {-1, {}},
                                           {std::numeric_limits<std::int64_t>::min(), {}},
                                           {2, {1, 2}},
                                           {4, {1, 2, 3, 4}},
                                           {5, {1, 2, 3, 4}},
                                           {std::numeric_limits<std::int64_t>::max(), {1, 2, 3, 4}}}) {
        EXPECT_EQ(host::jni::readBytes(gEnv, four, c.requested), c.expected) << c.requested;
    }
    EXPECT_TRUE(host::jni::readBytes(gEnv, nullptr, 10).empty());
    EXPECT_TRUE(host::jni::readBytes(gEnv, javaBytes({}), 10).empty());
    expectNoException(gEnv, "reading bytes");
}

// A C++ exception must not unwind into the JVM's frames, so guarded catches it and raises a Java
// exception instead. A failed allocation becomes OutOfMemoryError. Anything else, even a thrown
// int, becomes RuntimeException.
TEST(JniGuard, ACxxExceptionBecomesAJavaException)
{
    TestFrame frame(gEnv);
    const auto classOfPending = [] {
        jthrowable pending = gEnv->ExceptionOccurred();
        // The exception is fetched before it is cleared, and cleared before the lookups below,
        // which are not allowed while it is pending.
        gEnv->ExceptionClear();
        if (!pending) return std::string("none");
        jclass type = gEnv->GetObjectClass(pending);
        jclass classClass = gEnv->FindClass("java/lang/Class");
        // getName is looked up on java.lang.Class because the type is itself the object the method
        // is called on.
        jmethodID getName = gEnv->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
        auto name = static_cast<jstring>(gEnv->CallObjectMethod(type, getName));
        expectNoException(gEnv, "naming the exception");
        const char* chars = gEnv->GetStringUTFChars(name, nullptr);
        std::string out = chars;
        gEnv->ReleaseStringUTFChars(name, chars);
        return out;
    };
    host::jni::guarded(gEnv, [] { throw std::runtime_error("boom"); });
    EXPECT_EQ(classOfPending(), "java.lang.RuntimeException");
    host::jni::guarded(gEnv, [] { throw std::bad_alloc(); });
    EXPECT_EQ(classOfPending(), "java.lang.OutOfMemoryError");
    host::jni::guarded(gEnv, [] { throw 7; });
    EXPECT_EQ(classOfPending(), "java.lang.RuntimeException");
    // A guarded function with a result returns the null value when it throws. Java does not see
    // that value, since the pending exception is raised once the native method returns.
    const jstring none = host::jni::guarded(gEnv, []() -> jstring { throw std::runtime_error("no text"); });
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(classOfPending(), "java.lang.RuntimeException");
    host::jni::guarded(gEnv, [] {});
    EXPECT_EQ(classOfPending(), "none");
}

// ---------------------------------------------------------------------------
// The exports, called as the JVM calls them

class JniExports : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The JVM gives each native call a frame for its references; here the tests call the
        // exports directly and need one of their own. It holds the strings and arrays made by a
        // whole test.
        ASSERT_EQ(gEnv->PushLocalFrame(64), JNI_OK);
        // This export starts the library and with it creates the data modal, without which
        // profile() would follow a null pointer. The assertion after it stops the test in that
        // case.
        Java_com_morvanta_blackjack_GameSurface_surfaceReady(gEnv, nullptr, 1280, 720);
        ASSERT_NE(GameGlobal::dataModal, nullptr);
    }
    void TearDown() override
    {
        expectNoException(gEnv, "after the export");
        gEnv->PopLocalFrame(nullptr);
        GameFixture::TearDown();
    }
    // Reads the global at each call, so it is valid only between SetUp and TearDown.
    ProfileData* profile() const { return GameGlobal::dataModal->profileData(); }
    testing_support::NotificationRecorder recorder;
};

TEST_F(JniExports, TheSurfaceGlueStartsTheLibraryAndRunsFrames)
{
    EXPECT_TRUE(app::isStarted());
    engine::Director* director = engine::Director::getInstance();
    const std::uint64_t before = director->getTotalFrames();
    // The exports are called with a null class, here and in the other tests. Two calls give
    // exactly two frames, so drawFrame runs one frame of the main loop per call.
    Java_com_morvanta_blackjack_GameSurface_drawFrame(gEnv, nullptr, 1 / 60.f);
    Java_com_morvanta_blackjack_GameSurface_drawFrame(gEnv, nullptr, 1 / 60.f);
    EXPECT_EQ(director->getTotalFrames(), before + 2);
    ASSERT_NE(director->getRunningScene(), nullptr) << "the splash scene";
    Java_com_morvanta_blackjack_GameSurface_appBackground(gEnv, nullptr);
    EXPECT_TRUE(director->isPaused());
    Java_com_morvanta_blackjack_GameSurface_appForeground(gEnv, nullptr);
    EXPECT_FALSE(director->isPaused());
    // SetUp has already reported the surface once, so this is the second report. It must not start
    // the library again, only restore the graphics context.
    Java_com_morvanta_blackjack_GameSurface_surfaceReady(gEnv, nullptr, 1280, 720);
    EXPECT_EQ(director->getContextRestoreCount(), 1u) << "a second report restores the context";
}

TEST_F(JniExports, TextsArriveAsRealUtf8AndReturnAsUtf16)
{
    Java_com_morvanta_blackjack_Data_ProfileData_setSessionKey(gEnv, nullptr,
                                                               javaString(u"\u724C\xD83D\xDE00"));
    EXPECT_EQ(profile()->getSessionKey(), "\xE7\x89\x8C\xF0\x9F\x98\x80");
    EXPECT_EQ(unitsOf(Java_com_morvanta_blackjack_Data_ProfileData_getSessionKey(gEnv, nullptr)),
              u"\u724C\xD83D\xDE00");
    // A high surrogate followed by a plain letter: the unpaired half becomes U+FFFD and the "x" is
    // kept. A null string, next, is stored as the empty text.
    Java_com_morvanta_blackjack_Data_ProfileData_setSessionKey(gEnv, nullptr,
                                                               javaString(u"\xD83D"
                                                                          u"x"));
    EXPECT_EQ(profile()->getSessionKey(), "\xEF\xBF\xBDx");
    Java_com_morvanta_blackjack_Data_ProfileData_setSessionKey(gEnv, nullptr, nullptr);
    EXPECT_EQ(profile()->getSessionKey(), "");

    profile()->getProfileParam()->setAccount("\xE5\xB8\xB3\xE8\x99\x9F\xFF");
    EXPECT_EQ(unitsOf(Java_com_morvanta_blackjack_Data_ProfileData_getAccount(gEnv, nullptr)),
              u"\u5E33\u865F\uFFFD")
        << "invalid UTF-8 leaves as U+FFFD";
    EXPECT_EQ(unitsOf(Java_com_morvanta_blackjack_Data_ProfileData_getFaceBookOldSessionKey(gEnv, nullptr)),
              u"");

    // The server lists are shared by the whole program, so they are reset before the test and
    // again at its end, or the chosen zone would affect later tests.
    LoginChangeURLLayer::resetServerLists();
    const jstring url = Java_com_morvanta_blackjack_Communication_GetHost_getChangeUrl(
        gEnv, nullptr, javaString(u"https://example.test/\u4E2D?"));
    EXPECT_EQ(unitsOf(url), u"https://example.test/\u4E2D?");
    // A test zone's rewriting sees the URL's real UTF-8 and hands back its own.
    engine::RefPtr<LoginChangeURLLayer> picker(LoginChangeURLLayer::create());
    // Confirming "qa" selects a test zone. From then on the same URL, ending in "?", comes back
    // with "test=qa&" added, and the Chinese character before it is unchanged.
    picker->getEditBox()->setText("qa");
    picker->menuConfirmTouched();
    const jstring zoned = Java_com_morvanta_blackjack_Communication_GetHost_getChangeUrl(
        gEnv, nullptr, javaString(u"https://example.test/\u4E2D?"));
    EXPECT_EQ(unitsOf(zoned), u"https://example.test/\u4E2D?test=qa&");
    LoginChangeURLLayer::resetServerLists();
}

TEST_F(JniExports, NotificationTextsArriveByteForByte)
{
    Java_com_morvanta_blackjack_Data_ProfileData_datePickerChange(gEnv, nullptr, javaString(u"2001-02-03"));
    Java_com_morvanta_blackjack_Data_ProfileData_countryChange(gEnv, nullptr, javaString(u"\u53F0\u7063"));
    Java_com_morvanta_blackjack_Data_ProfileData_getVerifySMS(gEnv, nullptr, javaString(u"123456"));
    Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessage(gEnv, nullptr,
                                                                         javaString(u"NotifyTestCmd2"));
    // Three calls use this name but one entry is expected: an empty or null value posts nothing.
    // The last object recorded under the name is therefore still the emoji text.
    Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessageWithValue(
        gEnv, nullptr, javaString(u"NotifyWebViewAction"), javaString(u"\xD83D\xDE00"));
    Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessageWithValue(
        gEnv, nullptr, javaString(u"NotifyWebViewAction"), javaString(u""));
    Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessageWithValue(
        gEnv, nullptr, javaString(u"NotifyWebViewAction"), nullptr);
    Java_com_morvanta_blackjack_Data_ProfileData_goQuickPlay(gEnv, nullptr);
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{
                                    "NotifyDateChange", "NotifyCountryChange", "NotifySMSDone",
                                    "NotifyTestCmd2", "NotifyWebViewAction", "NotifyPurchaseGoQucikPlay"}));
    const auto textOf = [&](const char* name) {
        auto* box = dynamic_cast<engine::BoxedString*>(recorder.lastObject(name));
        return box ? box->getText() : std::string("<none>");
    };
    EXPECT_EQ(textOf("NotifyDateChange"), "2001-02-03");
    EXPECT_EQ(textOf("NotifyCountryChange"), "\xE5\x8F\xB0\xE7\x81\xA3");
    EXPECT_EQ(textOf("NotifyWebViewAction"), "\xF0\x9F\x98\x80");
}

TEST_F(JniExports, MoneyReachesTheProfileWithAll64Bits)
{
    // The largest 64-bit value, which passing through an int or a double would change.
    Java_com_morvanta_blackjack_Data_ProfileData_setCMoney(gEnv, nullptr, std::numeric_limits<jlong>::max());
    EXPECT_EQ(profile()->getProfileParam()->getCMoney(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(recorder.count("SessionStatusDone"), 1u);
}

TEST_F(JniExports, PhotoBytesAreBoundedByTheArray)
{
    const ProfileParam* param = profile()->getProfileParam();
    // The photo is read anew at each call, since an export may replace it. No photo and an empty
    // one both read as no bytes.
    const auto photoBytes = [param] {
        const MemoryFile* photo = param->getPhotoMemoryFile();
        return photo ? std::vector<unsigned char>(photo->getData(), photo->getData() + photo->getFileLength())
                     : std::vector<unsigned char>{};
    };
    // The length given by Java is only an upper limit: 1000 with a four-byte array stores four
    // bytes, and 2 with a three-byte array stores the first two. Reading by the given length alone
    // would run past the array.
    Java_com_morvanta_blackjack_Data_ProfileData_setPlayerPhotoImageData(gEnv, nullptr,
                                                                         javaBytes({1, 2, 3, 4}), 1000);
    EXPECT_EQ(photoBytes(), (std::vector<unsigned char>{1, 2, 3, 4}));
    Java_com_morvanta_blackjack_Data_ProfileData_setPlayerPhotoImageData(gEnv, nullptr, javaBytes({-1, 2, 3}),
                                                                         2);
    EXPECT_EQ(photoBytes(), (std::vector<unsigned char>{0xFF, 2}));
    EXPECT_EQ(recorder.count("GetProfileImageDone"), 2u);
    Java_com_morvanta_blackjack_Data_ProfileData_setPlayerPhotoImageData(gEnv, nullptr, nullptr, 10);
    EXPECT_EQ(recorder.count("GetProfileImageDone"), 2u) << "null data does nothing";
    // Null data and a negative length behave differently. Null data leaves everything as it is and
    // posts nothing, while -3 stores an empty photo and posts the notification.
    Java_com_morvanta_blackjack_Data_ProfileData_setPlayerPhotoImageData(gEnv, nullptr, javaBytes({5}), -3);
    EXPECT_EQ(recorder.count("GetProfileImageDone"), 3u) << "a negative length counts as 0";
    EXPECT_TRUE(photoBytes().empty());
}

// Copies what it is given during the call, so the tests never look at a buffer after the export
// has returned. TargetNotifier must stay its first base, because the address passes through Java
// as a bare number, with no pointer conversion on the way back.
struct RecordingNotifier : TargetNotifier {
    void notifyFileReadDone(unsigned char* data, unsigned int length, void*) override
    {
        reads.push_back(data ? std::vector<unsigned char>(data, data + length)
                             : std::vector<unsigned char>{0xEE});
    }
    void notifyFileWriteDone(void* result) override
    {
        // A null result stands for success here; a failure arrives as a C string.
        writes.push_back(result ? static_cast<const char*>(result) : "<null>");
    }
    std::vector<std::vector<unsigned char>> reads; ///< {0xEE} marks a null buffer
    std::vector<std::string> writes;
};

struct Owner : engine::RefCounted {};

TEST_F(JniExports, ReadCompletionsAreBoundedByTheArrayAndReleaseTheOwner)
{
    Owner owner; // the test's own reference keeps it alive elsewhere
    RecordingNotifier notifier;
    const auto complete = [&](jbyteArray data, jlong length) {
        // Takes the reference a real request would hold. The count goes from 1 to 2 here and back
        // to 1 in the export, whether data arrived or not. A second release would take away the
        // test's own reference.
        owner.retain(); // the pending request's reference
        Java_com_morvanta_blackjack_GameInstance_nativeNotifyReadFileFromHttpURL(
            gEnv, nullptr, data, length, reinterpret_cast<jlong>(&notifier), reinterpret_cast<jlong>(&owner));
        EXPECT_EQ(owner.refCount(), 1u);
    };
    // Three bytes with length 1000 give all three, and with length 2 the first two. With -1 or 0,
    // or with a null array, the notifier gets a null buffer, so a reader must check the pointer
    // before using it.
    complete(javaBytes({9, 8, 7}), 1000);
    complete(javaBytes({9, 8, 7}), 2);
    complete(javaBytes({9, 8, 7}), -1);
    complete(javaBytes({9, 8, 7}), 0);
    complete(nullptr, 3);
    EXPECT_EQ(notifier.reads,
              (std::vector<std::vector<unsigned char>>{{9, 8, 7}, {9, 8}, {0xEE}, {0xEE}, {0xEE}}));
}

TEST_F(JniExports, WriteCompletionsReportSuccessAndReleaseTheOwner)
{
    Owner owner;
    RecordingNotifier notifier;
    // The owner is released on success and on failure alike, so a failed download does not keep it
    // alive.
    for (jboolean success : {JNI_TRUE, JNI_FALSE}) {
        owner.retain();
        Java_com_morvanta_blackjack_GameInstance_nativeNotifyWriteFileFromHttpURL(
            gEnv, nullptr, success, reinterpret_cast<jlong>(&notifier), reinterpret_cast<jlong>(&owner));
        EXPECT_EQ(owner.refCount(), 1u);
    }
    EXPECT_EQ(notifier.writes, (std::vector<std::string>{"<null>", "fail"}));
}

TEST_F(JniExports, TableMessagesInTheBackgroundAreStoredAndReplayedInOrder)
{
    MvDataQueue* queue = GameGlobal::dataModal->gameData()->getDataQueue();
    Java_com_morvanta_blackjack_GameSurface_appBackground(gEnv, nullptr);
    // Storing starts with this notification. Of the three messages that follow, only the two sent
    // through GameData are stored. The one sent through ProfileData does not go into the table's
    // queue, although it has the same key 84.
    Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessage(
        gEnv, nullptr, javaString(u"NotifyGameEnterBackground"));
    Java_com_morvanta_blackjack_Data_GameData_processKeyValue(gEnv, nullptr, 84,
                                                              javaString(u"0 0 1T \u724C"));
    Java_com_morvanta_blackjack_Data_GameData_processKeyValue(gEnv, nullptr, 95, nullptr);
    Java_com_morvanta_blackjack_Data_ProfileData_processKeyValue(gEnv, nullptr, 84,
                                                                 javaString(u"not the table's"));
    ASSERT_EQ(queue->getStoredMessages().size(), 2u);
    EXPECT_EQ(queue->getStoredMessages()[0].key, 84);
    EXPECT_EQ(queue->getStoredMessages()[0].text, "0 0 1T \xE7\x89\x8C");
    EXPECT_EQ(queue->getStoredMessages()[1].key, 95);
    EXPECT_EQ(queue->getStoredMessages()[1].text, "") << "a null text is stored as the empty text";

    Java_com_morvanta_blackjack_GameSurface_appForeground(gEnv, nullptr);
    Java_com_morvanta_blackjack_Data_ProfileData_postNotificationMessage(
        gEnv, nullptr, javaString(u"NotifyGameEnterForeground"));
    Java_com_morvanta_blackjack_Data_GameData_processKeyValue(gEnv, nullptr, 82, javaString(u"0 0 15"));
    EXPECT_EQ(queue->getStoredMessages().size(), 3u) << "still stored during the 1 s wait";
    // 59 frames of 1/60 s make about 0.98 s, just under the 1 s wait, so all three messages are
    // still stored. Three more bring it to about 1.03 s. The margin is there because sixty rounded
    // float steps need not add up to exactly 1.
    for (int i = 0; i < 59; ++i)
        Java_com_morvanta_blackjack_GameSurface_drawFrame(gEnv, nullptr, 1 / 60.f);
    EXPECT_EQ(queue->getStoredMessages().size(), 3u);
    for (int i = 0; i < 3; ++i)
        Java_com_morvanta_blackjack_GameSurface_drawFrame(gEnv, nullptr, 1 / 60.f);
    EXPECT_TRUE(queue->getStoredMessages().empty()) << "replayed";
    EXPECT_FALSE(queue->isInBackground());
}

TEST_F(JniExports, EveryMessageEntryIsAcceptedAndTheRestAnswer)
{
    using Entry = void (*)(JNIEnv*, jclass, jint, jstring);
// The receivers macro applies this to each of its entries, giving a list of function addresses
// separated by commas. An export added to the list is therefore tested without a change here, as
// long as it has the signature of Entry.
#define BLACKJACK_MESSAGE_EXPORT_ADDRESS(Name, Getter)                                                       \
    Java_com_morvanta_blackjack_Data_##Name##_processKeyValue,
    for (Entry entry : {BLACKJACK_MESSAGE_RECEIVERS(BLACKJACK_MESSAGE_EXPORT_ADDRESS)}) {
#undef BLACKJACK_MESSAGE_EXPORT_ADDRESS
        entry(gEnv, nullptr, 58, javaString(u"{\"k\":\"\u4E2D\"}"));
        // A message may come without a text, so each entry is also called with null and must leave
        // no Java exception behind.
        entry(gEnv, nullptr, 2, nullptr);
        expectNoException(gEnv, "after a message");
    }
    Java_com_morvanta_blackjack_Communication_DataProcess_notifyTargetSocketResult(gEnv, nullptr,
                                                                                   javaString(u"reconnect"));
    Java_com_morvanta_blackjack_Communication_GetHost_notifyTargetLoginResult(gEnv, nullptr, nullptr);
    Java_com_morvanta_blackjack_Data_PingData_notifyTargetUpdateNetwork(gEnv, nullptr);
    Java_com_morvanta_blackjack_Data_PingData_notifyTargetUpdateLag(gEnv, nullptr);
    Java_com_morvanta_blackjack_Data_PingData_notifyTargetUpdateTimeout(gEnv, nullptr);
    Java_com_morvanta_blackjack_GameInstance_facebookDidLogin(gEnv, nullptr);
    EXPECT_TRUE(profile()->getFacebookLoginWaiting()) << "the login screen has not opened";
    Java_com_morvanta_blackjack_GameInstance_nativeTwitterDidLogin(gEnv, nullptr);
    EXPECT_TRUE(profile()->getTwitterLoginWaiting());
    Java_com_morvanta_blackjack_GameInstance_setIsEnableAutoLogin(gEnv, nullptr, 0);
    EXPECT_EQ(GameGlobal::IsEnableAutoLogin, 0);
    Java_com_morvanta_blackjack_GameInstance_setNeedRefreshLobby(gEnv, nullptr, 1);
    Java_com_morvanta_blackjack_GameInstance_nativeSwitchToLobbyScene(gEnv, nullptr);
    // Asks only for the end; the director reports it after the next drawFrame. The frame after
    // this call is therefore needed before the check.
    Java_com_morvanta_blackjack_GameInstance_nativeExitGame(gEnv, nullptr);
    Java_com_morvanta_blackjack_GameSurface_drawFrame(gEnv, nullptr, 1 / 60.f);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded()) << "the main loop ends at the next frame";
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The JVM handles its own deliberate faults (null checks, safepoints), and
// what it allocates for itself is never freed; leaks of this program's own
// code are still reported.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    // The sanitizer's runtime finds this function by its name at startup, hence the C linkage and
    // default visibility. The JVM relies on its own handler for SIGSEGV, so the sanitizer must
    // neither take the signal nor keep the JVM from installing that handler.
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    // One suppression a line: a leak is ignored when its allocation stack passes through one of
    // these JVM libraries.
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}
#endif

// The program has its own main because the JVM must be registered before the tests run. googletest
// takes ownership of the environment and deletes it, so it has to be made with new and not deleted
// here.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
