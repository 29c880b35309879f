/*
 * Makes the lobby's pop-ups, exit dialog and marquee through factories that follow one path: an
 * autoreleased object, its init, a record of the call, then the pointer. A failed init returns
 * null and leaves no record. The announcement and notice factories also test their data first and
 * build nothing without it.
 */
#include "lobby/LobbyPromotionLayers.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/StandInRecorder.h"
#include "data/LobbyInfo.h"
#include "data/LobbyNotifyParam.h"
#include "toolkit/TextUtility.h"

LobbyAnnounceLayer* LobbyAnnounceLayer::create()
{
    // The pop-up shows the current announcement; without one there is nothing to show.
    if (!GameGlobal::dataModal || !GameGlobal::dataModal->lobbyInfo()->getAnnounceParam()) return nullptr;
    auto* made = engine::makeAutoreleased<LobbyAnnounceLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}

LobbyNotifyLayer* LobbyNotifyLayer::create(LobbyNotifyParam* notice)
{
    if (!notice) return nullptr;
    auto* made = engine::makeAutoreleased<LobbyNotifyLayer>();
    if (!made->init()) return nullptr;
    // The serial is all that is read from the notice, and the record keeps it as its detail.
    recordStandInCall(made, "create", notice->getSerial());
    return made;
}

LobbyBigBannerLayer* LobbyBigBannerLayer::create()
{
    // No banner is looked up here, so the caller decides whether there is one to show.
    auto* made = engine::makeAutoreleased<LobbyBigBannerLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}

LobbyBackDialogLayer* LobbyBackDialogLayer::create()
{
    auto* made = engine::makeAutoreleased<LobbyBackDialogLayer>();
    if (!made->init()) return nullptr;
    recordStandInCall(made, "create");
    return made;
}

LobbyMarqueeLayer* LobbyMarqueeLayer::createWithRect(float x, float y, float width, float height, bool lobby)
{
    auto* made = engine::makeAutoreleased<LobbyMarqueeLayer>();
    if (!made->init()) return nullptr;
    // The five arguments become one string: x 0, y 10.5, width 320, height 24 and true give "0
    // 10.5 320 24 1".
    recordStandInCall(made, "createWithRect",
                      TextUtility::stringWithFormat("%g %g %g %g %d", static_cast<double>(x),
                                                    static_cast<double>(y), static_cast<double>(width),
                                                    static_cast<double>(height), lobby ? 1 : 0));
    return made;
}
