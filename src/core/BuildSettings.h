// Values fixed when the library is built (CMake cache variables).
#pragma once

#ifndef BLACKJACK_ANALYTICS_API_KEY
#error "BLACKJACK_ANALYTICS_API_KEY is set by the build"
#endif

namespace build_settings {

/// The application's key for the analytics service.
inline constexpr const char* kAnalyticsApiKey = BLACKJACK_ANALYTICS_API_KEY;

} // namespace build_settings
