// The level-up gift offer: this level's gift and the next level's.
#pragma once

#include "engine/base/RefCounted.h"

#include <string>

/// Texts as the server gives them. The user-default key counts how often the
/// offer of one level reached one account ("<account>,<level>"). Setters
/// copy; null counts as the empty text.
class LobbyUpgradeGiftParam : public engine::RefCounted {
public:
    /// A new autoreleased offer with every text empty.
    static LobbyUpgradeGiftParam* create();

    virtual const std::string& getLevel() const { return level_; }
    virtual const std::string& getNextLevel() const { return nextLevel_; }
    virtual const std::string& getNowGift() const { return nowGift_; }
    virtual const std::string& getNextGift() const { return nextGift_; }
    virtual const std::string& getUserDefaultKey() const { return userDefaultKey_; }

    void setLevel(const char* level) { level_ = level ? level : ""; }
    void setNextLevel(const char* level) { nextLevel_ = level ? level : ""; }
    void setNowGift(const char* gift) { nowGift_ = gift ? gift : ""; }
    void setNextGift(const char* gift) { nextGift_ = gift ? gift : ""; }
    void setUserDefaultKey(const char* key) { userDefaultKey_ = key ? key : ""; }

private:
    std::string level_;
    std::string nextLevel_;
    std::string nowGift_;
    std::string nextGift_;
    std::string userDefaultKey_;
};
