/*
 * Sets up the screen, the asset folders and the game data at launch, then pairs every pause with a
 * resume as the application leaves and returns. Start-up is order-dependent: the frame size gives
 * the design height, which together with the asset profile gives the content scale, and the
 * profile's folder name feeds the search paths. Data is created before the first scene and
 * destroyed with the delegate.
 */
#include "core/AppDelegate.h"

#include "core/BuildSettings.h"
#include "core/GameGlobal.h"
#include "core/LaunchScene.h"
#include "core/MusicUtility.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/Analytics.h"
#include "toolkit/CodeUtility.h"

#include <cmath>

using engine::Director;
using engine::FileUtils;
using engine::ResolutionPolicy;
using engine::Size;
using engine::View;

namespace {

constexpr double kDesignWidth = 512;
constexpr double kPhoneDesignHeight = 288;
constexpr double kTallDesignHeight = 324;
/// The float nearest to 2/3: a screen of exactly 3:2 is not "taller".
constexpr float kTallRatio = 0.6666667f;
constexpr Size kLayoutSize{432, 288};

/// Creates the writable download folder and its profile sub-folder.
std::string downloadFolder(const std::string& writable, const char* name, const char* profile)
{
    // The parent is created first, as the profile folder lies inside it. The returned path names
    // the inner folder, such as "shop/HD" under the writable path.
    const std::string folder = writable + name + "/";
    CodeUtility::createDirectory(folder);
    const std::string profileFolder = folder + profile;
    CodeUtility::createDirectory(profileFolder);
    return profileFolder;
}

} // namespace

double AppDelegate::designHeightFor(Size frame, bool isTablet)
{
    // Computed in float to match kTallRatio: 960x640 equals it and gets 288, while 1024x768 gives
    // 0.75 and gets 324.
    const float ratio = static_cast<float>(frame.height) / static_cast<float>(frame.width);
    return isTablet || ratio > kTallRatio ? kTallDesignHeight : kPhoneDesignHeight;
}

const ResourceProfile& AppDelegate::profileFor(int maxTextureSize, double frameHeight)
{
    // Both conditions must hold, so a frame exactly 320 high stays on the standard profile.
    return maxTextureSize > 2047 && frameHeight > 320 ? kHighDefinitionProfile : kStandardProfile;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    View* view = director->getOpenGLView();
    const Size frame = view->getFrameSize();

    const bool isTablet = CodeUtility::deviceIsApplePad();
    const double designHeight = designHeightFor(frame, isTablet);
    view->setDesignResolutionSize(kDesignWidth, designHeight, ResolutionPolicy::NoBorder);

    FileUtils* files = FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    const ResourceProfile& profile = profileFor(view->getMaxTextureSize(), frame.height);
    const std::string superFolder = downloadFolder(writable, "super", profile.folder);
    const std::string shopFolder = downloadFolder(writable, "shop", profile.folder);
    const std::string emoticonFolder = downloadFolder(writable, "emoticon", profile.folder);

    // Assets are scaled to the design height: 576 / 288 gives 2 for HD on a phone, and 576 / 324
    // about 1.78 on a tall screen.
    director->setContentScaleFactor(profile.referenceSize.height / designHeight);
    CodeUtility::s_szResourceFolder = profile.folder;

    files->setSearchPaths({profile.folder, superFolder, shopFolder, emoticonFolder, ""});
    files->setSearchResolutionsOrder({"en/", ""});

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->setProjection(Director::Projection::TwoD);
    director->setDepthTest(false);

    CodeUtility::setScreenBonus(kLayoutSize);
    if (isTablet) {
        // Half of the extra height centres the layout: a visible height of 324 gives (324 - 288) *
        // 0.5 = 18. It depends on the design resolution set above.
        CodeUtility::setApplePadOffset(0, std::abs(director->getVisibleSize().height - kLayoutSize.height) *
                                              0.5);
    }

    GameGlobal::initDataModal();
    if (LaunchScene* splash = LaunchScene::scene()) director->runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    Director* director = Director::getInstance();
    director->stopAnimation();
    director->pause();
    MusicUtility::pauseForBackground();
    engine::getAnalytics().endSession();
}

void AppDelegate::applicationWillEnterForeground()
{
    Director* director = Director::getInstance();
    director->startAnimation();
    // If a web view caused the pause, the director stays paused although animation restarts.
    if (!CodeUtility::bHavePauseByWebView) director->resume();
    MusicUtility::resumeForForeground();
    engine::getAnalytics().startSession(build_settings::kAnalyticsApiKey);
}

AppDelegate::~AppDelegate()
{
    engine::getAnalytics().endSession();
    GameGlobal::destoryDataModal();
}
