// An achievement won at the table, with its icon on the device.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

#include <string>

/// Kept in the table data's achievement list. It fetches its icon into the
/// shop picture folder and posts "NotifyGameAchievePicDownloadDone" when the
/// icon is there (at once for an achievement without an icon). Text setters
/// copy; null counts as the empty text.
class GameAchieveParam : public engine::RefCounted, public TargetNotifier {
public:
    /// A new autoreleased achievement with every property at its initial value.
    static GameAchieveParam* create();

    /// The icon id; its picture is the file icon id + ".png".
    virtual const char* getIcon() const { return icon_.c_str(); }
    virtual void setIcon(const char* icon) { icon_ = icon ? icon : ""; }
    /// The achievement's English name.
    virtual const char* getName() const { return name_.c_str(); }
    virtual void setName(const char* name) { name_ = name ? name : ""; }
    /// The icon file is on the device, or there is no icon.
    virtual bool getHavePic() const { return havePic_; }

    /// Makes sure the icon file is on the device: `HavePic` when it is (or
    /// when there is no icon, announced at once), otherwise a download of it.
    /// An icon id that is not a safe file name is a picture that cannot be
    /// had: no download, no file access.
    void goGetImage();
    /// The icon download's answer: null on success, "fail" otherwise.
    void notifyFileWriteDone(void* result) override;

private:
    std::string icon_;
    std::string name_;
    bool havePic_ = false;
};
