// The registry: one object per server topic and the three host services.
#pragma once

#include "engine/base/RefPtr.h"

#include <memory>

class AchieveData;
class DataProcess;
class FriendData;
class GameData;
class GetHost;
class InviteData;
class LobbyAction;
class LobbyInfo;
class MotionData;
class PingData;
class ProfileData;
class PurchaseData;
class RankListData;
class SettingData;
class ShopData;

/// Owns every data object for the life of the application, so records survive
/// scene changes. Members are built in declaration order and destroyed with
/// the registry.
class DataModal {
public:
    /// Creates the host's writable folder first, then the members in order.
    DataModal();
    ~DataModal();
    DataModal(const DataModal&) = delete;
    DataModal& operator=(const DataModal&) = delete;

    GetHost* getHost() const { return getHost_.get(); }
    DataProcess* dataProcess() const { return dataProcess_.get(); }
    PingData* pingData() const { return pingData_.get(); }
    ProfileData* profileData() const { return profileData_.get(); }
    FriendData* friendData() const { return friendData_.get(); }
    LobbyInfo* lobbyInfo() const { return lobbyInfo_.get(); }
    GameData* gameData() const { return gameData_.get(); }
    AchieveData* achieveData() const { return achieveData_.get(); }
    SettingData* settingData() const { return settingData_.get(); }
    PurchaseData* purchaseData() const { return purchaseData_.get(); }
    ShopData* shopData() const { return shopData_.get(); }
    InviteData* inviteData() const { return inviteData_.get(); }
    MotionData* motionData() const { return motionData_.get(); }
    LobbyAction* lobbyAction() const { return lobbyAction_.get(); }
    RankListData* rankListData() const { return rankListData_.get(); }

private:
    bool writableFolderReady_;
    std::unique_ptr<GetHost> getHost_;
    std::unique_ptr<DataProcess> dataProcess_;
    std::unique_ptr<PingData> pingData_;
    std::unique_ptr<ProfileData> profileData_;
    std::unique_ptr<FriendData> friendData_;
    engine::RefPtr<LobbyInfo> lobbyInfo_;
    std::unique_ptr<GameData> gameData_;
    std::unique_ptr<AchieveData> achieveData_;
    engine::RefPtr<SettingData> settingData_;
    engine::RefPtr<PurchaseData> purchaseData_;
    engine::RefPtr<ShopData> shopData_;
    std::unique_ptr<InviteData> inviteData_;
    engine::RefPtr<MotionData> motionData_;
    std::unique_ptr<LobbyAction> lobbyAction_;
    std::unique_ptr<RankListData> rankListData_;
};
