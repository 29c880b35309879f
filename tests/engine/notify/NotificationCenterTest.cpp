/*
 * Checks how NotificationCenter registers, removes and calls observers, above all when callbacks
 * change the registrations during a post. The fixture's observe() registers a callback that logs a
 * label and may then run an action; takeLog() hands over the labels and empties the log, so tests
 * compare exact call order. A table drives the changes made in mid-post, each checked in the
 * current post and the next. The centre is a shared instance, so it is destroyed after each test.
 */
#include "engine/notify/NotificationCenter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/BoxedValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::RefCounted;

// Observer targets are plain addresses; these stand for four owners.
const char owners[4] = {};
// Elements of one array have distinct addresses, so the four targets cannot be mistaken for each
// other.
const void* const A = &owners[0];
const void* const B = &owners[1];
const void* const C = &owners[2];
const void* const D = &owners[3];

class NotificationCenterTest : public ::testing::Test {
public:
    // Drops the registered callbacks, which hold pointers to this fixture, before the fixture
    // itself is destroyed.
    void TearDown() override { NotificationCenter::destroyInstance(); }

    NotificationCenter& centre() { return *NotificationCenter::getInstance(); }

    /// Observes `name` for `target`, logging `label` on each call, then doing `then`.
    void observe(const void* target, const std::string& label, const std::string& name = "event",
                 std::function<void()> then = {})
    {
        centre().addObserver(
            target,
            [this, label, then = std::move(then)](RefCounted*) {
                // Logs before acting, so a nested post started by the action shows up after this
                // label.
                log_.push_back(label);
                if (then) then();
            },
            name);
    }

    // Leaves the log empty, so the next comparison sees the calls made since this one.
    std::vector<std::string> takeLog() { return std::exchange(log_, {}); }

private:
    std::vector<std::string> log_;
};

TEST_F(NotificationCenterTest, CallsObserversOfTheNameInRegistrationOrder)
{
    // C registers before A, so the expected order follows registration and not target address.
    observe(C, "c");
    observe(A, "a");
    observe(B, "other", "elsewhere");
    observe(B, "b");
    centre().postNotification("event");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"c", "a", "b"}));
    centre().postNotification("nobody listens");
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(NotificationCenterTest, HandsTheObjectThroughWithoutRetainingIt)
{
    // Owns the autoreleased string for the length of the test. Its one reference is the count of 1
    // seen in the callback; a centre that retained the object would show 2.
    engine::AutoreleasePool pool;
    auto* text = engine::BoxedString::create("hello");
    std::vector<RefCounted*> seen;
    std::vector<std::uint32_t> counts;
    centre().addObserver(
        A,
        [&](RefCounted* object) {
            seen.push_back(object);
            counts.push_back(object ? object->refCount() : 0);
        },
        "event");
    centre().postNotification("event", text);
    // Posting without an object hands the callback null, which is recorded as a count of 0.
    centre().postNotification("event");
    EXPECT_EQ(seen, (std::vector<RefCounted*>{text, nullptr}));
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 0}));
}

TEST_F(NotificationCenterTest, DuplicateTargetAndNameKeepsTheFirst)
{
    observe(A, "first");
    // The pair of target and name identifies a registration, so this one is ignored, while the
    // same target under another name is accepted.
    observe(A, "second");
    observe(A, "elsewhere", "other");
    EXPECT_EQ(centre().observerCount("event"), 1u);
    centre().postNotification("event");
    EXPECT_EQ(takeLog(), std::vector<std::string>{"first"});
}

TEST_F(NotificationCenterTest, RemovalByNameAndByTarget)
{
    observe(A, "a1", "one");
    observe(A, "a2", "two");
    observe(B, "b1", "one");
    // Neither an unknown name nor a target that never registered disturbs the existing observers.
    centre().removeObserver(A, "missing");
    centre().removeObserver(C, "one");
    centre().removeObserver(A, "one");
    EXPECT_FALSE(centre().isObserving(A, "one"));
    EXPECT_TRUE(centre().isObserving(A, "two"));
    // Returns how many registrations went: "a1" was already removed by name, so just "a2" counts,
    // and a repeat finds none.
    EXPECT_EQ(centre().removeAllObservers(A), 1u);
    EXPECT_EQ(centre().removeAllObservers(A), 0u);
    centre().postNotification("one");
    centre().postNotification("two");
    EXPECT_EQ(takeLog(), std::vector<std::string>{"b1"});

    // A target that was removed can register again.
    observe(A, "again", "one");
    centre().postNotification("one");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"b1", "again"}));
}

// What a callback of B does to the registrations while "event" is posted to
// A, B and C (registered in that order), and what the post and the next one call.
struct DuringPostCase {
    const char* label;
    // Receives the fixture as an argument because the table is built before any test object
    // exists.
    std::function<void(NotificationCenterTest&)> action;
    std::vector<std::string> thisPost;
    std::vector<std::string> nextPost;
};

void PrintTo(const DuringPostCase& c, std::ostream* out)
{
    *out << c.label;
}

// Adds the table parameter to the notification fixture, so the actions can use its observe() and
// centre().
class ChangesDuringAPost : public NotificationCenterTest,
                           public ::testing::WithParamInterface<DuringPostCase> {};

TEST_P(ChangesDuringAPost, TakeEffectAsDefined)
{
    const DuringPostCase& c = GetParam();
    bool acted = false;
    observe(A, "a");
    observe(B, "b", "event", [&] {
        // The flag is set before the action runs. An action that posts "event" again re-enters
        // this callback and would otherwise recurse without end.
        if (!std::exchange(acted, true)) c.action(*this);
    });
    observe(C, "c");
    centre().postNotification("event");
    EXPECT_EQ(takeLog(), c.thisPost);
    centre().postNotification("event");
    EXPECT_EQ(takeLog(), c.nextPost);
}

// Removal counts at once, even for observers not yet reached, whereas an observer added during a
// post waits for the next one. A nested post runs to its end before the outer one goes on: "a",
// "b", then "a", "b", "c" from the inner post, then the outer "c".
const DuringPostCase duringPostCases[] = {
    DuringPostCase{"removesItself",
                   [](NotificationCenterTest& t) { t.centre().removeObserver(B, "event"); },
                   {"a", "b", "c"},
                   {"a", "c"}},
    DuringPostCase{"removesALaterOne",
                   [](NotificationCenterTest& t) { t.centre().removeObserver(C, "event"); },
                   {"a", "b"},
                   {"a", "b"}},
    DuringPostCase{"removesAnEarlierOne",
                   [](NotificationCenterTest& t) { t.centre().removeObserver(A, "event"); },
                   {"a", "b", "c"},
                   {"b", "c"}},
    DuringPostCase{"removesEveryObserverOfALaterTarget",
                   [](NotificationCenterTest& t) { EXPECT_EQ(t.centre().removeAllObservers(C), 1u); },
                   {"a", "b"},
                   {"a", "b"}},
    DuringPostCase{"addsOne",
                   [](NotificationCenterTest& t) { t.observe(D, "d"); },
                   {"a", "b", "c"},
                   {"a", "b", "c", "d"}},
    DuringPostCase{"removesAndReaddsALaterOne",
                   [](NotificationCenterTest& t) {
                       // The new registration does not take over the removed one's place in the
                       // running post: neither "c" nor "c2" is called until the next post.
                       t.centre().removeObserver(C, "event");
                       t.observe(C, "c2");
                   },
                   {"a", "b"},
                   {"a", "b", "c2"}},
    DuringPostCase{"removesEverything",
                   [](NotificationCenterTest& t) {
                       // B is among the targets, so this also removes the observer whose callback
                       // is running at that moment.
                       for (const void* target : {A, B, C})
                           t.centre().removeAllObservers(target);
                   },
                   {"a", "b"},
                   {}},
    DuringPostCase{"postsTheSameNameAgain",
                   [](NotificationCenterTest& t) { t.centre().postNotification("event"); },
                   {"a", "b", "a", "b", "c", "c"},
                   {"a", "b", "c"}},
    DuringPostCase{"removesALaterOneInANestedPost",
                   [](NotificationCenterTest& t) {
                       // The inner post still reaches C. Its removal follows, so the outer post
                       // ends without a second "c".
                       t.centre().postNotification("event");
                       t.centre().removeObserver(C, "event");
                   },
                   {"a", "b", "a", "b", "c"},
                   {"a", "b"}},
    DuringPostCase{"postsAnotherNameThatAddsNames",
                   [](NotificationCenterTest& t) {
                       // Nothing posts the generated names, so "late" is not logged. What matters
                       // is that the outer post still finds C after the names grew in the middle
                       // of it.
                       t.observe(D, "nested", "inner", [&t] {
                           // Enough new names to grow the name table.
                           for (int i = 0; i < 200; ++i)
                               t.observe(D, "late", "name" + std::to_string(i));
                       });
                       t.centre().postNotification("inner");
                   },
                   {"a", "b", "nested", "c"},
                   {"a", "b", "c"}},
};

std::string caseLabel(const ::testing::TestParamInfo<DuringPostCase>& param)
{
    return param.param.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesDuringAPost, ::testing::ValuesIn(duringPostCases), caseLabel);

TEST_F(NotificationCenterTest, CountsOnlyLiveObserversDuringAPost)
{
    std::vector<std::size_t> counts;
    observe(A, "a", "event", [&] {
        // A removes itself while its post is running, and the count must drop to 1 at once, not
        // when the post ends. B then sees the same count.
        centre().removeObserver(A, "event");
        counts.push_back(centre().observerCount("event"));
    });
    observe(B, "b", "event", [&] { counts.push_back(centre().observerCount("event")); });
    centre().postNotification("event");
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(centre().observerCount("event"), 1u);
}

// A callback is destroyed when its observer goes; what it captured may call
// back into the centre from its destructor (an owner unregistering itself).
TEST_F(NotificationCenterTest, DestroyingACallbackMayUseTheCentre)
{
    // Stands for an owner whose destructor both removes and adds observers, so the centre is
    // re-entered while it is disposing of a callback.
    struct Unregisters {
        explicit Unregisters(NotificationCenterTest* test) : test_(test) {}
        ~Unregisters()
        {
            test_->centre().removeAllObservers(C);
            test_->observe(D, "d");
        }
        NotificationCenterTest* test_;
    };
    for (bool duringPost : {false, true}) {
        SCOPED_TRACE(duringPost);
        auto guard = std::make_shared<Unregisters>(this);
        centre().addObserver(
            B, [guard](RefCounted*) {}, "event");
        // Leaves the registered callback as the owner of the guard, so the destructor runs when
        // the centre lets that callback go.
        guard.reset();
        observe(C, "c");
        if (duringPost) {
            // Registered after B, so B has already been called when it is removed here, and its
            // callback goes while a post is under way.
            observe(A, "a", "event", [&] { centre().removeObserver(B, "event"); });
            centre().postNotification("event");
        } else {
            centre().removeObserver(B, "event");
        }
        // By now the guard's destructor must have run in both variants: C is gone and D has taken
        // its place.
        EXPECT_FALSE(centre().isObserving(C, "event"));
        EXPECT_TRUE(centre().isObserving(D, "event"));
        // Clears the registrations so that the second round starts from an empty centre.
        for (const void* target : {A, B, C, D})
            centre().removeAllObservers(target);
        takeLog();
    }
}

TEST_F(NotificationCenterTest, ACallbackThatThrowsLeavesTheCentreUsable)
{
    observe(A, "a", "event", [&] {
        // Removing B before throwing leaves the centre with a pending change just as the exception
        // cuts the post short.
        centre().removeObserver(B, "event");
        throw 1;
    });
    observe(B, "b");
    EXPECT_ANY_THROW(centre().postNotification("event"));
    // Only A is left: the removal held although the post did not finish.
    EXPECT_EQ(centre().observerCount("event"), 1u);
    centre().removeObserver(A, "event");
    // An observer added after the exception must be called by the next post, so the broken-off
    // post may not hold it back. The log has "a" from the first post and "c" from the second.
    observe(C, "c");
    centre().postNotification("event");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, DestroyInstanceForgetsEveryObserver)
{
    observe(A, "a");
    EXPECT_NE(NotificationCenter::getInstanceIfExists(), nullptr);
    NotificationCenter::destroyInstance();
    EXPECT_EQ(NotificationCenter::getInstanceIfExists(), nullptr);
    // centre() creates a new instance here, which has no observers, so the earlier registration is
    // not called.
    centre().postNotification("event");
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(centre().observerCount("event"), 0u);
}

} // namespace

#include "support/NotificationRecorder.h"

namespace {

// The recorder logs every posted name, whether or not someone observes it, while the counter shows
// that normal delivery still happens beside it. The inner block ends the recorder before the
// centre is destroyed.
TEST(NotificationRecorderTest, SeesEveryPostInOrderWithItsObjectObservedOrNot)
{
    engine::AutoreleasePool pool;
    {
        testing_support::NotificationRecorder recorder;
        auto* centre = engine::NotificationCenter::getInstance();
        int observed = 0;
        // The address of the counter serves as the target, and the callback holds a reference to
        // it, so it is unregistered before the block ends.
        centre->addObserver(
            &observed, [&](engine::RefCounted*) { ++observed; }, "Watched");
        centre->postNotification("Unwatched");
        // The outer pool keeps the boxed value alive, so it can still be read through the recorder
        // after the post.
        centre->postNotification("Watched", engine::BoxedInt::create(7));
        EXPECT_EQ(recorder.names(), (std::vector<std::string>{"Unwatched", "Watched"}));
        EXPECT_EQ(observed, 1);
        // The recorder returns the base type; the cast gives null if the object is missing or of
        // another type, which the assertion catches before it is used.
        auto* value = dynamic_cast<engine::BoxedInt*>(recorder.lastObject("Watched"));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getValue(), 7);
        centre->removeAllObservers(&observed);
    }
    engine::NotificationCenter::destroyInstance();
}

} // namespace
