// One entry of the lobby's action list.
#pragma once

#include "engine/base/RefCounted.h"

#include <cstdint>
#include <string>

/// The name, the picture number and the status of one lobby action. The name
/// setter copies; null counts as the empty text.
class LobbyActionListParam : public engine::RefCounted {
public:
    /// A new autoreleased entry: no name, picture 0, status 0.
    static LobbyActionListParam* create();

    virtual const char* getNameString() const { return name_.c_str(); }
    virtual void setNameString(const char* name) { name_ = name ? name : ""; }
    virtual std::int32_t getPicNumber() const { return picNumber_; }
    virtual void setPicNumber(std::int32_t number) { picNumber_ = number; }
    virtual std::int32_t getStatus() const { return status_; }
    virtual void setStatus(std::int32_t status) { status_ = status; }

private:
    std::string name_;
    std::int32_t picNumber_ = 0;
    std::int32_t status_ = 0;
};
