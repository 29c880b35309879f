// The login attempt's error log: the host's socket log switched on, stamped lines, cleared by a new attempt,
// sent on a loading time-out.
#include "login/LoginTestSupport.h"

#include "core/NotificationNames.h"
#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/services/LocalTime.h"
#include "engine/services/WallClock.h"
#include "login/LoginErrorLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace {

// Stops the wall clock at one moment, so that stamped lines can be compared as exact text.
class LoginErrorLogLines : public login_test::LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // setWallClock() hands back the clock it replaces. It is kept here because the clock is
        // global and has to be restored after the test.
        previousClock_ =
            engine::setWallClock(std::make_unique<engine::ManualWallClock>(engine::WallTime{kMoment, 0}));
    }
    void TearDown() override
    {
        engine::setWallClock(std::move(previousClock_));
        LoginFixture::TearDown();
    }
    // Leaving out the object posts a notification without text, which the log must ignore.
    static void post(const char* name, engine::RefCounted* object = nullptr)
    {
        engine::NotificationCenter::getInstance()->postNotification(name, object);
    }
    /// The stamp of kMoment in the local time zone, as the log writes it.
    static std::string stamp()
    {
        // Converted with the same local time call as the zone the test runs in, so the expected
        // text holds on machines in other zones.
        const engine::LocalTime t = engine::localTime(static_cast<std::time_t>(kMoment));
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d : ", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
        return text;
    }

    static constexpr std::int64_t kMoment = 1798170837;
    std::unique_ptr<engine::WallClock> previousClock_;
};

TEST_F(LoginErrorLogLines, SwitchesTheHostsSocketLogOnAndStampsEachTextLine)
{
    LoginScene* login = enterLogin();
    ASSERT_EQ(host().callsOf("errorLogEnable_").size(), 1u);
    // The host takes the switch as an integer, so on is 1. std::get throws if the argument has
    // another type.
    EXPECT_EQ(std::get<std::int32_t>(host().callsOf("errorLogEnable_").front().args.at(0)), 1);

    post(notification_names::NotifyLoginErrorLog, engine::BoxedString::create("Loading=connect"));
    post(notification_names::NotifyLoginErrorLog); // no text: nothing
    post(notification_names::NotifyLoginErrorLog, engine::BoxedString::create("socket closed"));
    // Two lines from three posts, in the order posted, each with its own stamp and a line break at
    // the end.
    EXPECT_EQ(login->getErrorLog()->getText(), stamp() + "Loading=connect\n" + stamp() + "socket closed\n");

    post(notification_names::NotifyLoadingTimeout);
    EXPECT_EQ(login->getErrorLog()->getSentCount(), 1);
}

TEST_F(LoginErrorLogLines, KeepsItsNewestLinesWithinItsLimit)
{
    LoginScene* login = enterLogin();
    const std::string line(100, 'x');
    // The running number makes each line distinct, so the newest can be told from the 1999 before
    // it.
    for (int i = 0; i < 2000; ++i)
        post(notification_names::NotifyLoginErrorLog, engine::BoxedString::create(line + std::to_string(i)));
    const std::string& text = login->getErrorLog()->getText();
    EXPECT_LE(text.size(), LoginErrorLog::kMaxBytes);
    // The text must start with a stamp, so old lines are dropped whole; a cut at an arbitrary byte
    // would leave part of a line in front. The stopped clock gives each line the same stamp.
    EXPECT_EQ(text.substr(0, stamp().size()), stamp()) << "whole lines only";
    EXPECT_NE(text.find(line + "1999\n"), std::string::npos) << "the newest line stays";
    // A single very long entry must not push the log over its limit either, even though dropping
    // older lines may not be enough.
    post(notification_names::NotifyLoginErrorLog, engine::BoxedString::create(std::string(100000, 'y')));
    EXPECT_LE(login->getErrorLog()->getText().size(), LoginErrorLog::kMaxBytes);
}

TEST_F(LoginErrorLogLines, ANewLoginStartsAnEmptyLog)
{
    LoginScene* login = enterLogin();
    post(notification_names::NotifyLoginErrorLog, engine::BoxedString::create("earlier attempt"));
    // Starting a guest login clears what was logged before it. The new attempt may already have
    // written lines, so the test looks for the old text instead of expecting an empty log.
    login->getLoginLayer()->menuGuestButtonSelector();
    frame();
    // The login's own first loading step is the only line.
    EXPECT_EQ(login->getErrorLog()->getText().find("earlier attempt"), std::string::npos);
}

TEST_F(LoginErrorLogLines, TheHostsCountryIsReported)
{
    enterLogin();
    // The country arrives as the notification's text and is passed on unchanged as the event's
    // parameter.
    post(notification_names::NotifyGetHostGetCountry, engine::BoxedString::create("TW"));
    EXPECT_EQ(analytics().back(),
              (engine::AnalyticsCall{
                  engine::AnalyticsCall::Kind::LogEventWithParams, "country", {{"country", "TW"}}}));
}

} // namespace
