// Touch priorities of the table's layers that must be asked before the others.
#pragma once

#include <climits>

struct GameTouchConfig {
    /// The win celebration is asked before every other layer, so while it is
    /// shown the table below gets no touch.
    static constexpr int WINEFFECTLAYER_TOUCH_PRORITY = INT_MIN + 1;
};
