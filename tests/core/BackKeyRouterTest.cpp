// The back-key layer list: which dialog holds the key after each claim and
// release, and the scene's own keypad registration.
#include "support/GameFixture.h"

#include "core/NavigationTestScreens.h"

#include "core/BackKeyRouter.h"
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using navigation_test::Log;
using navigation_test::RecordingDialog;

// One call of addBackKeyEnableLayer: a claim when add is true, a release when it is false.
struct Step {
    char dialog; // 'A', 'B', or 'X' (never claimed)
    bool add;
};

struct Sequence {
    // Also becomes the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<Step> steps;
    /// The keypad switches of the last step only.
    Log lastStepLog;
    // Expected list, oldest claim first; a dialog that claimed twice stands in it twice.
    std::vector<char> listed;
    bool sceneBack;
};

void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

class BackKeyRouterSequence : public testing_support::GameFixture,
                              public testing::WithParamInterface<Sequence> {
protected:
    struct Scene : engine::KeypadDelegate {};

    // Makes a dialog the first time its letter is used and returns the same one afterwards, so
    // {'A', 'A'} means one pointer listed twice and not two dialogs.
    RecordingDialog* dialog(char name)
    {
        auto it = dialogs.find(name);
        if (it != dialogs.end()) return it->second.get();
        RecordingDialog* made = RecordingDialog::create(std::string(1, name), &log);
        dialogs.emplace(name, made);
        return made;
    }

    Scene scene;
    Log log;
    // Declared after log, so the dialogs are let go before the log they were given a pointer to is
    // destroyed.
    std::map<char, engine::RefPtr<RecordingDialog>> dialogs;
};

TEST_P(BackKeyRouterSequence, OnlyTheNewestClaimHoldsTheKey)
{
    BackKeyRouter router(&scene);
    for (const Step& step : GetParam().steps) {
        // Clearing before each step leaves just the switches of the last one to compare.
        log.clear();
        router.addBackKeyEnableLayer(dialog(step.dialog), step.add);
    }
    EXPECT_EQ(log, GetParam().lastStepLog);
    std::vector<engine::Layer*> expected;
    for (char name : GetParam().listed)
        expected.push_back(dialog(name));
    EXPECT_EQ(router.getLayers(), expected);
    EXPECT_EQ(router.isSceneBack(), GetParam().sceneBack);
}

// A claim switches the previous holder off before the new one on, which is why "same_twice" logs A
// off and then A on. A release that leaves dialogs behind switches the newest of them on, even if
// it held the key already: in "first_closes_under_second" B logs "keypad on" again. Releasing a
// dialog that is not listed logs nothing and leaves the list alone.
INSTANTIATE_TEST_SUITE_P(
    Claims, BackKeyRouterSequence,
    testing::Values(
        Sequence{"one_dialog", {{'A', true}}, {"A:keypad on"}, {'A'}, false},
        Sequence{"second_over_first",
                 {{'A', true}, {'B', true}},
                 {"A:keypad off", "B:keypad on"},
                 {'A', 'B'},
                 false},
        Sequence{"second_closes", {{'A', true}, {'B', true}, {'B', false}}, {"A:keypad on"}, {'A'}, false},
        Sequence{"both_close", {{'A', true}, {'B', true}, {'B', false}, {'A', false}}, {}, {}, true},
        Sequence{"first_closes_under_second",
                 {{'A', true}, {'B', true}, {'A', false}},
                 {"B:keypad on"},
                 {'B'},
                 false},
        Sequence{
            "same_twice", {{'A', true}, {'A', true}}, {"A:keypad off", "A:keypad on"}, {'A', 'A'}, false},
        Sequence{"same_twice_released_once",
                 {{'A', true}, {'A', true}, {'A', false}},
                 {"A:keypad on"},
                 {'A'},
                 false},
        Sequence{"same_twice_released_twice",
                 {{'A', true}, {'A', true}, {'A', false}, {'A', false}},
                 {},
                 {},
                 true},
        Sequence{"release_unknown", {{'A', true}, {'X', false}}, {}, {'A'}, false},
        Sequence{"release_on_empty", {{'X', false}}, {}, {}, true}),
    [](const testing::TestParamInfo<Sequence>& test) { return std::string(test.param.name); });

using BackKeyRouterTest = testing_support::GameFixture;

TEST_F(BackKeyRouterTest, NothingChangesOnceItStopsAccepting)
{
    struct Scene : engine::KeypadDelegate {
    } scene;
    Log log;
    engine::RefPtr<RecordingDialog> a = RecordingDialog::create("A", &log);
    engine::RefPtr<RecordingDialog> b = RecordingDialog::create("B", &log);
    BackKeyRouter router(&scene);
    router.addBackKeyEnableLayer(a.get(), true);
    // Drops the switch logged by A's claim, so an empty log below means that neither later call
    // touched a keypad.
    log.clear();

    router.stopAccepting();
    router.addBackKeyEnableLayer(b.get(), true);
    // A release is ignored as well as a claim, so A stays listed and the scene does not get the
    // key back.
    router.addBackKeyEnableLayer(a.get(), false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(router.getLayers(), (std::vector<engine::Layer*>{a.get()}));
    EXPECT_FALSE(router.isSceneBack());
}

TEST_F(BackKeyRouterTest, TheListKeepsItsDialogsAliveUntilTheyAreReleased)
{
    struct Scene : engine::KeypadDelegate {
    } scene;
    BackKeyRouter router(&scene);
    engine::RefPtr<RecordingDialog> dialog = RecordingDialog::create("A", nullptr);
    // The count is compared with this starting value because the local RefPtr already holds a
    // reference.
    const int before = dialog->refCount();
    router.addBackKeyEnableLayer(dialog.get(), true);
    EXPECT_EQ(dialog->refCount(), before + 1);
    router.addBackKeyEnableLayer(dialog.get(), false);
    EXPECT_EQ(dialog->refCount(), before);
}

TEST_F(BackKeyRouterTest, TheSceneIsRegisteredFromEnterToExit)
{
    struct Scene : engine::KeypadDelegate {
    } scene;
    BackKeyRouter router(&scene);
    engine::KeypadDispatcher* keys = engine::KeypadDispatcher::getInstance();
    EXPECT_FALSE(router.isKeypadEnabled());
    router.setKeypadEnabled(true);
    // Before enter() the request must not reach the dispatcher.
    EXPECT_FALSE(keys->isRegistered(&scene)) << "not running yet";
    router.setKeypadEnabled(false);

    // The switch was just set back to false, so it is enter() itself that turns the keypad on and
    // registers the scene.
    router.enter();
    EXPECT_TRUE(router.isKeypadEnabled());
    EXPECT_TRUE(keys->isRegistered(&scene));
    // While running, each change of the switch reaches the dispatcher at once.
    router.setKeypadEnabled(false);
    EXPECT_FALSE(keys->isRegistered(&scene));
    router.setKeypadEnabled(true);
    EXPECT_TRUE(keys->isRegistered(&scene));

    router.exit();
    EXPECT_FALSE(router.isKeypadEnabled());
    EXPECT_FALSE(keys->isRegistered(&scene));
}

} // namespace
