// The logged-in player's own profile record.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

#include <cstdint>
#include <string>
#include <vector>

/// Grows with the profile protocol. It already carries the account, the worn
/// accessory, the money, the level, the hands played, the black-account mark and the photo bytes it
/// receives (a downloaded photo, or one the player picked on the device); it
/// keeps a copy of the last bytes and counts the deliveries until the photo
/// image itself is made here. The virtual operations keep the order of the
/// full record, so the protocol inserts the others around them.
class ProfileParam : public engine::RefCounted, public TargetNotifier {
public:
    virtual const char* getAccount() const { return account_.c_str(); }
    /// A null account counts as the empty one.
    void setAccount(const char* account) { account_ = account ? account : ""; }
    /// The id of the accessory the player wears; empty for none.
    virtual const char* getItemAccessory() const { return itemAccessory_.c_str(); }
    /// Copies the id; null counts as the empty one.
    virtual void setItemAccessory(const char* itemId) { itemAccessory_ = itemId ? itemId : ""; }
    virtual std::int64_t getCMoney() const { return cMoney_; }
    virtual void setCMoney(std::int64_t money) { cMoney_ = money; }
    /// The server marked the account (the profile's "multi_gmoney"); several
    /// screens hide promotions and accessories from such an account.
    virtual bool getIsBlackAccount() const { return isBlackAccount_; }
    /// Set by the profile protocol only.
    void setIsBlackAccount(bool black) { isBlackAccount_ = black; }

    /// The user's level.
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int level) { level_ = level; }
    /// Hands the user has played; the table's coaching ends after 15.
    virtual int getTotalRound() const { return totalRound_; }
    virtual void setTotalRound(int rounds) { totalRound_ = rounds; }

    /// Photo bytes arrived; `data` may be null (with `length` 0). The bytes
    /// belong to the caller and are copied.
    void notifyFileReadDone(unsigned char* data, unsigned int length, void* context) override;

    const std::vector<unsigned char>& getLastPhotoBytes() const { return lastPhotoBytes_; }
    /// Whether the last delivery carried a null buffer.
    bool getLastPhotoWasNull() const { return lastPhotoWasNull_; }
    int getPhotoDeliveryCount() const { return photoDeliveryCount_; }

private:
    std::string account_;
    std::string itemAccessory_;
    std::int64_t cMoney_ = 0;
    bool isBlackAccount_ = false;
    int level_ = 0;
    int totalRound_ = 0;
    std::vector<unsigned char> lastPhotoBytes_;
    bool lastPhotoWasNull_ = false;
    int photoDeliveryCount_ = 0;
};
