// Drives libblackjack.so through its exports only, as the host application does.
//
// Usage: java -Djava.library.path=<dir of libblackjack.so> -cp <launcher classes>
//        jvmtest.Isolated <classes> jvmtest.JvmTest <file with the expected export names>
// (the launcher keeps the host classes off the system class loader, as on a device)
// Exits with 1 when any check fails, after running every check.
package jvmtest;

import com.morvanta.blackjack.Communication.DataProcess;
import com.morvanta.blackjack.Communication.GetHost;
import com.morvanta.blackjack.Data.AchieveData;
import com.morvanta.blackjack.Data.DesktopData;
import com.morvanta.blackjack.Data.FriendData;
import com.morvanta.blackjack.Data.GameData;
import com.morvanta.blackjack.Data.InviteData;
import com.morvanta.blackjack.Data.LobbyAction;
import com.morvanta.blackjack.Data.LobbyInfo;
import com.morvanta.blackjack.Data.PingData;
import com.morvanta.blackjack.Data.ProfileData;
import com.morvanta.blackjack.Data.PurchaseData;
import com.morvanta.blackjack.Data.RankListData;
import com.morvanta.blackjack.Data.SettingData;
import com.morvanta.blackjack.Data.ShopData;
import com.morvanta.blackjack.GameInstance;
import com.morvanta.blackjack.GameSurface;
import com.morvanta.blackjack.PlatformHelper;
import com.quintel.ToolBox.CodeUtility;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.TreeSet;

public final class JvmTest {
    private static final float FRAME = 1 / 60f;
    private static final Class<?>[] CLASSES = {
        ProfileData.class, LobbyInfo.class, LobbyAction.class, InviteData.class, SettingData.class,
        PurchaseData.class, AchieveData.class, ShopData.class, GameData.class, RankListData.class,
        FriendData.class, DesktopData.class, PingData.class, DataProcess.class, GetHost.class,
        GameInstance.class, GameSurface.class, PlatformHelper.class, CodeUtility.class,
    };

    private static int failures = 0;
    private static int checks = 0;

    private JvmTest() {}

    private interface Step {
        void run() throws Throwable;
    }

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
              what + ": expected " + HostCalls.render(expected) + ", got " + HostCalls.render(actual));
    }

    /** Runs one step of the test; an exception escaping an export fails the step. */
    private static void step(String name, Step body) {
        System.out.println("-- " + name);
        try {
            body.run();
        } catch (Throwable thrown) {
            ++failures;
            System.out.println("FAILED: " + name + " threw " + thrown);
            thrown.printStackTrace(System.out);
        }
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i) GameSurface.drawFrame(FRAME);
    }

    private static List<String> hostCalls() {
        return new ArrayList<>(Arrays.asList(HostCalls.take()));
    }

    /** Every effect preload the library sent the host's surface (from its worker thread). */
    private static final List<String> preloads = new ArrayList<>();

    /**
     * The glue calls on the host's surface since the last take, without the preloads: the
     * library's worker sends those at its own pace (they are kept in {@link #preloads}).
     */
    private static List<String> surfaceCalls() {
        List<String> calls = new ArrayList<>();
        for (String call : SurfaceCalls.take()) {
            if (call.startsWith("GameSurface.preloadEffect(")) {
                preloads.add(call);
            } else {
                calls.add(call);
            }
        }
        return calls;
    }

    /** The JNI short name of a native method, mangled as the JVM looks it up. */
    static String jniName(Method method) {
        return "Java_" + mangle(method.getDeclaringClass().getName().replace('.', '/')) + "_"
            + mangle(method.getName());
    }

    private static String mangle(String name) {
        StringBuilder out = new StringBuilder();
        for (char c : name.toCharArray()) {
            if (c == '/') out.append('_');
            else if (c == '_') out.append("_1");
            else if (c == ';') out.append("_2");
            else if (c == '[') out.append("_3");
            else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out.append(c);
            else out.append(String.format("_0%04x", (int) c));
        }
        return out.toString();
    }

    public static void main(String[] args) throws Exception {
        TreeSet<String> expected = new TreeSet<>(Files.readAllLines(Path.of(args[0]), StandardCharsets.UTF_8));
        expected.remove("");
        expected.remove("JNI_OnLoad");

        step("the Java natives are exactly the expected exports", () -> {
            TreeSet<String> declared = new TreeSet<>();
            for (Class<?> type : CLASSES) {
                for (Method method : type.getDeclaredMethods()) {
                    if (Modifier.isNative(method.getModifiers())) declared.add(jniName(method));
                }
            }
            checkEquals(expected, declared, "native methods");
        });

        System.loadLibrary("blackjack");
        check(hostCalls().isEmpty(), "loading calls no host method");

        step("before start-up every entry is a safe no-op", () -> {
            checkEquals("", ProfileData.getSessionKey(), "session key before start-up");
            checkEquals("", GetHost.getChangeUrl("https://example.test/a?"), "changed URL before start-up");
            GameData.processKeyValue(70, "early");
            ProfileData.setCMoney(5);
            checkEquals(List.of(), hostCalls(), "host calls before start-up");
        });

        step("start-up through the surface report", () -> {
            GameSurface.surfaceReady(1280, 720);
            // The tablet query throws on this host: the exception stays inside
            // the library (none reaches this caller) and start-up goes on.
            checkEquals(List.of("CodeUtility.checkIsPad_()"), hostCalls(), "host calls of the start-up");
            frames(1);
            // The splash scene entered: the host call after the throwing one works.
            checkEquals(List.of("PlatformHelper.getDeviceVersion()"), hostCalls(), "host calls of the first frame");
            frames(60 * 3);
            List<String> later = hostCalls();
            System.out.println("host calls of the next 3 s: " + later);
        });

        step("the splash's music reaches the host's surface", () -> {
            // The splash starts its music 0.2 s in, starts the preloads and stops the music as it
            // gives way to the login scene.
            checkEquals(List.of("GameSurface.playBackgroundMusic(\"Music/Background/entrance.ogg\", true)",
                                "GameSurface.stopAllEffects()", "GameSurface.stopBackgroundMusic()"),
                        surfaceCalls(), "the sound of the start-up");
        });

        step("a server error's message box reaches the host's surface", () -> {
            GameData.processKeyValue(149, "");
            checkEquals(List.of(HostCalls.line("GameSurface.showMessageBox",
                                               "The server had an error. Please try again later.", "", "OK")),
                        surfaceCalls(), "the box of key 149: message, no title, the button");
            checkEquals(List.of(), hostCalls(), "a box calls no host class");
        });

        step("texts cross as real UTF-8 and back", () -> {
            String text = "\u724C\u684C \uD83C\uDCA1 key \uD83D\uDE00 \u00E9";
            ProfileData.setSessionKey(text);
            checkEquals(text, ProfileData.getSessionKey(), "session key with Chinese and emoji");
            // A lone surrogate is no character: it arrives as U+FFFD, which
            // the JVM's modified UTF-8 would have passed on as it was.
            ProfileData.setSessionKey("a\uD83Db\uDE00");
            checkEquals("a\uFFFDb\uFFFD", ProfileData.getSessionKey(), "session key with unpaired surrogates");
            // The entries take C strings: a text ends at an embedded NUL.
            ProfileData.setSessionKey("x\u0000y");
            checkEquals("x", ProfileData.getSessionKey(), "session key with an embedded NUL");
            ProfileData.setSessionKey(null);
            checkEquals("", ProfileData.getSessionKey(), "a null session key is the empty one");
            ProfileData.setSessionKey("");
            checkEquals("", ProfileData.getSessionKey(), "the empty session key");
            String url = "https://example.test/\u4E2D?q=\uD83D\uDE00&";
            checkEquals(url, GetHost.getChangeUrl(url), "the production zone returns the URL unchanged");
            checkEquals("", GetHost.getChangeUrl(null), "a null URL");
        });

        step("every message entry reaches its receiver", () -> {
            ProfileData.processKeyValue(4, "{\"a\":1}");
            LobbyInfo.processKeyValue(28, "online 12");
            LobbyAction.processKeyValue(41, "");
            InviteData.processKeyValue(44, "1 2");
            SettingData.processKeyValue(46, "\u6E2C\u8A66");
            PurchaseData.processKeyValue(48, "x");
            AchieveData.processKeyValue(53, "{}");
            ShopData.processKeyValue(56, "[]");
            GameData.processKeyValue(58, "table");
            RankListData.processKeyValue(151, "rank");
            FriendData.processKeyValue(999, "anything");
            DesktopData.processKeyValue(1, "ignored");
            // Null texts count as empty; keys of another topic are ignored.
            ProfileData.processKeyValue(70, null);
            GameData.processKeyValue(2, null);
            checkEquals(List.of(), hostCalls(), "no topic calls the host for these messages yet");
        });

        step("profile accessors", () -> {
            ProfileData.setCMoney(Long.MAX_VALUE);
            ProfileData.setCMoney(-1);
            ProfileData.goQuickPlay();
            checkEquals("", ProfileData.getAccount(), "account before any login");
            checkEquals("", ProfileData.getFaceBookOldSessionKey(), "no old Facebook session key");
            ProfileData.setSessionKey("after-money");
            checkEquals("after-money", ProfileData.getSessionKey(), "the profile still answers after setCMoney");
        });

        step("byte arrays never read beyond their end", () -> {
            // A length beyond the array would make the array read throw here.
            ProfileData.setPlayerPhotoImageData(new byte[] {1, 2, 3, 4}, 1000);
            ProfileData.setPlayerPhotoImageData(new byte[] {1, 2, 3, 4}, 2);
            ProfileData.setPlayerPhotoImageData(new byte[] {1, 2, 3, 4}, -5);
            ProfileData.setPlayerPhotoImageData(new byte[0], 0);
            ProfileData.setPlayerPhotoImageData(null, 10);
            GameInstance.nativeNotifyReadFileFromHttpURL(new byte[] {7, 8}, 1L << 40, 0, 0);
            GameInstance.nativeNotifyReadFileFromHttpURL(new byte[] {7, 8}, -1, 0, 0);
            GameInstance.nativeNotifyReadFileFromHttpURL(null, 0, 0, 0);
            GameInstance.nativeNotifyWriteFileFromHttpURL(true, 0, 0);
            GameInstance.nativeNotifyWriteFileFromHttpURL(false, 0, 0);
        });

        step("service results and notifications", () -> {
            DataProcess.notifyTargetSocketResult("reconnect");
            DataProcess.notifyTargetSocketResult(null);
            GetHost.notifyTargetLoginResult("fail");
            PingData.notifyTargetUpdateNetwork();
            PingData.notifyTargetUpdateLag();
            PingData.notifyTargetUpdateTimeout();
            GameInstance.facebookDidLogin();
            GameInstance.nativeTwitterDidLogin();
            GameInstance.setIsEnableAutoLogin(1);
            GameInstance.setNeedRefreshLobby(1);
            ProfileData.postNotificationMessage("NotifyNobodyObserves");
            ProfileData.postNotificationMessage(null);
            ProfileData.postNotificationMessageWithValue("NotifyWebViewAction", "close");
            ProfileData.postNotificationMessageWithValue("NotifyWebViewAction", "");
            ProfileData.postNotificationMessageWithValue("NotifyWebViewAction", null);
            ProfileData.datePickerChange("2001-02-03");
            ProfileData.countryChange("\u53F0\u7063");
            ProfileData.getVerifySMS("123456");
            frames(2);
            System.out.println("host calls of the service results: " + hostCalls());
        });

        step("background and foreground with table messages", () -> {
            surfaceCalls();
            GameSurface.appBackground();
            // The effects hold and fall silent; no track plays (the splash's stopped), so none pauses.
            checkEquals(List.of("GameSurface.pauseAllEffects()", "GameSurface.setEffectsVolume(0.0)"),
                        surfaceCalls(), "the sound as the application goes to the background");
            ProfileData.postNotificationMessage("NotifyGameEnterBackground");
            GameData.processKeyValue(84, "0 0 1T 21");
            GameData.processKeyValue(95, "0 0 1 500");
            GameData.processKeyValue(96, "");
            frames(10); // the director is paused: nothing moves
            GameSurface.appForeground();
            checkEquals(List.of("GameSurface.resumeAllEffects()", "GameSurface.setEffectsVolume(1.0)"),
                        surfaceCalls(), "the sound as the application comes back");
            ProfileData.postNotificationMessage("NotifyGameEnterForeground");
            GameData.processKeyValue(82, "0 0 15"); // still stored: the replay waits 1 s
            frames(62);                             // past 1.0 s: the replay ran
            GameData.processKeyValue(58, "after the replay");
            frames(5);
            System.out.println("host calls around the background: " + hostCalls());
        });

        step("touches and the back key reach the running scene", () -> {
            frames(160); // past the splash: the login scene runs
            hostCalls();
            GameSurface.touchDown(1, 100f, 100f);
            GameSurface.touchMove(1, 120f, 100f);
            GameSurface.touchUp(1, 120f, 100f);
            GameSurface.touchCancel(7, 0f, 0f); // an id that never began
            GameSurface.keyPressed(82);         // the menu key does nothing
            // The Facebook sign-in that finished before the login screen opened started its
            // login, whose loading view holds the back key; a socket result takes the view away.
            DataProcess.notifyTargetSocketResult("NeedUpdate");
            GameSurface.keyPressed(4); // back on the login root: the exit dialog
            frames(1);
            checkEquals(Arrays.asList("GameInstance.postMessage(10, 0, 0, null)"), hostCalls(),
                        "the back key on the login root asks for the exit dialog");
        });

        step("the forced switch leaves the login scene for the lobby", () -> {
            GameInstance.nativeSwitchToLobbyScene();
            frames(2);
            hostCalls();
            GameSurface.keyPressed(4); // back on the lobby root: the lobby's own leave dialog
            frames(1);
            checkEquals(List.of(), hostCalls(), "the back key no longer asks the host for the exit dialog");
        });

        step("a second surface report (the context came back)", () -> {
            GameSurface.surfaceReady(1280, 720);
            frames(2);
            checkEquals("after-money", ProfileData.getSessionKey(), "the registry survived the second report");
            hostCalls();
        });

        step("exit ends the main loop", () -> {
            GameInstance.nativeExitGame();
            frames(3);
            checkEquals("after-money", ProfileData.getSessionKey(), "entries still answer after the exit");
        });

        step("every preload the worker sent names a packaged effect", () -> {
            surfaceCalls();
            for (String preload : preloads) {
                check(preload.matches("GameSurface\\.preloadEffect\\(\"Music/Effect/[A-Za-z0-9_]+\\.mp3\"\\)"),
                      "a preload of a packaged effect: " + preload);
            }
            System.out.println(preloads.size() + " preloads reached the host's surface");
        });

        System.out.println(checks + " checks, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
