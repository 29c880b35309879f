// The logged-in player's own profile record: figures, photo and stake regions.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MemoryFile;
class RegionParam;

/// How the player logged in; set by the login screen when a login starts.
enum class LoginFlag : int {
    Account = 0,
    Facebook = 1,
    Yahoo = 2,
    Guest = 3,
    Twitter = 4,
};

/// The player's record, owned by the profile data for the whole run. The
/// profile message fills it; screens read it. The virtual operations keep the
/// record's slot order; setters of figures only the server gives are plain
/// operations below them. Text getters return C texts that stay valid until
/// the field changes; text setters copy, and null counts as the empty text.
class ProfileParam : public engine::RefCounted, public TargetNotifier {
public:
    /// The ways `getSortRegionParams` orders regions; any other value keeps list order.
    static constexpr std::uint8_t kSortByBetMin = 0;
    static constexpr std::uint8_t kSortByBetMax = 1;
    static constexpr std::uint8_t kSortByEnterMin = 2;
    static constexpr std::uint8_t kSortByHotRating = 3;

    ProfileParam();
    ~ProfileParam() override;
    ProfileParam(const ProfileParam&) = delete;
    ProfileParam& operator=(const ProfileParam&) = delete;

    virtual const char* getNickname() const { return nickname_.c_str(); }
    virtual void setNickname(const char* nickname) { assign(nickname_, nickname); }
    /// The account id; the profile message lets the photo go when it brings another.
    virtual const char* getAccount() const { return account_.c_str(); }
    /// The title of the player's level.
    virtual const char* getLVName() const { return lvName_.c_str(); }
    virtual const char* getPhotoUrl() const { return photoUrl_.c_str(); }
    virtual const char* getEmail() const { return email_.c_str(); }
    virtual void setEmail(const char* email) { assign(email_, email); }
    /// The hint shown for the next rank.
    virtual const char* getNextRankHintMessage() const { return nextRankHintMessage_.c_str(); }
    /// The member id.
    virtual const char* getMUID() const { return muid_.c_str(); }
    virtual void setMUID(const char* muid) { assign(muid_, muid); }
    /// The id of the accessory the player wears; empty for none.
    virtual const char* getItemAccessory() const { return itemAccessory_.c_str(); }
    virtual void setItemAccessory(const char* itemId) { assign(itemAccessory_, itemId); }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int level) { level_ = level; }
    /// The membership class (see `ProfileData::getVerifyName`).
    virtual int getVerifyFlag() const { return verifyFlag_; }
    /// The second verification state, as the server gives it.
    virtual int getVerifyFlag2() const { return verifyFlag2_; }
    /// The maker's point balance.
    virtual int getMvPoint() const { return mvPoint_; }
    /// The chip balance.
    virtual std::int64_t getCMoney() const { return cMoney_; }
    virtual void setCMoney(std::int64_t money) { cMoney_ = money; }
    /// The experience bar's progress.
    virtual float getExp() const { return exp_; }
    virtual void setExp(float exp) { exp_ = exp; }
    /// Experience at the start of this level and of the next.
    virtual int getNowBaseExp() const { return nowBaseExp_; }
    virtual void setNowBaseExp(int exp) { nowBaseExp_ = exp; }
    virtual int getNextBaseExp() const { return nextBaseExp_; }
    virtual void setNextBaseExp(int exp) { nextBaseExp_ = exp; }
    /// Open events and their page.
    virtual int getEventCount() const { return eventCount_; }
    virtual void setEventCount(int count) { eventCount_ = count; }
    virtual const char* getEventUrl() const { return eventUrl_.c_str(); }
    virtual void setEventUrl(const char* url) { assign(eventUrl_, url); }
    virtual LoginFlag getLoginFlag() const { return loginFlag_; }
    virtual void setLoginFlag(LoginFlag flag) { loginFlag_ = flag; }
    /// The coupon state; -1 for none.
    virtual int getCoupon() const { return coupon_; }
    virtual void setCoupon(int coupon) { coupon_ = coupon; }
    /// Seconds.
    virtual std::int64_t getCouponExpireTime() const { return couponExpireTime_; }
    /// Coupon seconds left as of the coupon system time (a server time in seconds).
    virtual std::int64_t getCouponSurplus() const { return couponSurplus_; }
    virtual std::int64_t getCouponSystemTime() const { return couponSystemTime_; }
    virtual const char* getCustomCouponMSG() const { return customCouponMsg_.c_str(); }
    virtual void setCustomCouponMSG(const char* message) { assign(customCouponMsg_, message); }
    /// Whether the coupon text is shown.
    virtual bool getShowCustomMSG() const { return showCustomMsg_; }
    /// The server marked the account (the profile's "multi_gmoney"); several
    /// screens hide promotions and accessories from such an account.
    virtual bool getIsBlackAccount() const { return isBlackAccount_; }
    /// The first start of a guest account.
    virtual bool getIsFirstTrial() const { return isFirstTrial_; }
    virtual void setIsFirstTrial(bool first) { isFirstTrial_ = first; }
    virtual bool getIsMale() const { return isMale_; }
    /// The first login of this account.
    virtual bool getIsFirstLogin() const { return isFirstLogin_; }
    virtual void setIsFirstLogin(bool first) { isFirstLogin_ = first; }
    /// The largest single win.
    virtual std::int64_t getBestWin() const { return bestWin_; }
    virtual void setBestWin(std::int64_t win) { bestWin_ = win; }
    /// The highest balance reached.
    virtual std::int64_t getMaxCMoney() const { return maxCMoney_; }
    virtual void setMaxCMoney(std::int64_t money) { maxCMoney_ = money; }
    /// Hands the user has played; the table's coaching ends after 15.
    virtual int getTotalRound() const { return totalRound_; }
    virtual void setTotalRound(int rounds) { totalRound_ = rounds; }
    virtual int getTodayRound() const { return todayRound_; }
    virtual void setTodayRound(int rounds) { todayRound_ = rounds; }
    virtual std::int64_t getTodayWin() const { return todayWin_; }
    virtual void setTodayWin(std::int64_t win) { todayWin_ = win; }
    /// Hands won.
    virtual int getAccumulateWin() const { return accumulateWin_; }
    virtual void setAccumulateWin(int wins) { accumulateWin_ = wins; }
    virtual int getAccumulateBonus() const { return accumulateBonus_; }
    virtual void setAccumulateBonus(int bonus) { accumulateBonus_ = bonus; }
    /// A VIP state marker.
    virtual std::uint8_t getLastVIP3() const { return lastVip3_; }
    virtual void setLastVIP3(std::uint8_t marker) { lastVip3_ = marker; }
    virtual int getVipTimeLeft() const { return vipTimeLeft_; }
    virtual void setVipTimeLeft(int timeLeft) { vipTimeLeft_ = timeLeft; }
    /// Whether a daily award is waiting.
    virtual int getDaily_Award() const { return dailyAward_; }
    virtual void setDaily_Award(int award) { dailyAward_ = award; }
    /// The payment reminder.
    virtual const char* getPurchaseMsg() const { return purchaseMsg_.c_str(); }
    virtual void setPurchaseMsg(const char* message) { assign(purchaseMsg_, message); }
    /// The suggested stake.
    virtual std::int64_t getSuggested_Blind() const { return suggestedBlind_; }
    virtual void setSuggested_Blind(std::int64_t blind) { suggestedBlind_ = blind; }
    /// The player's titles; never null.
    virtual engine::RefArray* getTitleListArray() const { return titleList_.get(); }
    /// Photo bytes arrived (a download this record asked for, or a picture the
    /// player picked on the device). `data` may be null; the bytes belong to
    /// the caller and are copied. Keeps them as the photo image, tagged PNG or
    /// JPEG when their first bytes show it (null when there are none), then
    /// posts "GetProfileImageDone".
    void notifyFileReadDone(unsigned char* data, unsigned int length, void* context) override;

    // ---- Figures only the server gives ----

    /// Stores the account as it is (no photo reset).
    void setAccount(const char* account) { assign(account_, account); }
    void setLVName(const char* name) { assign(lvName_, name); }
    void setPhotoUrl(const char* url) { assign(photoUrl_, url); }
    void setNextRankHintMessage(const char* hint) { assign(nextRankHintMessage_, hint); }
    void setVerifyFlag(int flag) { verifyFlag_ = flag; }
    void setVerifyFlag2(int flag) { verifyFlag2_ = flag; }
    void setMvPoint(int points) { mvPoint_ = points; }
    void setCouponExpireTime(std::int64_t seconds) { couponExpireTime_ = seconds; }
    void setCouponSurplus(std::int64_t seconds) { couponSurplus_ = seconds; }
    void setCouponSystemTime(std::int64_t seconds) { couponSystemTime_ = seconds; }
    void setShowCustomMSG(bool show) { showCustomMsg_ = show; }
    void setIsBlackAccount(bool black) { isBlackAccount_ = black; }
    void setIsMale(bool male) { isMale_ = male; }

    // ---- The photo ----

    /// Starts the photo download, once: false (and nothing asked) when one
    /// was already asked for, when there is no photo URL, or when the URL is
    /// the default picture's; true when the host was asked.
    bool goGetImage();
    /// Forgets the photo: the download may be asked for again, the URL is
    /// cleared and the image let go.
    void resetImage();
    /// The photo image, or null.
    MemoryFile* getPhotoMemoryFile() const { return photo_.get(); }
    /// A photo download was asked for since the last reset.
    bool getHaveGetPhotoImage() const { return haveGetPhotoImage_; }

    // ---- The stake regions ----

    /// Appends a region to the lobby's list (list order is the settings' order).
    void addRegionParam(std::unique_ptr<RegionParam> region);
    /// Deletes every region of the list.
    void cleanOutRegionsArray();
    /// The quick-play list: nothing fills it.
    void cleanOutRegionsArray_quick();
    /// The regions, VIP ones first, each group in list order. The regions stay
    /// owned by this record.
    std::vector<RegionParam*> getAllRegionsArray() const;
    std::vector<RegionParam*> getAllRegionsArray_quick() const;
    /// The VIP regions sorted, then the others sorted, by `sortType` (one of
    /// the kSortBy values; any other keeps each group in list order), smaller
    /// first when `ascending`. Equal keys keep list order.
    std::vector<RegionParam*> getSortRegionParams(std::uint8_t sortType, bool ascending) const;
    std::vector<RegionParam*> getSortRegionParams_quick(std::uint8_t sortType, bool ascending) const;

private:
    using Regions = std::vector<std::unique_ptr<RegionParam>>;

    static void assign(std::string& field, const char* text) { field = text ? text : ""; }
    static std::vector<RegionParam*> vipFirst(const Regions& regions);
    static std::vector<RegionParam*> sorted(const Regions& regions, std::uint8_t sortType, bool ascending);

    std::string nickname_;
    std::string account_;
    std::string lvName_;
    std::string photoUrl_;
    std::string email_;
    std::string nextRankHintMessage_;
    std::string muid_;
    std::string itemAccessory_;
    int level_ = 0;
    int verifyFlag_ = 0;
    int verifyFlag2_ = 0;
    int mvPoint_ = 0;
    std::int64_t cMoney_ = 0;
    float exp_ = 0;
    int nowBaseExp_ = 0;
    int nextBaseExp_ = 0;
    int eventCount_ = 0;
    std::string eventUrl_;
    LoginFlag loginFlag_ = LoginFlag::Account;
    int coupon_ = -1;
    std::int64_t couponExpireTime_ = 0;
    std::int64_t couponSurplus_ = 0;
    std::int64_t couponSystemTime_ = 0;
    std::string customCouponMsg_;
    bool showCustomMsg_ = false;
    bool isBlackAccount_ = false;
    bool isFirstTrial_ = false;
    bool isMale_ = false;
    bool isFirstLogin_ = false;
    std::int64_t bestWin_ = 0;
    std::int64_t maxCMoney_ = 0;
    int totalRound_ = 0;
    int todayRound_ = 0;
    std::int64_t todayWin_ = 0;
    int accumulateWin_ = 0;
    int accumulateBonus_ = 0;
    std::uint8_t lastVip3_ = 0;
    int vipTimeLeft_ = 0;
    int dailyAward_ = 0;
    engine::RefPtr<MemoryFile> photo_;
    bool haveGetPhotoImage_ = false;
    Regions regions_;
    Regions quickRegions_;
    std::string purchaseMsg_;
    std::int64_t suggestedBlind_ = 0;
    engine::RefPtr<engine::RefArray> titleList_;
};
