// A gift or event item thrown across the table, with its icon on the device.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

#include <string>

/// Posted with "NotifyGetGiftItem" (a gift from one seat to another) and
/// "NotifyGetEventItem" (an event prize for the user). It fetches its icon
/// into the shop picture folder and posts "NotifyGiftItemPicDownloadDone"
/// when the icon arrives. Text setters copy; null counts as the empty text.
class GameItemParam : public engine::RefCounted, public TargetNotifier {
public:
    /// A new autoreleased item with every property at its initial value.
    static GameItemParam* create();

    /// Gifts: the giver's seat; event items: the element index.
    virtual int getNum() const { return num_; }
    virtual void setNum(int num) { num_ = num; }
    /// Gifts: the receiver's seat; event items: the amount.
    virtual int getNum2() const { return num2_; }
    virtual void setNum2(int num) { num2_ = num; }
    /// The icon id; its picture is the file icon id + ".png".
    virtual const char* getIcon() const { return icon_.c_str(); }
    virtual void setIcon(const char* icon) { icon_ = icon ? icon : ""; }
    /// The icon file is on the device.
    virtual bool getHavePic() const { return havePic_; }
    /// The item is not a wearable accessory.
    virtual bool getNotWearOn() const { return notWearOn_; }
    virtual void setNotWearOn(bool notWearOn) { notWearOn_ = notWearOn; }

    /// Makes sure the icon file is on the device: `HavePic` when it is,
    /// otherwise a download of it. An icon id that is not a safe file name is
    /// a picture that cannot be had: no download, no file access.
    void goGetImage();
    /// The icon download's answer: null on success, "fail" otherwise.
    void notifyFileWriteDone(void* result) override;

private:
    int num_ = -1;
    int num2_ = -1;
    std::string icon_;
    bool havePic_ = false;
    bool notWearOn_ = false;
};
