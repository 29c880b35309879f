// A request for the reward pop-up: what was won and when to show it.
#pragma once

#include "engine/base/RefCounted.h"

#include <string>

/// Posted with the reward notifications; the table scene reads the members.
class RewardLayerParam : public engine::RefCounted {
public:
    /// The kinds of reward the pop-up shows.
    static constexpr int kMoney = 0;
    static constexpr int kLevelUp = 1;
    static constexpr int kItem = 2;

    /// A new autoreleased request with every member at its initial value.
    static RewardLayerParam* create();

    /// kMoney, kLevelUp or kItem.
    int type = kMoney;
    /// The item name shown above the amount (items).
    std::string name;
    /// The amount (money and items) or the new level.
    std::string value;
    /// The unit shown beside the amount (items).
    std::string unit;
    /// An optional extra message line.
    std::string message;
    /// Seconds the table scene waits before showing the pop-up; no pop-up
    /// unless it is greater than 0.
    float delay = 0;
};
