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
#if !defined(BLACKJACK_ACCOUNT_LOOKUP_URL) || !defined(BLACKJACK_HIDDEN_ZONE_CODE)
#error "the account lookup's address and the hidden zone code are set by the build"
#endif
#if !defined(BLACKJACK_PRODUCTION_HOST_NAMES) || !defined(BLACKJACK_TEST_ZONE_DOMAIN)
#error "the server zones' host names are set by the build"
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

/// The device-lookup service a first start asks (a query follows).
inline constexpr const char* kAccountLookupUrl = BLACKJACK_ACCOUNT_LOOKUP_URL;
/// Typed into the account box after a name, it opens the server-zone panel instead of logging in.
inline constexpr const char* kHiddenZoneCode = BLACKJACK_HIDDEN_ZONE_CODE;

// The server zones of the login screen's developer panel.
/// The production host names a test zone's URLs replace, comma-separated, in
/// the order they are looked for (a longer name before a name it contains).
inline constexpr const char* kProductionHostNames = BLACKJACK_PRODUCTION_HOST_NAMES;
/// What a test zone's host names end with, after "zone.letter" (begins with ".").
inline constexpr const char* kTestZoneDomain = BLACKJACK_TEST_ZONE_DOMAIN;

} // namespace build_settings
