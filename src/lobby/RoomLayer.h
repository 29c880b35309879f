// The room list: the stake regions a player can ask to be seated in, sorted by a column, with his money.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/scroll/TableView.h"
#include "lobby/RoomColumns.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class MenuItem;
class MenuItemSprite;
} // namespace engine
class QnNumberLabel;
class RegionParam;
class RoomCell;
class TitleBackgroundNode;

/// The full-screen list the lobby pushes on its navigation stack: the normal
/// regions of the game settings, or the quick ones (a list no message fills,
/// so it opens empty).
///
/// Layout on the visible size (V): a white page; the title bar "桌列表" with
/// the back button at (21, V.h - 13.5), which closes the screen; the player's
/// money right-aligned at (V.w - 6, V.h - 16) with the chip icon 2 points to
/// its left; the header across V.w + 40 at V.h - 37 with the five column
/// titles, their separators, four invisible sort buttons over the columns
/// after the name, and the arrow 10 points inside the right edge of the sorted
/// column; and the table view of the remaining V.h - 45, rows 32 high from
/// the top. The normal list always has 8 rows (blank beyond the regions); the
/// quick list one per quick region.
///
/// Sorting: the sort state (column 0 to 3 for bet min, bet max, entry and
/// popularity; ascending or not) is shared by every list and outlives them.
/// Each new list resets it to column 0 ascending and clicks the first button
/// once, so it opens by bet min, largest first. Clicking the sorted column
/// turns the direction round; another column sorts by it, largest first. The
/// arrow is drawn upside down (vertical scale -1) while ascending. VIP regions
/// always come first.
///
/// Touching a row: nothing beyond the regions. Otherwise the lobby is told to
/// reopen this list after the table (page 4 for the quick list, 1 for the
/// normal one), and a room that may be sat in shows the loading view (with its
/// time-out) and asks for a seat ("quickJoinP %d"); a refused one raises its
/// dialog instead ("NotifyShowLobbyDialog", see `RoomChoice`).
///
/// "SessionStatusDone" recounts the money (animated), the rows, and reloads.
class RoomLayer : public engine::Layer,
                  public LayerPushProtocol,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    /// The sort columns (the profile's sort types).
    static constexpr int kSortCount = 4;
    /// The normal list's rows, whatever the number of regions.
    static constexpr unsigned kNormalRowCount = 8;
    /// The lobby pages that reopen the list after the table.
    static constexpr std::int32_t kNormalListPage = 1;
    static constexpr std::int32_t kQuickListPage = 4;

    static constexpr const char* kSheetPlist = "room/room.plist";
    static constexpr const char* kSheetTexture = "room/room.png";
    static constexpr const char* kHeaderFrame = "banner_03.png";
    static constexpr const char* kSeparatorFrame = "banner_line_02.png";
    static constexpr const char* kArrowFrame = "banner_arrow_01.png";
    static constexpr const char* kChipFrame = "common_chip.png";
    static constexpr const char* kBackFrame = "BT_back.png";

    /// A new autoreleased list; `quick` shows the quick regions instead of the normal ones.
    static RoomLayer* create(bool quick);
    RoomLayer();
    ~RoomLayer() override;
    RoomLayer(const RoomLayer&) = delete;
    RoomLayer& operator=(const RoomLayer&) = delete;
    bool initWithQuick(bool quick);

    bool getIsQuick() const { return isQuick_; }
    void setIsQuick(bool quick) { isQuick_ = quick; }

    /// The shared sort state.
    static int getSortColumn() { return s_sortColumn; }
    static bool getSortAscending() { return s_sortAscending; }

    /// A click on the sort button of `column` (0 to 3; others do nothing).
    void menuSortBarClick(int column);
    /// The money label counts (or jumps) to the profile's money; the chip follows the text.
    void refreshMoney(bool animated);
    /// "SessionStatusDone": the money counts, the rows are recounted and the table reloads.
    void notifySessionStatusDone();
    /// Closes the screen (navigation code 0).
    void popLayer();

    /// The regions in the order the rows show them.
    std::vector<RegionParam*> sortedRegions() const;
    unsigned getRowCount() const { return rowCount_; }

    engine::TableView* getTableView() const { return tableView_.get(); }
    QnNumberLabel* getMoneyLabel() const { return moneyLabel_.get(); }
    engine::Sprite* getChipIcon() const { return chipIcon_.get(); }
    engine::Sprite* getSortArrow() const { return sortArrow_.get(); }
    engine::MenuItem* getSortButton(int column) const;
    engine::MenuItemSprite* getBackButton() const { return backButton_.get(); }
    TitleBackgroundNode* getTitleBar() const { return titleBar_.get(); }
    const RoomColumns& getColumns() const { return columns_; }

    // The table view's source and delegate.
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    static int s_sortColumn;
    static bool s_sortAscending;

    void buildHeader(engine::Size visible);
    void buildMoney(engine::Size visible);
    void placeSortArrow();
    void chooseRoom(unsigned rowIndex);
    unsigned countRows() const;

    bool isQuick_ = false;
    unsigned rowCount_ = kNormalRowCount;
    RoomColumns columns_{0};
    engine::Size visible_;
    double headerY_ = 0;
    engine::RefPtr<TitleBackgroundNode> titleBar_;
    engine::RefPtr<engine::MenuItemSprite> backButton_;
    engine::RefPtr<QnNumberLabel> moneyLabel_;
    engine::RefPtr<engine::Sprite> chipIcon_;
    engine::RefPtr<engine::Sprite> sortArrow_;
    std::array<engine::RefPtr<engine::MenuItem>, kSortCount> sortButtons_;
    engine::RefPtr<engine::TableView> tableView_;
    engine::ObserverRegistration sessionStatus_;
};
