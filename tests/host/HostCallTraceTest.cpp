// The desktop host's trace of host calls: every argument printed, but never the user's password.
#include "host/desktop/HostCallTrace.h"

#include "bridge/GetHost.h"
#include "bridge/HostClasses.h"
#include "bridge/NativeInterface.h"
#include "host/HostMethods.h"
#include "host/desktop/DesktopHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using host::HostArg;
using host::HostText;

// One call and the exact line that describeHostCall must return for it. The name only labels a
// failure, so it can be reworded freely.
struct TraceCase {
    const char* name;
    host::HostMethod method;
    std::vector<HostArg> args;
    const char* line;
};

// The comparison covers the whole line, so a change to quoting, spacing or the hidden marker shows
// up here as well as a leaked password.
TEST(HostCallTrace, PrintsEveryArgumentButThePasswords)
{
    // An absent HostText prints as null and not as hidden, so the trace still tells a missing
    // password from a present one. In a registration the password is the second element of a JSON
    // array inside one text. Where that text is not a plain array, or its second element is not a
    // string, the whole text is hidden: a stray quote as in s3"cret leaves no reliable place to
    // cut.
    const TraceCase cases[] = {
        {"a line to the server",
         host_method::kSendString,
         {HostText{"sit 1 500"}},
         "-> sendString \"sit 1 500\""},
        {"an account login",
         host_method::kLoginByAccountAndPassword,
         {HostText{"player"}, HostText{"s3cret"}},
         "-> loginByAccountAndPassword_ \"player\" \"<hidden>\""},
        {"a login without a password",
         host_method::kLoginByAccountAndPassword,
         {HostText{"player"}, HostText{}},
         "-> loginByAccountAndPassword_ \"player\" null"},
        {"the remembered credentials",
         host_method::kUpdateRememberedAccountPassword,
         {HostText{"player"}, HostText{"s3cret"}},
         "-> updateRememberedAccountPassword_ \"player\" \"<hidden>\""},
        {"a registration",
         host_method::kRegisterByString,
         {HostText{R"(["player@an","s3cret","Nick",null,"1","1990","1","2","a@b.example","Android"])"}},
         R"(-> regisiterByString_ "["player@an","<hidden>","Nick",null,"1","1990","1","2","a@b.example","Android"]")"},
        {"a registration that is no JSON array",
         host_method::kRegisterByString,
         {HostText{R"(["player@an","s3"cret","Nick"])"}},
         "-> regisiterByString_ \"<hidden>\""},
        {"a registration whose password is no text",
         host_method::kRegisterByString,
         {HostText{R"(["player@an",12345])"}},
         "-> regisiterByString_ \"<hidden>\""},
        {"a registration with text after the array",
         host_method::kRegisterByString,
         {HostText{R"(["player@an","a"] "s3cret")"}},
         "-> regisiterByString_ \"<hidden>\""},
        {"a call short of arguments",
         host_method::kLoginByAccountAndPassword,
         {HostText{"player"}},
         "-> loginByAccountAndPassword_ \"player\""},
        {"another method's second text",
         host_method::kUrlDecode,
         {HostText{"a%20b"}, HostText{"UTF-8"}},
         "-> decode \"a%20b\" \"UTF-8\""},
    };
    for (const TraceCase& c : cases)
        EXPECT_EQ(desktop::describeHostCall(c.method, c.args), c.line) << c.name;
}

/// The desktop host installed for one test, printing into memory.
class TracedDesktopHost {
public:
    TracedDesktopHost() : out_(open_memstream(&buffer_, &size_))
    {
        // setBackend hands back the backend it replaces, which is kept here so the destructor can
        // put it back.
        previous_ = host::HostMethods::setBackend(nullptr);
        desktop::installDesktopHost(out_, ".");
    }
    ~TracedDesktopHost()
    {
        // The earlier backend returns first, so no later host call can write to the closed stream.
        // The buffer is freed last, because fclose still flushes into it and open_memstream leaves
        // its release to the caller.
        host::HostMethods::setBackend(previous_);
        if (out_) std::fclose(out_);
        std::free(buffer_);
    }
    // The stream holds the addresses of this object's buffer_ and size_, and a copy would close
    // and free the same things a second time.
    TracedDesktopHost(const TracedDesktopHost&) = delete;
    TracedDesktopHost& operator=(const TracedDesktopHost&) = delete;

    std::string printed()
    {
        // The buffer pointer and size are only up to date after a flush, and a later write may
        // move the buffer, so the text is returned as a copy.
        std::fflush(out_);
        return {buffer_, size_};
    }

private:
    // Members are initialised in the order declared, so these two get their defaults before
    // open_memstream receives their addresses for out_.
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* out_;
    std::shared_ptr<host::HostBackend> previous_;
};

TEST(HostCallTrace, TheDesktopHostPrintsNoPasswordTheLibrarySends)
{
    TracedDesktopHost desktopHost;
    // Each call carries a different password, so a failure names the one that was printed.
    GetHost::loginByAccountAndPassword("player", "pw-login-1");
    NativeInterface::updateIDPW("player", "pw-remember-2");
    GetHost::registerByString(R"(["player@an","pw-register-3","Nick",null,"1","1990","1","2","","Android"])");
    const std::string printed = desktopHost.printed();
    for (const char* password : {"pw-login-1", "pw-remember-2", "pw-register-3"})
        EXPECT_EQ(printed.find(password), std::string::npos) << password << " in:\n" << printed;
    // An empty trace would pass the search above, so this checks that the login was really printed
    // with its password hidden.
    EXPECT_NE(printed.find("-> loginByAccountAndPassword_ \"player\" \"<hidden>\""), std::string::npos)
        << printed;
}

} // namespace
