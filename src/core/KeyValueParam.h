// One queued table message: its key and its text as received.
#pragma once

#include "core/SocketKey.h"

#include <string>

struct KeyValueParam {
    SocketKey key = 0;
    std::string text;
};
