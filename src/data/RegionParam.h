// One stake region of the lobby (a room): its entry and bet limits and why sitting may be refused.
#pragma once

#include <cstdint>
#include <string>

/// A region as the game settings describe it. Owned by the profile record's
/// region lists; not reference counted. Text setters copy; null counts as
/// the empty text.
class RegionParam {
public:
    RegionParam() = default;
    virtual ~RegionParam();
    RegionParam(const RegionParam&) = default;
    RegionParam& operator=(const RegionParam&) = default;

    /// Least money needed to sit down.
    virtual std::int64_t getEnterMin() const { return enterMin_; }
    virtual void setEnterMin(std::int64_t money) { enterMin_ = money; }
    /// Most money allowed to sit down.
    virtual std::int64_t getEnterMax() const { return enterMax_; }
    virtual void setEnterMax(std::int64_t money) { enterMax_ = money; }
    virtual std::int64_t getBetMin() const { return betMin_; }
    virtual void setBetMin(std::int64_t money) { betMin_ = money; }
    virtual std::int64_t getBetMax() const { return betMax_; }
    virtual void setBetMax(std::int64_t money) { betMax_ = money; }
    /// Popularity, for sorting the room list.
    virtual float getHotRating() const { return hotRating_; }
    virtual void setHotRating(float rating) { hotRating_ = rating; }
    virtual bool getIsVip() const { return isVip_; }
    virtual void setIsVip(bool vip) { isVip_ = vip; }
    /// No message sets it.
    virtual bool getIsFake() const { return isFake_; }
    virtual void setIsFake(bool fake) { isFake_ = fake; }
    /// Least player level.
    virtual int getLevelMin() const { return levelMin_; }
    virtual void setLevelMin(int level) { levelMin_ = level; }
    virtual const char* getName() const { return name_.c_str(); }
    virtual void setName(const char* name) { assign(name_, name); }
    /// The region's 1-based place in the game settings.
    virtual int getRoomNo() const { return roomNo_; }
    virtual void setRoomNo(int number) { roomNo_ = number; }
    /// Why sitting is refused (0: it is not), the text to show and the value
    /// that goes with the reason.
    virtual int getCantRes() const { return cantRes_; }
    virtual void setCantRes(int reason) { cantRes_ = reason; }
    virtual const char* getCantMessage() const { return cantMessage_.c_str(); }
    virtual void setCantMessage(const char* message) { assign(cantMessage_, message); }
    virtual const char* getCantValue() const { return cantValue_.c_str(); }
    virtual void setCantValue(const char* value) { assign(cantValue_, value); }

private:
    static void assign(std::string& field, const char* text) { field = text ? text : ""; }

    std::int64_t enterMin_ = 0;
    std::int64_t enterMax_ = 0;
    std::int64_t betMin_ = 0;
    std::int64_t betMax_ = 0;
    float hotRating_ = 0;
    bool isVip_ = false;
    bool isFake_ = false;
    int levelMin_ = 0;
    std::string name_;
    int roomNo_ = 0;
    int cantRes_ = 0;
    std::string cantMessage_;
    std::string cantValue_;
};
