/*
 * Checks how key codes travel through the KeypadDispatcher singleton to its delegates. The fixture
 * registers named probes that all write into one log; a test presses keys and compares that log,
 * which proves both who was called and in what order. Hooks on the probes change registrations in
 * the middle of a delivery.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/input/InputProbes.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>

namespace {

using engine::KeypadDispatcher;
using input_test::KeyProbe;
using input_test::Log;

KeypadDispatcher* keypad()
{
    return KeypadDispatcher::getInstance();
}

class KeypadDispatch : public testing_support::EngineFixture {
protected:
    KeyProbe& probe(const char* name)
    {
        // A deque does not move its elements when it grows at the end, so the pointer held by the
        // dispatcher stays valid as more probes are made.
        KeyProbe& made = probes_.emplace_back(name, log);
        keypad()->addDelegate(&made);
        return made;
    }

    Log log;

private:
    std::deque<KeyProbe> probes_;
};

struct KeyCase {
    int keyCode;
    Log expected;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << "key " << c.keyCode;
}

class KeyCodes : public KeypadDispatch, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCodes, BackAndMenuReachEveryDelegateInRegistrationOrder)
{
    probe("A");
    probe("B");
    probe("C");
    pressKey(GetParam().keyCode);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Platform, KeyCodes,
                         ::testing::Values(KeyCase{4, {"A back", "B back", "C back"}},
                                           KeyCase{82, {"A menu", "B menu", "C menu"}}, KeyCase{0, {}},
                                           KeyCase{3, {}}, KeyCase{5, {}}, KeyCase{66, {}}, KeyCase{-4, {}}),
                         [](const auto& test) {
                             // Test names may hold only letters, digits and underscores, so -4
                             // becomes minus_4.
                             const int code = test.param.keyCode;
                             return (code < 0 ? "minus_" : "") + std::to_string(code < 0 ? -code : code);
                         });

TEST_F(KeypadDispatch, NothingRegisteredMeansNothingHappens)
{
    pressKey(4);
    pressKey(82);
    KeyProbe& a = probe("A");
    keypad()->removeDelegate(&a);
    pressKey(4);
    EXPECT_TRUE(log.empty());
}

TEST_F(KeypadDispatch, ASecondRegistrationKeepsThePlace)
{
    KeyProbe& a = probe("A");
    probe("B");
    // A is already registered: it gets neither a second call nor a place behind B.
    keypad()->addDelegate(&a);
    pressKey(4);
    EXPECT_EQ(log, (Log{"A back", "B back"}));
}

TEST_F(KeypadDispatch, ChangesDuringADeliveryTakeEffectAfterIt)
{
    KeyProbe& a = probe("A");
    KeyProbe& b = probe("B");
    KeyProbe& c = probe("C");
    // Not owned by the fixture, so the test unregisters it before it goes out of scope.
    KeyProbe d("D", log);
    a.onBack = [&] {
        keypad()->removeDelegate(&b);
        keypad()->addDelegate(&d);
        EXPECT_FALSE(keypad()->isRegistered(&b));
        EXPECT_TRUE(keypad()->isRegistered(&d));
        a.onBack = nullptr;
    };
    c.onBack = [&] {
        // Leaves and comes back: it moves behind the ones added before it.
        keypad()->removeDelegate(&c);
        keypad()->addDelegate(&c);
        c.onBack = nullptr;
    };
    // B is skipped although it was registered when the press began, D has to wait, and C's return
    // earns it no second call.
    pressKey(4);
    EXPECT_EQ(log, (Log{"A back", "C back"}));
    log.clear();
    // The list is now A, D, C: A's hook added D before C's hook put C back.
    pressKey(4);
    EXPECT_EQ(log, (Log{"A back", "D back", "C back"}));
    keypad()->removeDelegate(&d);
}

} // namespace
