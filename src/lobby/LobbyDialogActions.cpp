/*
 * Carries out the choice made in a lobby dialog. Except for Close, each action takes one of three
 * routes: a notification with an optional boxed argument, a push of the purchase screen on the
 * running scene, or a request to convert the points. The figures are read from the player's
 * profile at the moment of the choice, and a missing profile counts as 0. Whoever observes the
 * notifications does the actual leaving, standing up or seating.
 */
#include "lobby/LobbyDialogActions.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/LayerPushScene.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "lobby/PointExchangeRequest.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/LocalizedString.h"

#include <cstdint>
#include <string>

namespace {

namespace names = notification_names;

/// The lobby page that opens the purchase screen when the player arrives there.
constexpr std::int32_t kLobbyPurchasePage = 3;

// A null object is the plain form of a choice; a boxed bool or string narrows it.
void postDialogChoice(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

// Null until both the data and the profile data exist, so callers must check it.
const ProfileParam* dialogProfile()
{
    if (!GameGlobal::dataModal || !GameGlobal::dataModal->profileData()) return nullptr;
    return GameGlobal::dataModal->profileData()->getProfileParam();
}

std::int64_t suggestedBlind()
{
    const ProfileParam* profile = dialogProfile();
    return profile ? profile->getSuggested_Blind() : 0;
}

// Does nothing when no LayerPushScene is running, as there is no stack to push on.
void openPurchaseScreen()
{
    if (LayerPushScene* scene = LayerPushScene::getRunning())
        scene->pushToLayerByFlag(PushLayer::Purchase, false, true);
}

void convertAllPoints()
{
    const ProfileParam* profile = dialogProfile();
    // The loading view goes up before the request is sent, so it already covers the wait for the
    // answer.
    LoadingViewUtility::addLoadingViewByString(
        LocalizedStringFromTable("Mv點兌換娛樂幣中 請稍候", "purchaseString"), true);
    point_exchange_request::send(profile ? profile->getMvPoint() : 0);
}

} // namespace

// Asks for the director only if one exists, so the question never creates it; without a director
// or a running scene the answer is false.
bool isLobbyDialogInLobby()
{
    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    return scene && scene->getTag() == scene_tag::kLobby;
}

void performLobbyDialogAction(LobbyDialogAction action)
{
    switch (action) {
    case LobbyDialogAction::Close:
        break;
    case LobbyDialogAction::QuickPlay:
        postDialogChoice(names::GoQuickPlay);
        break;
    case LobbyDialogAction::QuickPlayQuick:
        postDialogChoice(names::GoQuickPlay_quick);
        break;
    // The blind travels as decimal text, halved in whole numbers: a suggested blind of 25 is
    // posted as "12", and a missing profile gives "0".
    case LobbyDialogAction::QuickPlayHalfBlind:
        postDialogChoice(names::GoQuickPlay,
                         engine::BoxedString::create(std::to_string(suggestedBlind() / 2)));
        break;
    case LobbyDialogAction::QuickPlayQuickBlind:
        postDialogChoice(names::GoQuickPlay_quick,
                         engine::BoxedString::create(std::to_string(suggestedBlind())));
        break;
    case LobbyDialogAction::Purchase:
        openPurchaseScreen();
        break;
    case LobbyDialogAction::ConvertAllPoints:
        convertAllPoints();
        break;
    case LobbyDialogAction::BackToLogin:
        postDialogChoice(names::NotifyBackToLogin);
        break;
    case LobbyDialogAction::BackToLobby:
        postDialogChoice(names::NotifyGameBackToLobby);
        break;
    // The boxed true is all that sets the "after hand" choices apart from the immediate ones,
    // which post the same name with no object.
    case LobbyDialogAction::BackToLobbyAfterHand:
        postDialogChoice(names::NotifyGameBackToLobby, engine::BoxedBool::create(true));
        break;
    case LobbyDialogAction::StandUp:
        postDialogChoice(names::NotifyGameStandUp);
        break;
    case LobbyDialogAction::StandUpAfterHand:
        postDialogChoice(names::NotifyGameStandUp, engine::BoxedBool::create(true));
        break;
    case LobbyDialogAction::ChangeRoom:
        postDialogChoice(names::NotifyGameChangeRoom);
        break;
    case LobbyDialogAction::ChangeRoomAfterHand:
        postDialogChoice(names::NotifyGameChangeRoom, engine::BoxedBool::create(true));
        break;
    // The page is stored before the notification is posted, so it is already there for whatever
    // the return to the lobby sets off. Without lobby data the player still goes back, but no page
    // is asked for.
    case LobbyDialogAction::TopUpInLobby:
        if (GameGlobal::dataModal && GameGlobal::dataModal->lobbyInfo())
            GameGlobal::dataModal->lobbyInfo()->setToLobbyOpenPage(kLobbyPurchasePage);
        postDialogChoice(names::NotifyGameBackToLobby);
        break;
    }
}
