// The lobby data objects' shared steps: the black-account filter and posting.
#include "data/LobbyWire.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/notify/NotificationCenter.h"

namespace lobby_wire {

// A missing registry, profile data or profile counts as not black, so promotion texts pass until a
// profile says otherwise.
bool ownProfileIsBlackAccount()
{
    const DataModal* registry = GameGlobal::dataModal;
    const ProfileData* profileData = registry ? registry->profileData() : nullptr;
    const ProfileParam* profile = profileData ? profileData->getProfileParam() : nullptr;
    return profile && profile->getIsBlackAccount();
}

std::string filtered(const char* text)
{
    // Null is tested first because building a std::string from a null pointer is undefined.
    if (!text || ownProfileIsBlackAccount()) return {};
    return text;
}

void post(const char* name, engine::RefCounted* object)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

} // namespace lobby_wire
