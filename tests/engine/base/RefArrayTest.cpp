/*
 * Checks that a RefArray retains each element once per slot and gives that reference back on every
 * way out: removal, clearing and destruction. Probe objects make this visible, through their
 * reference count while they live and through a list of ids once they are destroyed. The fixture
 * fills one array with three probes that the test also owns, so a probe normally stands at two.
 * Expected counts are therefore the sum of the test's own reference and one for each slot holding
 * the probe.
 */
#include "engine/base/RefArray.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/BoxedValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::RefArray;
using engine::RefCounted;

// Appends its id to the given list when destroyed, so a test can see which objects died and in
// what order. The list is not owned and must outlive the probe; with null, nothing is recorded.
struct Probe : RefCounted {
    explicit Probe(int id, std::vector<int>* destroyed = nullptr) : id_(id), destroyed_(destroyed) {}
    ~Probe() override
    {
        if (destroyed_) destroyed_->push_back(id_);
    }
    int id_;
    std::vector<int>* destroyed_;
};

// Turns the array into a list of ids so that order and content compare in one step. The cast is
// unchecked: call it only on arrays that hold nothing but Probes.
std::vector<int> ids(const RefArray& array)
{
    std::vector<int> result;
    for (RefCounted* object : array)
        result.push_back(static_cast<Probe*>(object)->id_);
    return result;
}

class RefArrayTest : public ::testing::Test {
protected:
    // Three probes owned by the test (count 1 each) and held by the array.
    void SetUp() override
    {
        for (int id = 0; id < 3; ++id) {
            probes_.push_back(new Probe(id, &destroyed_));
            array_.addObject(probes_.back());
        }
    }
    void TearDown() override
    {
        // Gives back only the test's own references. The fixture's array still holds its probes at
        // this point, and they die when that member is destroyed.
        for (Probe* probe : probes_)
            probe->release();
    }

    // Must stay declared before array_. Members are destroyed in reverse order, so the array goes
    // first, and the probes it releases last still write their ids into this list.
    std::vector<int> destroyed_;
    std::vector<Probe*> probes_;
    RefArray array_;
};

TEST_F(RefArrayTest, RetainsWhatItHolds)
{
    EXPECT_EQ(array_.count(), 3u);
    EXPECT_EQ(ids(array_), (std::vector<int>{0, 1, 2}));
    for (Probe* probe : probes_)
        EXPECT_EQ(probe->refCount(), 2u);
}

// One way of taking elements out, with the ids that must be left from a starting 0, 1, 2.
struct RemovalCase {
    const char* label;
    std::function<void(RefArray&, const std::vector<Probe*>&)> remove;
    std::vector<int> remaining;
};

TEST_F(RefArrayTest, EveryWayOutReleasesOnce)
{
    const RemovalCase cases[] = {
        {"removeObject",
         [](RefArray& a, const std::vector<Probe*>& p) { EXPECT_TRUE(a.removeObject(p[1])); },
         {0, 2}},
        {"removeObjectAtIndex",
         [](RefArray& a, const std::vector<Probe*>&) { EXPECT_TRUE(a.removeObjectAtIndex(0)); },
         {1, 2}},
        {"removeAllObjects", [](RefArray& a, const std::vector<Probe*>&) { a.removeAllObjects(); }, {}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.label);
        RefArray array;
        // Raises each probe to three: the test, the fixture's array and this one. A removed probe
        // must then read two; one would mean a double release, three a missing one.
        for (Probe* probe : probes_)
            array.addObject(probe);
        c.remove(array, probes_);
        EXPECT_EQ(ids(array), c.remaining);
        for (Probe* probe : probes_) {
            const bool kept = array.containsObject(probe);
            EXPECT_EQ(probe->refCount(), kept ? 3u : 2u) << "probe " << probe->id_;
        }
    }
    // Each temporary array released what it kept when it was destroyed.
    for (Probe* probe : probes_)
        EXPECT_EQ(probe->refCount(), 2u);
}

TEST_F(RefArrayTest, DestructionReleasesEveryElement)
{
    {
        engine::AutoreleasePool pool;
        RefArray* array = RefArray::create(2);
        // Starts at a count of one, which the array raises to two. The release below leaves one,
        // so destroying the array must destroy this probe.
        auto* owned = new Probe(7, &destroyed_);
        array->addObject(owned);
        owned->release(); // the array is its only owner now
        array->addObject(probes_[0]);
        EXPECT_EQ(probes_[0]->refCount(), 3u);
    } // the pool's drain destroys the array
    // Only probe 7 died. Probe 0 lost the pooled array's reference but is still held by the test
    // and the fixture's array.
    EXPECT_EQ(destroyed_, std::vector<int>{7});
    EXPECT_EQ(probes_[0]->refCount(), 2u);
}

TEST_F(RefArrayTest, InsertPlacesBeforeTheIndexAndAppendsPastTheEnd)
{
    struct InsertCase {
        std::size_t index;
        std::vector<int> expected;
    };
    // Index 3 equals the count and 99 lies far past it; both append rather than fail.
    const InsertCase cases[] = {{0, {9, 0, 1, 2}}, {1, {0, 9, 1, 2}}, {3, {0, 1, 2, 9}}, {99, {0, 1, 2, 9}}};
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.index);
        // Lives on the stack, so its count must never reach zero. Each round ends with the array's
        // reference returned and the initial one left.
        Probe extra(9);
        array_.insertObject(&extra, c.index);
        EXPECT_EQ(ids(array_), c.expected);
        EXPECT_EQ(extra.refCount(), 2u);
        EXPECT_TRUE(array_.removeObject(&extra));
        EXPECT_EQ(extra.refCount(), 1u);
    }
}

TEST_F(RefArrayTest, DuplicatesAreHeldTwiceAndRemovedFirstFirst)
{
    // The array is now 0, 1, 2, 0. Removing probe 0 takes the slot at index 0 and leaves 1, 2, 0,
    // so its index becomes 2 and its count falls from three to two.
    array_.addObject(probes_[0]);
    EXPECT_EQ(probes_[0]->refCount(), 3u);
    EXPECT_EQ(array_.indexOfObject(probes_[0]), 0u);
    EXPECT_TRUE(array_.removeObject(probes_[0]));
    EXPECT_EQ(ids(array_), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(array_.indexOfObject(probes_[0]), 2u);
    EXPECT_EQ(probes_[0]->refCount(), 2u);
}

TEST_F(RefArrayTest, OutOfRangeAndAbsentReadAndChangeNothing)
{
    Probe stranger(5);
    EXPECT_EQ(array_.objectAtIndex(3), nullptr);
    EXPECT_EQ(array_.objectAtIndex(RefArray::kNotFound), nullptr);
    EXPECT_EQ(array_.objectAtIndexAs<Probe>(3), nullptr);
    EXPECT_FALSE(array_.removeObjectAtIndex(3));
    EXPECT_FALSE(array_.removeObject(&stranger));
    EXPECT_FALSE(array_.removeObject(nullptr));
    EXPECT_EQ(array_.indexOfObject(&stranger), RefArray::kNotFound);
    EXPECT_FALSE(array_.containsObject(nullptr));
    // Null is ignored by both ways in, so the array never gains an empty slot.
    array_.addObject(nullptr);
    array_.insertObject(nullptr, 0);
    EXPECT_EQ(ids(array_), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(stranger.refCount(), 1u);

    RefArray empty;
    EXPECT_EQ(empty.lastObject(), nullptr);
    EXPECT_EQ(empty.objectAtIndex(0), nullptr);
    EXPECT_TRUE(empty.empty());
}

TEST_F(RefArrayTest, TypedAccessTestsTheKind)
{
    engine::AutoreleasePool pool;
    // Lands at index 3, behind the three probes. From here on ids() must not be used on this
    // array, because this element is no Probe.
    array_.addObject(engine::BoxedInt::create(4));
    EXPECT_EQ(array_.objectAtIndexAs<Probe>(1), probes_[1]);
    EXPECT_EQ(array_.objectAtIndexAs<engine::BoxedInt>(1), nullptr);
    ASSERT_NE(array_.objectAtIndexAs<engine::BoxedInt>(3), nullptr);
    EXPECT_EQ(array_.objectAtIndexAs<engine::BoxedInt>(3)->getValue(), 4);
    EXPECT_EQ(array_.lastObject(), array_.objectAtIndex(3));
}

// An element's destructor that uses the array releasing it finds itself
// already gone, by either way out.
TEST(RefArray, ReleaseHappensAfterTheElementLeft)
{
    // The defaults are values that no case expects, so a destructor that never ran fails both
    // checks.
    struct Seen {
        std::size_t count = 99;
        bool containedSelf = true;
    };
    struct Watcher : RefCounted {
        Watcher(RefArray* array, Seen* seen) : array_(array), seen_(seen) {}
        // Asks the array while the array is in the middle of releasing this object, which works
        // only if the slot was removed before the release.
        ~Watcher() override { *seen_ = {array_->count(), array_->containsObject(this)}; }
        RefArray* array_;
        Seen* seen_;
    };
    const std::function<void(RefArray&)> removals[] = {
        [](RefArray& array) { EXPECT_TRUE(array.removeObjectAtIndex(0)); },
        [](RefArray& array) { array.removeAllObjects(); },
    };
    // Removing index 0 leaves the other probe, hence 1. Clearing must show 0 even though two
    // elements were held, so the array has to be empty before it releases the first.
    const std::size_t countsSeen[] = {1, 0};
    Probe other(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Seen seen;
        RefArray array;
        auto* watcher = new Watcher(&array, &seen);
        array.addObject(watcher);
        // Leaves the array as the only owner, so the removal itself runs the destructor.
        watcher->release();
        array.addObject(&other);
        removals[i](array);
        EXPECT_EQ(seen.count, countsSeen[i]);
        EXPECT_FALSE(seen.containedSelf);
    }
    EXPECT_EQ(other.refCount(), 1u);
}

} // namespace
