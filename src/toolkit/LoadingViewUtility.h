// The loading overlay's entry points: at most one overlay, a child of the running scene.
#pragma once

/// Static operations on the loading overlay (MvAdLoadingLayer). At most one
/// overlay covers the running scene; every request first reuses the one that
/// is up, whatever its look.
class LoadingViewUtility {
public:
    /// `addLoadingViewByString` with the localised "讀取中..." ("gameString").
    static void addLoadingView(bool needTimeOut);
    /// Puts up the plain overlay unless an overlay is up, then shows `text`
    /// (null: the empty text) on the overlay and sets its time-out flag.
    static void addLoadingViewByString(const char* text, bool needTimeOut);
    /// Puts up the big start-up screen unless an overlay is up, then sets the
    /// overlay's time-out flag.
    static void addBigLoadingView(bool needTimeOut, bool fadeIn);
    /// Puts up the invisible time-out guard unless an overlay is up, then
    /// sets the overlay's time-out flag.
    static void addEmptyLoadingView(bool needTimeOut);
    /// Dismisses the overlay that is up; nothing when there is none.
    static void removeLoadingView();
};
