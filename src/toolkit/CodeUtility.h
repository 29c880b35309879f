// The one name for every static helper: each topic lives in its own header, which a caller may include alone.
#pragma once

#include "toolkit/DeviceUtility.h"
#include "toolkit/JsonValueUtility.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/NavigationUtility.h"
#include "toolkit/TextUtility.h"

/// `CodeUtility::x` is the topic's `x`: text, money, JSON values, the device,
/// the layout globals, navigation and the loading overlay. A caller that needs
/// one topic includes that topic's header and names its class.
class CodeUtility : public TextUtility,
                    public MoneyUtility,
                    public JsonValueUtility,
                    public DeviceUtility,
                    public LayoutUtility,
                    public NavigationUtility,
                    public LoadingViewUtility {};
