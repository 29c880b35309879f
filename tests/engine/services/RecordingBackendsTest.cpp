/*
 * Installs recording backends for message boxes and analytics, makes calls through the engine's
 * global access points, and compares what was recorded. Ownership of a backend passes to the
 * engine on installation, so each test keeps a raw pointer for reading the record. Both tests
 * finish by installing null, which leaves a different backend in place of their own recorder.
 */
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::AnalyticsCall;
using Kind = engine::AnalyticsCall::Kind;

TEST(MessageBox, GoesToTheInstalledBackendInOrder)
{
    auto installed = std::make_unique<engine::RecordingMessageBox>();
    // The pointer is taken before the move, which empties the unique_ptr.
    engine::RecordingMessageBox* recorder = installed.get();
    auto previous = engine::setMessageBoxBackend(std::move(installed));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(&engine::getMessageBoxBackend(), recorder);

    engine::showMessageBox("Connection lost", "Error", "OK");
    engine::showMessageBox("", "", "Retry");
    const std::vector<engine::MessageBoxCall> expected = {{"Connection lost", "Error", "OK"},
                                                          {"", "", "Retry"}};
    EXPECT_EQ(recorder->calls(), expected);

    // Null puts a fresh recorder in place; the old one comes back to the caller.
    auto returned = engine::setMessageBoxBackend(nullptr);
    // The recorder is still alive here because the returned pointer now owns it.
    EXPECT_EQ(returned.get(), recorder);
    auto* fresh = dynamic_cast<engine::RecordingMessageBox*>(&engine::getMessageBoxBackend());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->calls().empty());
}

TEST(Analytics, RecordsEveryCallInOrderKeepingTheOverloadsApart)
{
    auto installed = std::make_unique<engine::RecordingAnalytics>();
    engine::RecordingAnalytics* recorder = installed.get();
    engine::setAnalytics(std::move(installed));

    engine::Analytics& analytics = engine::getAnalytics();
    analytics.startSession("key-1");
    analytics.logEvent("open_shop");
    analytics.logEvent("buy", {{"item", "chips"}, {"amount", "500"}});
    // An empty parameter list is still recorded as the overload with parameters, unlike the plain
    // call. The pairs of the call before it compare equal although they were given in another
    // order.
    analytics.logEvent("buy", {});
    analytics.endSession();

    const std::vector<AnalyticsCall> expected = {
        {Kind::StartSession, "key-1", {}},
        {Kind::LogEvent, "open_shop", {}},
        {Kind::LogEventWithParams, "buy", {{"amount", "500"}, {"item", "chips"}}},
        {Kind::LogEventWithParams, "buy", {}},
        {Kind::EndSession, "", {}},
    };
    EXPECT_EQ(recorder->calls(), expected);
    recorder->clear();
    EXPECT_TRUE(recorder->calls().empty());

    engine::setAnalytics(nullptr);
    // The recorder was handed over above, so just its address is used from here on.
    EXPECT_NE(&engine::getAnalytics(), recorder);
}

} // namespace
