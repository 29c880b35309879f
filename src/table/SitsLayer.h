// The "Sit" buttons over empty seats while the user watches, and the sit-down request.
#pragma once

#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <array>

class SitBtnLayer;

/// Three sit buttons (index = seat) at the seats' points, and the sit lock
/// that lets one request out at a time. One live instance (`sitsLayer()`).
class SitsLayer : public engine::LayerColor {
public:
    static constexpr int kSeatCount = 3;
    /// The dialog of a user without the table's minimum buy-in.
    static constexpr int kNotEnoughMoneyDialog = 22;
    /// The tag of the action that reopens the lock after that dialog.
    static constexpr int kReopenLockActionTag = 322;
    static constexpr double kReopenLockSeconds = 1.0;

    static SitsLayer* create();
    /// The live instance, or null.
    static SitsLayer* sitsLayer() { return instance_; }

    SitsLayer() = default;
    ~SitsLayer() override;
    SitsLayer(const SitsLayer&) = delete;
    SitsLayer& operator=(const SitsLayer&) = delete;

    bool init() override;

    /// Seat 0 to 2; null for any other number.
    SitBtnLayer* getSitByPos(int seat) const;
    /// A tap on a "Sit" button: one request while the lock is open.
    void receiveSitDown(int seat);
    void setAllSitVisible(bool visible);
    void sitProcess() { setAllSitVisible(false); }
    /// After a seat refresh: no buttons while seated, bobbing buttons over the
    /// empty seats while watching, nothing while the table changes.
    void checkStand(bool haveMe);
    void openSitLock(engine::RefCounted* object);
    /// A sit request is outstanding.
    bool getSitLock() const { return sitLock_; }

private:
    static inline SitsLayer* instance_ = nullptr;
    // Children of this layer.
    std::array<SitBtnLayer*, kSeatCount> buttons_{};
    bool sitLock_ = false;
    engine::ObserverRegistration openSitLock_;
};
