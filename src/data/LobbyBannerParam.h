// One banner of the lobby's promotions, as far as the loading screen reads it: its serial.
#pragma once

#include "engine/base/RefCounted.h"

#include <string>

/// Grows with the lobby protocol (image address, link, kind flags, the
/// picture download). For now a banner carries its serial, the server's name
/// for its picture; the loading screen forms the downloaded file's name from
/// it.
class LobbyBannerParam : public engine::RefCounted {
public:
    /// A new autoreleased banner with an empty serial.
    static LobbyBannerParam* create();

    virtual const std::string& getSerialString() const { return serial_; }
    /// Copies the serial; null counts as the empty text.
    virtual void setSerialString(const char* serial) { serial_ = serial ? serial : ""; }

private:
    std::string serial_;
};
