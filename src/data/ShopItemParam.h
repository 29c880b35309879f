// One shop, mood or gesture item as the shop and the table hand it to the screens.
#pragma once

#include "engine/base/RefCounted.h"

#include <cstdint>
#include <string>

/// The kind of a shop item; the shop protocol fixes the values.
using ShopType = int;

/// A shop item (filled by the shop protocol), an emoticon set of the user's
/// mood list (item id, description, expiry) or one of the user's animated
/// gestures (item id, description, count). Text setters copy; null counts as
/// the empty text.
class ShopItemParam : public engine::RefCounted {
public:
    /// A new autoreleased item with every property at its initial value.
    static ShopItemParam* create();

    virtual ShopType getType() const { return type_; }
    virtual void setType(ShopType type) { type_ = type; }
    virtual const char* getName() const { return name_.c_str(); }
    virtual void setName(const char* name) { assign(name_, name); }
    virtual const char* getMallId() const { return mallId_.c_str(); }
    virtual void setMallId(const char* id) { assign(mallId_, id); }
    virtual const char* getItemId() const { return itemId_.c_str(); }
    virtual void setItemId(const char* id) { assign(itemId_, id); }
    virtual const char* getBackpackId() const { return backpackId_.c_str(); }
    virtual void setBackpackId(const char* id) { assign(backpackId_, id); }
    virtual const char* getPromoteTag() const { return promoteTag_.c_str(); }
    virtual void setPromoteTag(const char* tag) { assign(promoteTag_, tag); }
    virtual const char* getDescription() const { return description_.c_str(); }
    virtual void setDescription(const char* text) { assign(description_, text); }
    virtual const char* getMallType() const { return mallType_.c_str(); }
    virtual void setMallType(const char* type) { assign(mallType_, type); }
    virtual const char* getItemType() const { return itemType_.c_str(); }
    virtual void setItemType(const char* type) { assign(itemType_, type); }
    virtual int getExtend_Livetime() const { return extendLivetime_; }
    virtual void setExtend_Livetime(int livetime) { extendLivetime_ = livetime; }
    virtual std::int64_t getExtend_Livetime_Cost() const { return extendLivetimeCost_; }
    virtual void setExtend_Livetime_Cost(std::int64_t cost) { extendLivetimeCost_ = cost; }
    virtual int getExpire() const { return expire_; }
    virtual void setExpire(int expire) { expire_ = expire; }
    virtual const char* getExpireString() const { return expireString_.c_str(); }
    virtual void setExpireString(const char* text) { assign(expireString_, text); }
    virtual std::int64_t getCMoney() const { return cMoney_; }
    virtual void setCMoney(std::int64_t money) { cMoney_ = money; }
    virtual int getCount() const { return count_; }
    virtual void setCount(int count) { count_ = count; }
    virtual int getLivetime() const { return livetime_; }
    virtual void setLivetime(int livetime) { livetime_ = livetime; }

private:
    static void assign(std::string& field, const char* text) { field = text ? text : ""; }

    ShopType type_ = 0;
    std::string name_;
    std::string mallId_;
    std::string itemId_;
    std::string backpackId_;
    std::string promoteTag_;
    std::string description_;
    std::string mallType_;
    std::string itemType_;
    int extendLivetime_ = 0;
    std::int64_t extendLivetimeCost_ = 0;
    int expire_ = 0;
    std::string expireString_;
    std::int64_t cMoney_ = 0;
    int count_ = 0;
    int livetime_ = 0;
};
