// Declares every export twice: as the library does and as javac derives it
// from the Java native methods. A C signature that differs from its Java
// declaration (a long taken as an int, a String as an Object) does not compile.
#include "host/jni/Exports.h"

#include "com_morvanta_blackjack_Communication_DataProcess.h"
#include "com_morvanta_blackjack_Communication_GetHost.h"
#include "com_morvanta_blackjack_Data_AchieveData.h"
#include "com_morvanta_blackjack_Data_DesktopData.h"
#include "com_morvanta_blackjack_Data_FriendData.h"
#include "com_morvanta_blackjack_Data_GameData.h"
#include "com_morvanta_blackjack_Data_InviteData.h"
#include "com_morvanta_blackjack_Data_LobbyAction.h"
#include "com_morvanta_blackjack_Data_LobbyInfo.h"
#include "com_morvanta_blackjack_Data_PingData.h"
#include "com_morvanta_blackjack_Data_ProfileData.h"
#include "com_morvanta_blackjack_Data_PurchaseData.h"
#include "com_morvanta_blackjack_Data_RankListData.h"
#include "com_morvanta_blackjack_Data_SettingData.h"
#include "com_morvanta_blackjack_Data_ShopData.h"
#include "com_morvanta_blackjack_GameInstance.h"
#include "com_morvanta_blackjack_GameSurface.h"
