/*
 * Checks how calls to host methods are routed through one global backend, here an InProcessHost
 * that records each call and runs a handler if one is registered. A typed call turns a missing
 * method, a wrong type or a null text into the caller's default, while tryCall keeps a missing
 * method apart from a real answer. The fixture must install the backend before a test calls and
 * remove it afterwards, since the setting outlives the test.
 */
#include "host/HostMethods.h"
#include "host/InProcessHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using host::HostMethod;
using host::HostMethods;
using host::HostResult;
using host::HostText;

const HostMethod kIsPad{"com/quintel/ToolBox/CodeUtility", "checkIsPad_", "()Z"};
const HostMethod kPing{"com/morvanta/blackjack/Data/PingData", "getNewestPingMS_", "()I"};
const HostMethod kAccount{"com/morvanta/blackjack/GameInstance", "getRememberedAccount_",
                          "()Ljava/lang/String;"};

class HostTable : public ::testing::Test {
protected:
    void SetUp() override { HostMethods::setBackend(inProcess); }
    void TearDown() override { HostMethods::setBackend(nullptr); }
    std::shared_ptr<host::InProcessHost> inProcess = std::make_shared<host::InProcessHost>();
};

TEST_F(HostTable, MissingMethodsGiveTheCallersDefaultAndAreStillRecorded)
{
    EXPECT_FALSE(HostMethods::callBool(kIsPad, false));
    EXPECT_EQ(HostMethods::callInt(kPing, 1000), 1000);
    EXPECT_EQ(HostMethods::callString(kAccount), "");
    EXPECT_EQ(HostMethods::callText(kAccount), std::nullopt);
    // All four calls are recorded, the unanswered ones too, with answered set to false.
    ASSERT_EQ(inProcess->calls().size(), 4u);
    EXPECT_FALSE(inProcess->calls()[0].answered);
}

TEST_F(HostTable, AnswersOfTheWrongTypeOrNullGiveTheDefault)
{
    // A boolean is not converted to an int, so the caller gets 1000 and not 1.
    inProcess->registerMethod(kPing, [](const auto&) { return HostResult{true}; });
    inProcess->registerMethod(kAccount, [](const auto&) { return HostResult{HostText{}}; });
    EXPECT_EQ(HostMethods::callInt(kPing, 1000), 1000);
    EXPECT_EQ(HostMethods::callString(kAccount, "fallback"), "fallback");
}

TEST_F(HostTable, ATryTellsAMissingMethodFromAnAnswerLikeTheDefault)
{
    EXPECT_EQ(HostMethods::tryCall(kPing), std::nullopt);
    inProcess->registerMethod(kPing, [](const auto&) { return HostResult{std::int32_t{0}}; });
    // callInt with a default of 0 would give 0 in both situations; tryCall tells them apart.
    EXPECT_EQ(HostMethods::tryCall(kPing), (std::optional<HostResult>{std::int32_t{0}}));
}

TEST_F(HostTable, MethodsAreKeyedByClassNameAndSignature)
{
    inProcess->registerMethod(kIsPad, [](const auto&) { return HostResult{true}; });
    EXPECT_TRUE(HostMethods::callBool(kIsPad, false));
    // Only the signature differs, which is enough to miss the registered handler.
    HostMethod otherSignature = kIsPad;
    otherSignature.signature = "()I";
    EXPECT_FALSE(HostMethods::callBool(otherSignature, false));
}

TEST_F(HostTable, HandlersReceiveTheArgumentsInOrder)
{
    const HostMethod send{"com/morvanta/blackjack/Communication/DataProcess", "sendString",
                          "(Ljava/lang/String;)V"};
    std::vector<std::string> lines;
    inProcess->registerMethod(send, [&](const std::vector<host::HostArg>& args) {
        lines.push_back(std::get<HostText>(args.at(0)).value_or("<null>"));
        return HostResult{};
    });
    HostMethods::callVoid(send, {HostText{"ST_HD hit"}});
    HostMethods::callVoid(send, {HostText{}});
    EXPECT_EQ(lines, (std::vector<std::string>{"ST_HD hit", "<null>"}));
}

TEST_F(HostTable, AHandlerMayReplaceTheBackendDuringItsCall)
{
    inProcess->registerMethod(kIsPad, [](const auto&) {
        // The handler removes the backend that is running it, yet its result must still reach the
        // caller. The fixture's own pointer keeps the host alive meanwhile.
        HostMethods::setBackend(nullptr);
        return HostResult{true};
    });
    EXPECT_TRUE(HostMethods::callBool(kIsPad, false));
    EXPECT_FALSE(HostMethods::callBool(kIsPad, false)) << "the empty host has no methods";
}

} // namespace
