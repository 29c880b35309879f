// One seat at the table: who sits there, their figures and their photo.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>

class GameData;
class MemoryFile;

/// The record of one seat, owned by the table data and reset (never
/// replaced) when the seat changes hands. It fetches the occupant's photo
/// itself, at most three times until the next reset, and announces every
/// answer with "GetPlayerImageDone". Text setters copy; null counts as the
/// empty text.
class PlayerData : public engine::RefCounted, public TargetNotifier {
public:
    /// How the seat box shows the next update (`WillVisibleFlag`).
    static constexpr int kAppearWithFade = 1;
    static constexpr int kAppearAtOnce = 2;
    static constexpr int kEmpty = 3;
    /// Photo requests per occupant.
    static constexpr int kMaxPhotoRequests = 3;
    /// The photo text of the user's own seat: its picture is the profile's.
    static constexpr const char* kOwnPhoto = "profileImage";

    /// A new autoreleased record with every property at its reset value.
    static PlayerData* create();
    PlayerData();
    ~PlayerData() override;
    /// Resets the record; always true.
    bool init();

    virtual const char* getNickname() const { return nickname_.c_str(); }
    virtual void setNickname(const char* nickname) { assign(nickname_, nickname); }
    /// The occupant's user id; the seat is occupied when it is not empty.
    virtual const char* getAccount() const { return account_.c_str(); }
    virtual void setAccount(const char* account) { assign(account_, account); }
    virtual const char* getTitle() const { return title_.c_str(); }
    virtual void setTitle(const char* title) { assign(title_, title); }
    /// The photo's URL, or kOwnPhoto for the user's own seat.
    virtual const char* getPhotoString() const { return photoString_.c_str(); }
    virtual void setPhotoString(const char* photo) { assign(photoString_, photo); }
    virtual std::int64_t getCMoney() const { return cMoney_; }
    virtual void setCMoney(std::int64_t money) { cMoney_ = money; }
    /// The id of the worn accessory; empty for none.
    virtual const char* getItemAccessory() const { return itemAccessory_.c_str(); }
    virtual void setItemAccessory(const char* itemId) { assign(itemAccessory_, itemId); }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int level) { level_ = level; }
    virtual int getDiamond() const { return diamond_; }
    virtual void setDiamond(int diamond) { diamond_ = diamond; }
    virtual float getExp() const { return exp_; }
    virtual void setExp(float exp) { exp_ = exp; }
    /// Experience at the start of this level and of the next.
    virtual int getNowBaseExp() const { return nowBaseExp_; }
    virtual void setNowBaseExp(int exp) { nowBaseExp_ = exp; }
    virtual int getNextBaseExp() const { return nextBaseExp_; }
    virtual void setNextBaseExp(int exp) { nextBaseExp_ = exp; }
    virtual bool getIsMale() const { return isMale_; }
    virtual void setIsMale(bool male) { isMale_ = male; }
    /// Best single win.
    virtual std::int64_t getBestWin() const { return bestWin_; }
    virtual void setBestWin(std::int64_t win) { bestWin_ = win; }
    /// Highest chip count.
    virtual std::int64_t getMaxCMoney() const { return maxCMoney_; }
    virtual void setMaxCMoney(std::int64_t money) { maxCMoney_ = money; }
    /// Hands played today.
    virtual int getTodayRound() const { return todayRound_; }
    virtual void setTodayRound(int rounds) { todayRound_ = rounds; }
    /// Today's winnings.
    virtual std::int64_t getTodayWin() const { return todayWin_; }
    virtual void setTodayWin(std::int64_t win) { todayWin_ = win; }
    /// Hands won.
    virtual int getAccumulateWin() const { return accumulateWin_; }
    virtual void setAccumulateWin(int wins) { accumulateWin_ = wins; }
    virtual int getAccumulateBonus() const { return accumulateBonus_; }
    virtual void setAccumulateBonus(int bonus) { accumulateBonus_ = bonus; }
    /// The seat is the user's (set by the table data's seat update).
    virtual bool getIsMe() const { return isMe_; }
    virtual bool getIsFriend() const { return isFriend_; }
    virtual bool getIsFollow() const { return isFollow_; }
    virtual bool getIsBlacklist() const { return isBlacklist_; }
    /// kAppearWithFade, kAppearAtOnce or kEmpty; 0 before the first update.
    virtual int getWillVisibleFlag() const { return willVisibleFlag_; }
    virtual void setWillVisibleFlag(int flag) { willVisibleFlag_ = flag; }
    /// A photo request is out and not yet answered.
    virtual bool getHaveGetPhotoImage() const { return haveGetPhotoImage_; }

    /// Every property to its reset value; the photo request count starts
    /// again and the downloaded photo is let go.
    void resetData();
    /// Starts the photo download: at most one request at a time and
    /// kMaxPhotoRequests until the next reset, only for a photo URL and only
    /// while no photo is held.
    void goGetImage();
    /// The photo download's answer (null data on failure): keeps the bytes,
    /// tagged PNG or JPEG when they show it, and posts "GetPlayerImageDone".
    void notifyFileReadDone(unsigned char* data, unsigned int length, void* context) override;

    /// The downloaded photo, or null.
    MemoryFile* getPhotoMemoryFile() const { return photo_.get(); }
    /// Photo requests made since the last reset.
    int getPhotoRequestCount() const { return photoRequestCount_; }

private:
    // The seat update marks the user's own seat; nobody else may.
    friend class GameData;
    void setIsMe(bool isMe) { isMe_ = isMe; }

    static void assign(std::string& field, const char* text) { field = text ? text : ""; }

    std::string nickname_;
    std::string account_;
    std::string title_;
    std::string photoString_;
    std::int64_t cMoney_ = 0;
    std::string itemAccessory_;
    int level_ = 0;
    int diamond_ = 0;
    float exp_ = 0;
    int nowBaseExp_ = 0;
    int nextBaseExp_ = 0;
    bool isMale_ = true;
    std::int64_t bestWin_ = 0;
    std::int64_t maxCMoney_ = 0;
    int todayRound_ = 0;
    std::int64_t todayWin_ = 0;
    int accumulateWin_ = 0;
    int accumulateBonus_ = 0;
    bool isMe_ = false;
    bool isFriend_ = false;
    bool isFollow_ = false;
    bool isBlacklist_ = false;
    int willVisibleFlag_ = 0;
    bool haveGetPhotoImage_ = false;

    int photoRequestCount_ = 0;
    engine::RefPtr<MemoryFile> photo_;
};
