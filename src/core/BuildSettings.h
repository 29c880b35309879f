// Values fixed when the library is built (CMake cache variables).
#pragma once

#ifndef BLACKJACK_ANALYTICS_API_KEY
#error "BLACKJACK_ANALYTICS_API_KEY is set by the build"
#endif
#ifndef BLACKJACK_REWARD_ACTION_ID
#error "BLACKJACK_REWARD_ACTION_ID is set by the build"
#endif
#if !defined(BLACKJACK_STORE_IMAGE_BASE_URL) || !defined(BLACKJACK_GESTURE_PACKAGE_BASE_URL) ||              \
    !defined(BLACKJACK_EMOTICON_PACKAGE_BASE_URL) || !defined(BLACKJACK_EVENT_IMAGE_BASE_URL)
#error "the asset server's base URLs are set by the build"
#endif

namespace build_settings {

/// The application's key for the analytics service.
inline constexpr const char* kAnalyticsApiKey = BLACKJACK_ANALYTICS_API_KEY;
/// The reward action reported to the host each time the table opens.
inline constexpr const char* kRewardActionId = BLACKJACK_REWARD_ACTION_ID;

// Folders on the game's asset server, each ending with "/".
/// Shop and item pictures: + profile folder + "/" + id + ".png".
inline constexpr const char* kStoreImageBaseUrl = BLACKJACK_STORE_IMAGE_BASE_URL;
/// Gesture packages: + profile folder + "/" + file name.
inline constexpr const char* kGesturePackageBaseUrl = BLACKJACK_GESTURE_PACKAGE_BASE_URL;
/// Emoticon packages: + profile folder + "/" + file name.
inline constexpr const char* kEmoticonPackageBaseUrl = BLACKJACK_EMOTICON_PACKAGE_BASE_URL;
/// The goods folder of event prize pictures: + item number + ".png".
inline constexpr const char* kEventImageBaseUrl = BLACKJACK_EVENT_IMAGE_BASE_URL;

} // namespace build_settings
