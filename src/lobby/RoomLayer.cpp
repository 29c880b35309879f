// The room list: its layout, the shared sort state, the rows it hands the table view, a chosen room and
// the money display.
#include "lobby/RoomLayer.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/LayerPushScene.h"
#include "core/NotificationNames.h"
#include "core/PushLayer.h"
#include "data/LobbyDialogParam.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/actions/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/RoomCell.h"
#include "lobby/RoomChoice.h"
#include "lobby/RoomRequests.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/QnNumberLabel.h"
#include "toolkit/TitleBackgroundNode.h"

#include <cstddef>
#include <string>

namespace {

namespace names = notification_names;

constexpr engine::Color4B kRoomPageWhite{255, 255, 255, 255};
constexpr engine::Color3B kRoomTitleGrey{150, 150, 150};
constexpr engine::Color3B kRoomBackPressedTint{150, 150, 150};
constexpr const char* kRoomTitleFont = "Sans";
constexpr float kRoomTitleFontSize = 12;
constexpr const char* kRoomMoneyFont = "Sans:Bold";
constexpr float kRoomMoneyFontSize = 14;

// Distances from the top of the visible area and its right edge.
constexpr double kRoomBackX = 21;
constexpr double kRoomBackDrop = 13.5;
constexpr double kRoomMoneyInset = 6;
constexpr double kRoomMoneyDrop = 16;
constexpr double kRoomHeaderDrop = 37;
// The header is centred, so this is 20 points beyond each side of the screen.
constexpr double kRoomHeaderOverhang = 40;
/// The table view takes what the title bar and the header leave.
constexpr double kRoomListTop = 45;
/// The header's height where its picture does not give one.
constexpr double kRoomHeaderHeight = 16;
/// The arrow sits this far inside the right edge of the sorted column.
constexpr double kRoomArrowInset = 10;
/// The chip keeps this gap to the money text; it slides there while the money counts.
constexpr double kRoomChipGap = 2;
constexpr double kRoomChipSlide = 0.5;
constexpr int kRoomChipSlideTag = 0x6303;

constexpr int kRoomListZ = 0;
constexpr int kRoomHeaderZ = 2;
constexpr int kRoomTitleZ = 5;
constexpr int kRoomMenuZ = 10;

/// The column titles, left to right ("lobbyString").
constexpr const char* kRoomColumnTitles[RoomColumns::kCount] = {"房名", "最低投注", "最高投注", "入桌金額",
                                                                "已開桌數"};

// The profile is looked up afresh at each use and may be null at any of the three steps. Callers
// then show no regions and a balance of 0.
ProfileParam* roomProfile()
{
    if (!GameGlobal::dataModal) return nullptr;
    ProfileData* data = GameGlobal::dataModal->profileData();
    return data ? data->getProfileParam() : nullptr;
}

/// The table column a sort column heads: the name column has no sort button.
RoomColumn sortedTableColumn(int sortColumn)
{
    // Sort column 0 is therefore `BetMin` and 3 is `Value`, the last column. The argument must lie
    // within 0 to 3.
    return static_cast<RoomColumn>(sortColumn + 1);
}

} // namespace

// Static, so a new list resets the sorting for any other list still alive as well.
int RoomLayer::s_sortColumn = 0;
bool RoomLayer::s_sortAscending = true;

RoomLayer* RoomLayer::create(bool quick)
{
    auto* list = engine::makeAutoreleased<RoomLayer>();
    return list->initWithQuick(quick) ? list : nullptr;
}

RoomLayer::RoomLayer() = default;

RoomLayer::~RoomLayer()
{
    if (tableView_) {
        // The table view holds this list as its source and delegate. Should something else keep
        // the view alive, it must not call into a destroyed list.
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
}

bool RoomLayer::initWithQuick(bool quick)
{
    if (!init()) return false;
    isQuick_ = quick;
    visible_ = engine::Director::getInstance()->getVisibleSize();
    // The size and columns come first: the header, the table view and the cells are all laid out
    // from them.
    columns_ = RoomColumns(visible_.width);
    setContentSize(visible_);
    // The list's own pictures; without the sheet the list still works, only barer.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheetPlist, kSheetTexture);

    addChild(engine::LayerColor::create(kRoomPageWhite, visible_.width, visible_.height), -10);

    titleBar_ = TitleBackgroundNode::create(LocalizedStringFromTable("桌列表", "lobbyString"));
    if (titleBar_) addChild(titleBar_.get(), kRoomTitleZ);

    // Two sprites of the same frame, because a node can have just one parent; the pressed one
    // differs by its tint.
    engine::Sprite* backNormal = engine::Sprite::createWithSpriteFrameName(kBackFrame);
    engine::Sprite* backPressed = engine::Sprite::createWithSpriteFrameName(kBackFrame);
    if (backPressed) backPressed->setColor(kRoomBackPressedTint);
    backButton_ =
        engine::MenuItemSprite::create(backNormal, backPressed, [this](engine::MenuItem*) { popLayer(); });
    if (backButton_) backButton_->setPosition(engine::Point{kRoomBackX, visible_.height - kRoomBackDrop});
    engine::Menu* backMenu = engine::Menu::create(backButton_.get());
    // A menu at the origin lets its items use the list's own coordinates. The sort menu does the
    // same.
    backMenu->setPosition(engine::Point{});
    addChild(backMenu, kRoomMenuZ);

    buildMoney(visible_);
    buildHeader(visible_);

    // Counted before the table view exists, so that the view finds the right number whenever it
    // first asks its source.
    rowCount_ = countRows();
    tableView_ =
        engine::TableView::create(this, engine::Size{visible_.width, visible_.height - kRoomListTop});
    if (!tableView_) return false;
    tableView_->setDirection(engine::ScrollViewDirection::Vertical);
    tableView_->setDelegate(this);
    tableView_->setPosition(engine::Point{0, 0});
    addChild(tableView_.get(), kRoomListZ);

    // Every list opens by bet min, largest first: the reset state, then one click on the same column.
    s_sortColumn = 0;
    s_sortAscending = true;
    // The click turns ascending into descending, places the arrow and reloads the table. It has to
    // come after the header and the table view are built, or there would be nothing to place or
    // reload.
    menuSortBarClick(0);

    // No animation on opening: the amount and the chip go straight to their places.
    refreshMoney(false);
    sessionStatus_ = engine::ObserverRegistration(this, names::SessionStatusDone,
                                                  [this](engine::RefCounted*) { notifySessionStatusDone(); });
    return true;
}

void RoomLayer::buildMoney(engine::Size visible)
{
    moneyLabel_ = QnNumberLabel::create("0", kRoomMoneyFont, kRoomMoneyFontSize);
    if (!moneyLabel_) return;
    moneyLabel_->isCurrency = true;
    // Anchored at the right edge, so a longer amount grows to the left and the margin stays the
    // same.
    moneyLabel_->setAnchorPoint(engine::Point{1, 0.5});
    moneyLabel_->setPosition(engine::Point{visible.width - kRoomMoneyInset, visible.height - kRoomMoneyDrop});
    addChild(moneyLabel_.get(), kRoomMenuZ);

    chipIcon_ = engine::Sprite::createWithSpriteFrameName(kChipFrame);
    if (!chipIcon_) return;
    chipIcon_->setAnchorPoint(engine::Point{1, 0.5});
    // Just a starting place; `refreshMoney` moves the chip beside the text before `initWithQuick`
    // returns.
    chipIcon_->setPosition(moneyLabel_->getPosition());
    addChild(chipIcon_.get(), kRoomMenuZ);
}

void RoomLayer::buildHeader(engine::Size visible)
{
    headerY_ = visible.height - kRoomHeaderDrop;
    double headerHeight = kRoomHeaderHeight;
    if (engine::Sprite* header = engine::Sprite::createWithSpriteFrameName(kHeaderFrame)) {
        const engine::Size picture = header->getContentSize();
        if (picture.width > 0) header->setScaleX((visible.width + kRoomHeaderOverhang) / picture.width);
        // The picture's height also becomes the height of the sort buttons' touch area below.
        if (picture.height > 0) headerHeight = picture.height;
        header->setPosition(engine::Point{visible.width / 2, headerY_});
        addChild(header, kRoomHeaderZ);
    }

    for (std::size_t i = 0; i < RoomColumns::kCount; ++i) {
        const auto column = static_cast<RoomColumn>(i);
        engine::Label* title =
            engine::Label::create(LocalizedStringFromTable(kRoomColumnTitles[i], "lobbyString"),
                                  kRoomTitleFont, kRoomTitleFontSize);
        title->setColor(kRoomTitleGrey);
        title->setPosition(engine::Point{columns_.centre(column), headerY_});
        addChild(title, kRoomHeaderZ + 1);
        // Separators stand on the left edge of a column, so the first column has none.
        if (i == 0) continue;
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName(kSeparatorFrame)) {
            line->setPosition(engine::Point{columns_.left(column), headerY_});
            addChild(line, kRoomHeaderZ + 1);
        }
    }

    engine::Menu* sortMenu = engine::Menu::create();
    sortMenu->setPosition(engine::Point{});
    for (int sort = 0; sort < kSortCount; ++sort) {
        const RoomColumn column = sortedTableColumn(sort);
        // Each button captures its own copy of `sort`. It has no picture; its content size is what
        // makes the title above it touchable.
        engine::MenuItem* button =
            engine::MenuItem::create([this, sort](engine::MenuItem*) { menuSortBarClick(sort); });
        button->setContentSize(engine::Size{columns_.width(column), headerHeight});
        button->setPosition(engine::Point{columns_.centre(column), headerY_});
        button->setTag(sort);
        sortMenu->addChild(button);
        sortButtons_[static_cast<std::size_t>(sort)] = button;
    }
    addChild(sortMenu, kRoomMenuZ);

    sortArrow_ = engine::Sprite::createWithSpriteFrameName(kArrowFrame);
    // The arrow gets its position from the first `placeSortArrow`, which the opening click calls.
    if (sortArrow_) addChild(sortArrow_.get(), kRoomHeaderZ + 2);
}

engine::MenuItem* RoomLayer::getSortButton(int column) const
{
    if (column < 0 || column >= kSortCount) return nullptr;
    return sortButtons_[static_cast<std::size_t>(column)].get();
}

void RoomLayer::menuSortBarClick(int column)
{
    if (column < 0 || column >= kSortCount) return;
    // From the opening state, column 0 descending, a click on 2 gives column 2 descending; a
    // second click on 2 gives ascending; a click on 0 then starts descending again.
    if (column == s_sortColumn) {
        s_sortAscending = !s_sortAscending;
    } else {
        s_sortColumn = column;
        s_sortAscending = false;
    }
    // The new state must be stored before these two calls, since the arrow and the refilled cells
    // both read it.
    placeSortArrow();
    if (tableView_) tableView_->reloadData();
}

void RoomLayer::placeSortArrow()
{
    if (!sortArrow_) return;
    const RoomColumn column = sortedTableColumn(s_sortColumn);
    // On a screen 480 wide, sorting by bet min puts the arrow at 184.5 - 10 = 174.5.
    sortArrow_->setPosition(engine::Point{columns_.right(column) - kRoomArrowInset, headerY_});
    sortArrow_->setScaleY(s_sortAscending ? -1 : 1);
}

// Asks the profile for the order on each call, using the sort state of that moment. The vector
// holds plain pointers and does not own the regions.
std::vector<RegionParam*> RoomLayer::sortedRegions() const
{
    const ProfileParam* profile = roomProfile();
    if (!profile) return {};
    // The narrowing loses nothing, as `menuSortBarClick` lets just 0 to 3 into the state.
    const auto sortType = static_cast<std::uint8_t>(s_sortColumn);
    return isQuick_ ? profile->getSortRegionParams_quick(sortType, s_sortAscending)
                    : profile->getSortRegionParams(sortType, s_sortAscending);
}

unsigned RoomLayer::countRows() const
{
    if (!isQuick_) return kNormalRowCount;
    const ProfileParam* profile = roomProfile();
    return profile ? static_cast<unsigned>(profile->getAllRegionsArray_quick().size()) : 0;
}

// ---- The rows ----

unsigned RoomLayer::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    // Answers with the stored count instead of counting again, so the number changes just where
    // `rowCount_` is set, each time ahead of a reload.
    return rowCount_;
}

engine::Size RoomLayer::cellSizeForTable(engine::TableView* /*table*/)
{
    return engine::Size{visible_.width, RoomCell::kRowHeight};
}

engine::TableViewCell* RoomLayer::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    // An empty queue gives null, and the cast of null is null again, so both that and a cell of
    // another type lead to a new `RoomCell`.
    auto* cell = dynamic_cast<RoomCell*>(table->dequeueCell());
    if (!cell) cell = RoomCell::create(visible_.width, columns_);
    if (!cell) return nullptr;
    const std::vector<RegionParam*> regions = sortedRegions();
    // Rows beyond the regions get null and turn blank: with 5 regions the normal list's rows 5, 6
    // and 7 are empty.
    cell->showRegion(idx < regions.size() ? regions[idx] : nullptr, idx, isQuick_);
    return cell;
}

void RoomLayer::tableCellHighlight(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<RoomCell*>(cell)) row->setHighlighted(true);
}

void RoomLayer::tableCellUnhighlight(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<RoomCell*>(cell)) row->setHighlighted(false);
}

void RoomLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    if (!cell) return;
    // The dialog's observers may take the list down; the cell stays until the touch is done.
    engine::RefPtr<engine::TableViewCell> keep(cell);
    engine::RefPtr<RoomLayer> keepList(this);
    // The table's index for the cell picks the room. The highlight is removed afterwards, which is
    // why the cell has to outlive this call.
    chooseRoom(cell->getIdx());
    if (auto* row = dynamic_cast<RoomCell*>(cell)) row->setHighlighted(false);
}

void RoomLayer::chooseRoom(unsigned rowIndex)
{
    // Uses the same ordering as the cells, so the row number leads to the region by its place in
    // the sorted list. Blank rows stop at the check below, before the lobby page is changed.
    const std::vector<RegionParam*> regions = sortedRegions();
    if (rowIndex >= regions.size()) return;
    const RoomChoice choice = RoomChoice::forRegion(*regions[rowIndex], isQuick_, roomProfile());

    // Done before the outcome is looked at, so a refused room also sets the page to reopen.
    if (GameGlobal::dataModal && GameGlobal::dataModal->lobbyInfo())
        GameGlobal::dataModal->lobbyInfo()->setToLobbyOpenPage(isQuick_ ? kQuickListPage : kNormalListPage);

    switch (choice.outcome) {
    case RoomChoice::Outcome::Join:
        // The loading view goes up before the request leaves, so it is already there while the
        // answer is awaited.
        LoadingViewUtility::addLoadingView(true);
        room_requests::sendJoinRoom(choice.roomNo);
        break;
    case RoomChoice::Outcome::Dialog:
        // `choice` is a local copy, so its text stays valid during the post. Nothing of the list
        // is used afterwards, as an observer may have closed it; `tableCellTouched` holds the
        // reference that keeps it alive until then.
        engine::NotificationCenter::getInstance()->postNotification(
            names::NotifyShowLobbyDialog,
            LobbyDialogParam::create(choice.dialogType, choice.dialogText.c_str()));
        break;
    case RoomChoice::Outcome::Nothing:
        break;
    }
}

// ---- Money and refreshes ----

void RoomLayer::refreshMoney(bool animated)
{
    if (!moneyLabel_) return;
    const ProfileParam* profile = roomProfile();
    const std::int64_t money = profile ? profile->getCMoney() : 0;
    moneyLabel_->setToNumber(money, animated);
    if (!chipIcon_) return;

    // Where the chip ends: by the text the count ends on, whatever the label shows on the way.
    engine::Label* finalText =
        engine::Label::create(MoneyUtility::getCurrencyString(money), kRoomMoneyFont, kRoomMoneyFontSize);
    // The label serves as a ruler and is never added to the screen. Its font and size must match
    // the money label's, or the chip would miss the text.
    const double textWidth = finalText ? finalText->getContentSize().width : 0;
    // The chip's right edge lands here. On a screen 480 wide the money ends at 474, so a text 50
    // wide puts the chip at 474 - 50 - 2 = 422.
    const engine::Point spot{moneyLabel_->getPosition().x - textWidth - kRoomChipGap,
                             moneyLabel_->getPosition().y};
    // An earlier slide may still be running; left alone, it would pull the chip towards the old
    // amount's spot.
    chipIcon_->stopActionByTag(kRoomChipSlideTag);
    if (animated) {
        engine::Action* slide = engine::MoveTo::create(kRoomChipSlide, spot);
        slide->setTag(kRoomChipSlideTag);
        chipIcon_->runAction(slide);
    } else {
        chipIcon_->setPosition(spot);
    }
}

void RoomLayer::notifySessionStatusDone()
{
    refreshMoney(true);
    // The count has to be renewed before the reload, which asks for it. The sort column and
    // direction stay as the player left them.
    rowCount_ = countRows();
    if (tableView_) tableView_->reloadData();
}

void RoomLayer::popLayer()
{
    // Without a running `LayerPushScene` there is no stack to pop, and the call does nothing.
    if (LayerPushScene* scene = LayerPushScene::getRunning())
        scene->pushToLayerByFlag(PushLayer::Pop, false, true);
}
