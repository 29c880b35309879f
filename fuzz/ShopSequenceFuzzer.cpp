// An open shop driven by a script of lines: tabs and categories, taps at any point, the shop's server
// messages, picture announcements, the back key and frames between them. Nothing may crash or leak, and no
// line sent to the server may carry a line break.
//
// Script lines (anything else is skipped):
//   open <type>          the shop's open type for this input (first line only; at the table for type 1 or 2)
//   tab <n>              an outer tab (any number: the shop keeps to 0 to 3)
//   category <n>         an inner category button
//   tap <x> <y>          a tap at a design point
//   drag <x> <y> <dx>    a drag from a design point
//   msg <key> <text>     a server message to the shop data
//   pic <text>           "NotifyShopPicDownloadDone" with the text
//   buy-close            "NotifyShopBuyClose"
//   back                 the back key
//   frames <n>           up to 120 frames of 1/60 s
#include "FolderTransfers.h"
#include "FuzzHarness.h"

#include "support/UsualHost.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/ShopData.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/desktop/HttpFolder.h"
#include "shop/ShopLayer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kShopFuzzFrame = 1.0 / 60;
constexpr int kShopFuzzMostFrames = 120;
constexpr std::size_t kShopFuzzMostLines = 300;
constexpr int kShopFuzzBackKey = 4;

void shopFuzzFrame()
{
    engine::Director::getInstance()->mainLoop(kShopFuzzFrame);
    fuzz::folderTransfers().frameEnded();
}

void shopFuzzShow(engine::Scene* scene)
{
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    shopFuzzFrame();
}

long shopFuzzNumber(std::istringstream& in)
{
    long value = 0;
    in >> value;
    return in ? value : 0;
}

/// Every line the shop sent stays one command.
void shopFuzzCheckSent()
{
    for (const std::string& line : testing_support::sentLines(fuzz::usualHost())) {
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) {
            std::fprintf(stderr, "a line sent to the server breaks: %s\n", line.c_str());
            std::abort();
        }
    }
}

void shopFuzzPlay(const std::vector<std::string>& lines)
{
    ShopOpenType openType = 0;
    if (!lines.empty() && lines.front().rfind("open ", 0) == 0) {
        std::istringstream in(lines.front().substr(5));
        openType = static_cast<ShopOpenType>(shopFuzzNumber(in) % 4);
    }
    GameGlobal::dataModal->profileData()->getProfileParam()->setAccount("alice01@an");
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(openType == 0 ? scene_tag::kLobby : scene_tag::kGame);
    shopFuzzShow(scene);
    engine::RefPtr<ShopLayer> shop(ShopLayer::create(openType, "bob77@an", ShopLayer::kAnyFilter));
    if (!shop) {
        std::fputs("the shop cannot be created\n", stderr);
        std::abort();
    }
    scene->addChild(shop.get(), 10);
    shopFuzzFrame();

    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    for (std::size_t i = 0; i < lines.size() && i < kShopFuzzMostLines; ++i) {
        std::istringstream in(lines[i]);
        std::string word;
        in >> word;
        if (word == "tab") {
            shop->selectTab(static_cast<int>(shopFuzzNumber(in)));
        } else if (word == "category") {
            shop->selectCategory(static_cast<int>(shopFuzzNumber(in)));
        } else if (word == "tap") {
            const double x = static_cast<double>(shopFuzzNumber(in));
            const double y = static_cast<double>(shopFuzzNumber(in));
            touches->touchBegan(0, engine::Point{x, y});
            touches->touchEnded(0, engine::Point{x, y});
        } else if (word == "drag") {
            const double x = static_cast<double>(shopFuzzNumber(in));
            const double y = static_cast<double>(shopFuzzNumber(in));
            const double dx = static_cast<double>(shopFuzzNumber(in));
            touches->touchBegan(0, engine::Point{x, y});
            touches->touchMoved(0, engine::Point{x + dx / 2, y});
            touches->touchMoved(0, engine::Point{x + dx, y});
            touches->touchEnded(0, engine::Point{x + dx, y});
        } else if (word == "msg") {
            const auto key = static_cast<SocketKey>(shopFuzzNumber(in));
            std::string text;
            std::getline(in >> std::ws, text);
            GameGlobal::dataModal->shopData()->processKeyValue(key, text.c_str());
        } else if (word == "pic") {
            std::string text;
            std::getline(in >> std::ws, text);
            centre->postNotification(notification_names::NotifyShopPicDownloadDone,
                                     engine::BoxedString::create(text));
        } else if (word == "buy-close") {
            centre->postNotification(notification_names::NotifyShopBuyClose);
        } else if (word == "back") {
            engine::KeypadDispatcher::getInstance()->keyPressed(kShopFuzzBackKey);
        } else if (word == "frames") {
            const long count = shopFuzzNumber(in);
            for (long f = 0; f < count % (kShopFuzzMostFrames + 1); ++f)
                shopFuzzFrame();
        }
        shopFuzzFrame();
    }
    shopFuzzCheckSent();
    shopFuzzShow(engine::Scene::create());
}

std::vector<std::string> shopFuzzLines(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        // A NUL ends a text at the host boundary.
        if (const std::size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool initialised = [] {
        fuzz::initialiseOnce();
        engine::FileUtils::getInstance()->setResourceRoot(BLACKJACK_ASSET_DIR);
        engine::FileUtils::getInstance()->setSearchPaths({"SD/", ""});
        fuzz::folderTransfers();
        return true;
    }();
    (void)initialised;

    const std::vector<std::string> lines = shopFuzzLines(data, size);
    fuzz::onFreshRegistry([&] {
        fuzz::forgetDownloads();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        shopFuzzPlay(lines);
        fuzz::finishFolderTransfers();
    });
    return 0;
}
