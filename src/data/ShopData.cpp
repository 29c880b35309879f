#include "data/ShopData.h"

#include "core/StandInRecorder.h"
#include "engine/platform/FileUtils.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/ShopPicDownloadManage.h"

#include <string>

ShopData::ShopData() : picDownloads_(ShopPicDownloadManage::create())
{
    const std::string shopFolder = engine::FileUtils::getInstance()->getWritablePath() + "shop";
    CodeUtility::createDirectory(shopFolder);
    CodeUtility::createDirectory(shopFolder + "/" + CodeUtility::s_szResourceFolder);
}

ShopData::~ShopData() = default;

void ShopData::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}

void ShopData::setShopOpenTag(const char* tag)
{
    recordStandInCall(this, "setShopOpenTag", tag ? tag : "");
}

void ShopData::resetAllValue()
{
    recordStandInCall(this, "resetAllValue");
}
