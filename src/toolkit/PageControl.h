// The row of page dots under a paged list: one empty dot per page, the full dot on the current one.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/Sprite.h"

#include <cstdint>

/// Page dots 8 x 8 points, 18 points apart (dot width + 10).
///
/// - `setNumberOfPages(n)`: ignored for a negative n or the current number.
///   Otherwise every child is removed, the content size becomes
///   `sizeForNumberOfPages(n)` and n empty dots ("ccpagecontrol_empty_dot.png",
///   colour (200, 200, 200), opacity 150) are added, dot i centred at
///   (18 i + 4, 4), z-order 1; then the full dot and the visibility are
///   brought up to date.
/// - `setCurrentPage(p)`: only for 0 <= p < number of pages and p not the
///   current page.
/// - The full dot ("ccpagecontrol_full_dot.png", z-order 2) is held for the
///   control's whole life and sits at (18 x current + 4, 4).
/// - Hidden when hides-for-single-page is set and there is exactly one page.
///
/// Results for awkward input:
/// - fewer pages than the current page + 1: the current page becomes the last
///   page, so the full dot never sits beyond the row;
/// - no pages: the full dot is not shown (there is no page to mark); the
///   control stays visible with a zero width;
/// - a missing full-dot frame: `create` gives null; a missing empty-dot
///   frame: that page has no dot (the frame cache writes one line each).
///
/// The anchor is the centre, so a control placed at a point is centred on it.
class PageControl : public engine::Node {
public:
    static constexpr double kDotSize = 8;
    static constexpr double kPitch = kDotSize + 10;
    static constexpr int kEmptyDotZ = 1;
    static constexpr int kFullDotZ = 2;
    static constexpr engine::Color3B kEmptyDotColor{200, 200, 200};
    static constexpr std::uint8_t kEmptyDotOpacity = 150;
    static constexpr const char* kFullDotFrame = "ccpagecontrol_full_dot.png";
    static constexpr const char* kEmptyDotFrame = "ccpagecontrol_empty_dot.png";

    static PageControl* create();
    bool init() override;

    void setNumberOfPages(int pages);
    int getNumberOfPages() const { return pages_; }
    void setCurrentPage(int page);
    int getCurrentPage() const { return current_; }
    void setHidesForSinglePage(bool hide);
    bool getHidesForSinglePage() const { return hidesForSinglePage_; }

    /// (n x 18, 8); a negative n counts as 0.
    static engine::Size sizeForNumberOfPages(int pages);
    /// Moves the full dot to the current page (adding it when it has no parent).
    void updateCurrentPageDisplay();
    void updateVisibility();

    engine::Sprite* getFullDot() const { return fullDot_.get(); }

private:
    engine::RefPtr<engine::Sprite> fullDot_;
    int current_ = 0;
    int pages_ = 0;
    bool hidesForSinglePage_ = false;
};
