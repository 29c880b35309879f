// The lobby's event tip: the progress of the current event and the picture of its prize item.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

#include <cstdint>
#include <string>

/// Posted with "NotifyUpdateEventTip". The prize's picture is kept in the
/// writable folder ("event/<item>.png") and fetched when it is missing. Text
/// setters copy; null counts as the empty text.
class LobbyEventParam : public engine::RefCounted, public TargetNotifier {
public:
    /// A new autoreleased tip with every field at its initial value.
    static LobbyEventParam* create();

    /// The prize's picture file is on the device.
    virtual bool getHaveImage() const { return haveImage_; }
    virtual void setHaveImage(bool have) { haveImage_ = have; }
    virtual std::int32_t getAccomplish() const { return accomplish_; }
    virtual void setAccomplish(std::int32_t accomplish) { accomplish_ = accomplish; }
    virtual std::int32_t getNewEvent() const { return newEvent_; }
    virtual void setNewEvent(std::int32_t newEvent) { newEvent_ = newEvent; }
    virtual std::int32_t getShow() const { return show_; }
    virtual void setShow(std::int32_t show) { show_ = show; }
    /// The prize item; 0 for none (no picture).
    virtual std::int32_t getItem() const { return item_; }
    virtual void setItem(std::int32_t item) { item_ = item; }
    virtual const char* getImageAbsolutePath() const { return imagePath_.c_str(); }
    virtual void setImageAbsolutePath(const char* path) { imagePath_ = path ? path : ""; }
    virtual const char* getImageURL() const { return imageUrl_.c_str(); }
    virtual void setImageURL(const char* url) { imageUrl_ = url ? url : ""; }

    /// Downloads the picture into its path ("event" folder made when
    /// missing); nothing for item 0 or without a path or an address. The
    /// request holds the tip until the host answers.
    void goGetImage();
    /// On success the picture is there: `HaveImage`, and
    /// "NotifyDownloadEventImageDone" is posted with this tip. A failed
    /// download changes nothing.
    void notifyFileWriteDone(void* result) override;

    /// The picture file and its address for `item`.
    static std::string imagePathFor(std::int32_t item);
    static std::string imageUrlFor(std::int32_t item);

private:
    bool haveImage_ = false;
    std::int32_t accomplish_ = 0;
    std::int32_t newEvent_ = 0;
    std::int32_t show_ = 0;
    std::int32_t item_ = 0;
    std::string imagePath_;
    std::string imageUrl_;
};
