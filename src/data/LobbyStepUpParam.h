// The step-up promotion: consecutive days of play and the chips they win.
#pragma once

#include "engine/base/RefCounted.h"

#include <cstdint>
#include <string>

/// As the server gives it; text setters copy, null counts as the empty text.
class LobbyStepUpParam : public engine::RefCounted {
public:
    /// A new autoreleased record with every field at its initial value.
    static LobbyStepUpParam* create();

    /// 1 when the lobby shows the promotion.
    virtual std::int32_t getShowActive() const { return showActive_; }
    virtual void setShowActive(std::int32_t show) { showActive_ = show; }
    virtual std::int32_t getContiDays() const { return contiDays_; }
    virtual void setContiDays(std::int32_t days) { contiDays_ = days; }
    virtual std::int64_t getWinMoney() const { return winMoney_; }
    virtual void setWinMoney(std::int64_t money) { winMoney_ = money; }
    virtual const char* getStartTime() const { return startTime_.c_str(); }
    virtual void setStartTime(const char* time) { startTime_ = time ? time : ""; }
    virtual const char* getEndTime() const { return endTime_.c_str(); }
    virtual void setEndTime(const char* time) { endTime_ = time ? time : ""; }
    virtual std::int32_t getShowIcon() const { return showIcon_; }
    virtual void setShowIcon(std::int32_t show) { showIcon_ = show; }

private:
    std::int32_t showActive_ = 0;
    std::int32_t contiDays_ = 0;
    std::int64_t winMoney_ = 0;
    std::string startTime_;
    std::string endTime_;
    std::int32_t showIcon_ = 0;
};
