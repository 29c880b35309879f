/*
 * Looks up shared data through the global registry, passing a missing step on as null, and wraps
 * posting and scaling for the seat classes.
 */
#include "table/SeatSupport.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileData.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/notify/NotificationCenter.h"

namespace seat_support {

ProfileParam* ownProfile()
{
    const DataModal* registry = GameGlobal::dataModal;
    const ProfileData* profileData = registry ? registry->profileData() : nullptr;
    return profileData ? profileData->getProfileParam() : nullptr;
}

GameData* tableData()
{
    const DataModal* registry = GameGlobal::dataModal;
    return registry ? registry->gameData() : nullptr;
}

void post(const char* name, engine::RefCounted* object)
{
    // This reference lasts until the post returns, so an observer dropping its own cannot destroy
    // the object midway.
    const engine::RefPtr<engine::RefCounted> keep(object);
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

void scaleToSize(engine::Node& node, engine::Size size)
{
    const engine::Size content = node.getContentSize();
    // Skipping an empty side avoids a division by zero. Content 50 wide, asked for 100, gets scale
    // 2.
    if (content.width > 0) node.setScaleX(size.width / content.width);
    if (content.height > 0) node.setScaleY(size.height / content.height);
}

} // namespace seat_support
