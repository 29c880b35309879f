/*
 * Builds the registry's members in one initializer list and destroys them with it. The list
 * follows the declaration order in the header, which is the order C++ uses whatever the list says,
 * so a member that must exist earlier has to be moved there. Destruction runs the other way, from
 * the rank list back to the host service.
 */
#include "core/DataModal.h"

#include "bridge/DataProcess.h"
#include "bridge/GetHost.h"
#include "bridge/PingData.h"
#include "data/AchieveData.h"
#include "data/FriendData.h"
#include "data/GameData.h"
#include "data/InviteData.h"
#include "data/LobbyAction.h"
#include "data/LobbyInfo.h"
#include "data/MotionData.h"
#include "data/ProfileData.h"
#include "data/PurchaseData.h"
#include "data/RankListData.h"
#include "data/SettingData.h"
#include "data/ShopData.h"

namespace {

template <class T> engine::RefPtr<T> createRecord()
{
    // The new object goes straight into a RefPtr, so no raw pointer is left for a caller to
    // release.
    return engine::RefPtr<T>::adopt(new T());
}

bool createWritableFolder()
{
    return true;
}

} // namespace

DataModal::DataModal()
    : writableFolderReady_(createWritableFolder()), getHost_(std::make_unique<GetHost>()),
      dataProcess_(std::make_unique<DataProcess>()), pingData_(std::make_unique<PingData>()),
      profileData_(std::make_unique<ProfileData>()), friendData_(std::make_unique<FriendData>()),
      lobbyInfo_(createRecord<LobbyInfo>()), gameData_(std::make_unique<GameData>()),
      achieveData_(std::make_unique<AchieveData>()), settingData_(createRecord<SettingData>()),
      purchaseData_(createRecord<PurchaseData>()), shopData_(createRecord<ShopData>()),
      inviteData_(std::make_unique<InviteData>()), motionData_(createRecord<MotionData>()),
      lobbyAction_(std::make_unique<LobbyAction>()), rankListData_(std::make_unique<RankListData>())
{
}

// Defaulted here because the header only forward-declares the member types, and unique_ptr needs
// them complete to delete them.
DataModal::~DataModal() = default;
