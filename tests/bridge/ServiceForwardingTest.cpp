/*
 * Checks that GetHost, DataProcess and PingData pass a result on to the TargetNotifier they were
 * last given and drop it while they have none. One recording target serves all three senders, so
 * its single list shows the text and the order of the calls. Taking the target away has to bring
 * back the silence.
 */
#include "bridge/DataProcess.h"
#include "bridge/GetHost.h"
#include "bridge/PingData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ForwardingTarget : TargetNotifier {
    std::vector<std::string> calls;
    void notifyLoginResult(void* text) override
    {
        calls.push_back(std::string("login:") + static_cast<char*>(text));
    }
    void notifySocketResult(void* text) override
    {
        calls.push_back(std::string("socket:") + static_cast<char*>(text));
    }
    // The suffix tells a null argument from a real one, so the plain names expected below show
    // that null was passed.
    void notifyUpdateNetwork(void* arg) override { calls.push_back(arg ? "network:arg" : "network"); }
    void notifyUpdateLag(void* arg) override { calls.push_back(arg ? "lag:arg" : "lag"); }
    void notifyUpdateTimeout(void* arg) override { calls.push_back(arg ? "timeout:arg" : "timeout"); }
};

TEST(ServiceForwarding, ResultsReachTheCurrentTargetAndAreDroppedWithoutOne)
{
    GetHost login;
    DataProcess socket;
    PingData ping;
    // Nobody listening: every result is dropped without effect.
    login.notifyTargetLoginResult("Socket_Done");
    socket.notifyTargetSocketResult("disconnect");
    ping.notifyTargetUpdateLag();

    ForwardingTarget target;
    login.setTarget(&target);
    socket.setTarget(&target);
    ping.setTarget(&target);
    login.notifyTargetLoginResult("Socket_Done");
    socket.notifyTargetSocketResult("disconnect");
    ping.notifyTargetUpdateNetwork();
    ping.notifyTargetUpdateLag();
    ping.notifyTargetUpdateTimeout();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"login:Socket_Done", "socket:disconnect", "network",
                                                      "lag", "timeout"}));

    // With the target gone again the count stays at 5: "reconnect" was not delivered.
    socket.setTarget(nullptr);
    socket.notifyTargetSocketResult("reconnect");
    EXPECT_EQ(target.calls.size(), 5u);
}

} // namespace
