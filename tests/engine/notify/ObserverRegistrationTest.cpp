// Observations owned by their holders: they end with the holder, also in the
// middle of a post of their own name, and follow the centre's duplicate rule.
#include "engine/notify/ObserverRegistration.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::ObserverRegistration;
using engine::RefCounted;

// Ties observations of one name to holder objects and checks which callbacks run by the labels
// they leave in a shared log. observe() builds a registration whose callback appends its label,
// and post() sends "event" and hands back what was logged, leaving the log empty for the next
// post. The owners serve only as distinct addresses; their contents are never read. All
// registrations go through the singleton centre, which the fixture destroys after each test so
// that no observation reaches the next one.
const char registeredOwners[2] = {};
const void* const kOwnerA = &registeredOwners[0];
const void* const kOwnerB = &registeredOwners[1];

class ObserverRegistrationTest : public ::testing::Test {
public:
    // Also runs after the test that has already destroyed the centre itself, so a second destroy
    // must be harmless.
    void TearDown() override { NotificationCenter::destroyInstance(); }

    NotificationCenter& centre() { return *NotificationCenter::getInstance(); }

    /// A registration of "event" under `owner` that logs `label`, then does `then`.
    ObserverRegistration observe(const void* owner, const std::string& label, std::function<void()> then = {})
    {
        // The callback holds `this`, so a registration must not outlive the fixture. The label is
        // logged before `then` runs, which keeps a callback that ends its own registration visible
        // in the log.
        return ObserverRegistration(owner, "event", [this, label, then = std::move(then)](RefCounted*) {
            log_.push_back(label);
            if (then) then();
        });
    }

    std::vector<std::string> post()
    {
        centre().postNotification("event");
        return std::exchange(log_, {});
    }

private:
    std::vector<std::string> log_;
};

TEST_F(ObserverRegistrationTest, ObservesUntilDestroyedOrReset)
{
    {
        ObserverRegistration a = observe(kOwnerA, "a");
        EXPECT_TRUE(a.isObserving());
        EXPECT_EQ(post(), std::vector<std::string>{"a"});
    }
    EXPECT_TRUE(post().empty());
    EXPECT_EQ(centre().observerCount("event"), 0u);

    ObserverRegistration b = observe(kOwnerB, "b");
    b.reset();
    EXPECT_FALSE(b.isObserving());
    // Ending twice must be harmless.
    b.reset();
    EXPECT_TRUE(post().empty());
    EXPECT_FALSE(ObserverRegistration().isObserving());
    EXPECT_FALSE(ObserverRegistration(kOwnerA, "event", {}).isObserving())
        << "an empty callback observes nothing";
}

TEST_F(ObserverRegistrationTest, DestroyedDuringAPostOfItsNameIsNotCalledAgain)
{
    // The first observer destroys the second's registration, the third its own.
    std::optional<ObserverRegistration> second;
    std::optional<ObserverRegistration> third;
    const char ownerOfThird = 0;
    // The callback refers to `second` while it is still empty; the optional is declared earlier so
    // that the reference is valid when the post runs.
    ObserverRegistration first = observe(kOwnerA, "first", [&] { second.reset(); });
    second.emplace(observe(kOwnerB, "second"));
    third.emplace(observe(&ownerOfThird, "third", [&] { third.reset(); }));

    // "first" empties `second` before its turn, so "second" is skipped; "third" logs and then
    // removes itself, leaving only "first" for the next post.
    EXPECT_EQ(post(), (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(post(), std::vector<std::string>{"first"});
    EXPECT_EQ(centre().observerCount("event"), 1u);
}

TEST_F(ObserverRegistrationTest, MovingHandsTheObservationOver)
{
    ObserverRegistration a = observe(kOwnerA, "a");
    ObserverRegistration moved(std::move(a));
    EXPECT_FALSE(a.isObserving()); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_TRUE(moved.isObserving());
    // Assigning over the moved-from object ends it once more, which must not remove the
    // observation `moved` now holds under the same owner and name.
    a = ObserverRegistration();
    EXPECT_EQ(post(), std::vector<std::string>{"a"}) << "the moved-from end leaves the observation alone";

    moved = observe(kOwnerB, "b");
    EXPECT_EQ(post(), std::vector<std::string>{"b"}) << "assignment ends the old observation first";
    EXPECT_FALSE(centre().isObserving(kOwnerA, "event"));
    EXPECT_EQ(moved.getName(), "event");
}

TEST_F(ObserverRegistrationTest, ASecondOfTheSameOwnerAndNameHoldsNothing)
{
    ObserverRegistration first = observe(kOwnerA, "first");
    {
        ObserverRegistration duplicate = observe(kOwnerA, "duplicate");
        EXPECT_FALSE(duplicate.isObserving());
        // A refused duplicate does not replace the callback already registered.
        EXPECT_EQ(post(), std::vector<std::string>{"first"});
    }
    EXPECT_EQ(post(), std::vector<std::string>{"first"}) << "the duplicate's end leaves the first alone";

    // Ending the holder frees the owner and name pair, so the same pair can register again.
    first.reset();
    ObserverRegistration again = observe(kOwnerA, "again");
    EXPECT_TRUE(again.isObserving());
    EXPECT_EQ(post(), std::vector<std::string>{"again"});
}

TEST_F(ObserverRegistrationTest, OutlivingTheCentreEndsQuietly)
{
    // Held on the heap so that it can be ended at a chosen moment, after the centre has gone.
    auto registration = std::make_unique<ObserverRegistration>(observe(kOwnerA, "a"));
    NotificationCenter::destroyInstance();
    registration.reset();
    EXPECT_EQ(NotificationCenter::getInstanceIfExists(), nullptr) << "ending made no new centre";
}

} // namespace
