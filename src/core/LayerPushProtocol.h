// What a screen on a navigation stack hears about its own appearance.
#pragma once

/// Mixed into the screens that live on a navigation stack. A push tells the
/// screen going under `viewWillDisappear` and the one coming in
/// `viewWillAppear` when the slide starts, and `viewDidDisappear` /
/// `viewDidAppear` when it ends; a pop does the same the other way round.
/// Every operation does nothing by default.
class LayerPushProtocol {
public:
    virtual ~LayerPushProtocol() = default;
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
};
