// The host most tests want: a URL decoder with the platform's rules and
// recording socket, login and transfer methods.
#pragma once

#include "host/InProcessHost.h"

#include <string>
#include <vector>

namespace testing_support {

/// Registers the usual host methods on `host`: the URL decoder, and answered
/// no-op handlers for the socket ("sendString", "disconnect_"), the login
/// methods and the three HTTP transfers, so each call is recorded as answered.
void registerUsualHost(host::InProcessHost& host);

/// Every line sent to the server through "sendString", in order.
std::vector<std::string> sentLines(const host::InProcessHost& host);

} // namespace testing_support
