#include "login/LoginHiddenGesture.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<LoginHiddenGesture::Corner, 4> kLoginGestureOrder{
    LoginHiddenGesture::Corner::TopLeft, LoginHiddenGesture::Corner::TopLeft,
    LoginHiddenGesture::Corner::BottomLeft, LoginHiddenGesture::Corner::BottomLeft};

} // namespace

bool LoginHiddenGesture::tap(Corner corner)
{
    // A tester who keeps tapping after a correct start must not lose it, and
    // the list stays short however long the taps go on.
    if (taps_.size() < kLoginGestureOrder.size()) taps_.push_back(corner);
    return taps_.size() == kLoginGestureOrder.size() &&
           std::equal(taps_.begin(), taps_.end(), kLoginGestureOrder.begin());
}
