// One row of the room list: a region's name, stakes, entry and refusal, its VIP look, lock and popularity.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scroll/TableView.h"
#include "lobby/RoomColumns.h"
#include "toolkit/AutoSizeLabel.h"

class RegionParam;

/// A table-view cell of the full row width and 32 points high. It is built
/// once and shows whichever region (or none) the list hands it:
/// - name, bet min and bet max (short stake strings), the entry minimum (short
///   stake string) in the entry column, and in the value column the can't
///   message when the can't result is 1, 3 or 4, else the entry minimum;
/// - a VIP region shows the VIP background and the VIP word and never the
///   lock; any other region shows the lock when its can't result is not 0;
/// - the popularity bar, under the value, when the hot rating is at least 2.0:
///   (entry column width - 24) x rating / 100 wide and 6 high, the rating
///   taken within 0 to 100 so that no server figure draws it outside its row;
/// - odd rows show a stripe; no region (a row beyond the list) leaves every
///   label empty and every picture hidden.
/// Long texts shrink to their column (`AutoSizeLabel`). A picture that is
/// missing from the pack (the frame cache writes its line) is left out and its
/// getter returns null; the row still works.
class RoomCell : public engine::TableViewCell {
public:
    static constexpr double kRowHeight = 32;
    /// The popularity bar shows from this rating on.
    static constexpr float kLeastShownHotRating = 2.0f;
    /// The bar at rating 100 is this much narrower than the entry column.
    static constexpr double kBarInset = 24;
    static constexpr double kBarHeight = 6;

    static constexpr const char* kVipBackgroundFile = "lobby/holdem_vip.png";
    static constexpr const char* kLockFrame = "room_lock.png";
    static constexpr const char* kVipWordFrame = "room_vip_word.png";
    static constexpr const char* kBarFrame = "room_bar.png";
    static constexpr const char* kBarBackgroundFrame = "room_bar_bg.png";

    /// A cell `rowWidth` wide laid out on `columns`.
    static RoomCell* create(double rowWidth, const RoomColumns& columns);
    bool initWithLayout(double rowWidth, const RoomColumns& columns);

    /// Shows `region` (null: a blank row) as row `rowIndex` of the quick or normal list.
    void showRegion(const RegionParam* region, unsigned rowIndex, bool quickCell);
    /// The finger is on the row (or no longer is).
    void setHighlighted(bool highlighted);

    unsigned getRowIndex() const { return rowIndex_; }
    bool getIsQuickCell() const { return isQuickCell_; }
    void setIsQuickCell(bool quick) { isQuickCell_ = quick; }

    AutoSizeLabel* getNameLabel() const { return name_.get(); }
    AutoSizeLabel* getBetMinLabel() const { return betMin_.get(); }
    AutoSizeLabel* getBetMaxLabel() const { return betMax_.get(); }
    AutoSizeLabel* getEntryLabel() const { return entry_.get(); }
    AutoSizeLabel* getValueLabel() const { return value_.get(); }
    engine::LayerColor* getStripe() const { return stripe_.get(); }
    engine::LayerColor* getHighlight() const { return highlight_.get(); }
    engine::Sprite* getVipBackground() const { return vipBackground_.get(); }
    engine::Sprite* getVipWord() const { return vipWord_.get(); }
    engine::Sprite* getLock() const { return lock_.get(); }
    engine::Scale9Sprite* getBarBackground() const { return barBackground_.get(); }
    engine::Scale9Sprite* getBar() const { return bar_.get(); }

    /// The bar's width for a hot rating in a list whose entry column is `entryWidth` wide.
    static double barWidthFor(float hotRating, double entryWidth);

private:
    AutoSizeLabel* addColumnLabel(const RoomColumns& columns, RoomColumn column, const char* font);
    void showBlank();

    unsigned rowIndex_ = 0;
    bool isQuickCell_ = false;
    double entryWidth_ = 0;
    engine::RefPtr<engine::LayerColor> stripe_;
    engine::RefPtr<engine::LayerColor> highlight_;
    engine::RefPtr<engine::Sprite> vipBackground_;
    engine::RefPtr<AutoSizeLabel> name_;
    engine::RefPtr<AutoSizeLabel> betMin_;
    engine::RefPtr<AutoSizeLabel> betMax_;
    engine::RefPtr<AutoSizeLabel> entry_;
    engine::RefPtr<AutoSizeLabel> value_;
    engine::RefPtr<engine::Sprite> lock_;
    engine::RefPtr<engine::Sprite> vipWord_;
    engine::RefPtr<engine::Scale9Sprite> barBackground_;
    engine::RefPtr<engine::Scale9Sprite> bar_;
};
