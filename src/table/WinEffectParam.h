// What "NotifyShowWinEffectLayer" carries: the kind of win and the money won.
#pragma once

#include "engine/base/RefCounted.h"
#include "table/ResultSet.h"

#include <cstdint>

// Wraps a result type and an amount in one reference-counted object, so that a notification can
// carry both. create fills them through the setters; an object made without it reads as kLose with
// 0 money. A receiver that keeps it for later must retain it.
class WinEffectParam : public engine::RefCounted {
public:
    /// Autoreleased.
    static WinEffectParam* create(ResultSet::ResultType type, std::int64_t money)
    {
        auto* param = engine::makeAutoreleased<WinEffectParam>();
        param->setResultType(type);
        param->setWinMoney(money);
        return param;
    }

    ResultSet::ResultType getResultType() const { return type_; }
    void setResultType(ResultSet::ResultType type) { type_ = type; }
    std::int64_t getWinMoney() const { return money_; }
    void setWinMoney(std::int64_t money) { money_ = money; }

private:
    ResultSet::ResultType type_ = ResultSet::kLose;
    std::int64_t money_ = 0;
};
