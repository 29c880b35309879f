// One pending shop-picture download: the picture id and its attempts.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

#include <string>

/// Downloads the shop picture `id` to the shop folder of the resource
/// profile, trying up to three times. Its wait always ends with
/// "NotifyShopPicDownloadDone" (the id as a text object): when the picture
/// arrived, after the third failed attempt, and at once for an id that is not
/// a safe file name (no download, no file access). The request stays pending
/// in the shared `ShopPicDownloadManage` while the notification is posted, so
/// observers that ask for the picture again meanwhile start nothing.
class ShopPicDownloadParam : public engine::RefCounted, public TargetNotifier {
public:
    static constexpr int kMaxAttempts = 3;

    static ShopPicDownloadParam* create(const std::string& id);

    /// The next attempt; after the last one (or for an unsafe id) the wait
    /// ends: the done notification, then the request leaves the manager.
    void goGetShopPic();
    /// The host's answer: null on success, "fail" otherwise. Success posts the
    /// done notification and ends the request; a failure tries again.
    void notifyFileWriteDone(void* result) override;

    const std::string& getPicId() const { return id_; }
    /// Attempts made so far (0 to 3).
    int getAttempts() const { return attempts_; }

    /// The file a picture is downloaded to: writable path + "shop/" +
    /// resource profile + "/" + id + ".png".
    static std::string localPathFor(const std::string& id);
    /// Where it is downloaded from: store image base URL + resource profile
    /// + "/" + id + ".png".
    static std::string remoteUrlFor(const std::string& id);

    /// The one way a record fetches a store picture it shows (a gift or an
    /// achievement icon): true when the file is already there; otherwise a
    /// download to `localPathFor(id)` is requested for `notifier` (whose
    /// `notifyFileWriteDone` follows) and false returned. An unsafe id is a
    /// picture that cannot be had: false, with no path, URL or host call.
    static bool fetchStorePicture(const std::string& id, TargetNotifier* notifier, engine::RefCounted* owner);

private:
    explicit ShopPicDownloadParam(std::string id) : id_(std::move(id)) {}
    /// Posts the done notification, then leaves the manager.
    void finish();

    const std::string id_;
    int attempts_ = 0;
};
