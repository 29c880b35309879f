// The room list's row: built once per cell, filled again for each region the table view hands it.
#include "lobby/RoomCell.h"

#include "data/RegionParam.h"
#include "toolkit/MoneyUtility.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kRoomRowFont = "Sans";
constexpr const char* kRoomNameFont = "Sans:Bold";
constexpr float kRoomRowFontSize = 11;
constexpr engine::Color3B kRoomRowText{70, 70, 70};
constexpr engine::Color4B kRoomStripe{238, 238, 238, 255};
constexpr engine::Color4B kRoomHighlight{0, 0, 0, 40};
/// Labels sit a little above the middle of the row, leaving room for the bar under the value.
constexpr double kRoomLabelY = 18;
constexpr double kRoomBarY = 6;
constexpr double kRoomIconX = 12;
constexpr double kRoomIconY = 16;
/// The name leaves the row's left end to the lock or the VIP word.
constexpr double kRoomNameIndent = 24;
constexpr double kRoomLabelMargin = 3;
// Ratings above this are cut to it, so a bar is at its widest here.
constexpr float kRoomHotRatingFull = 100;

// The can't results that the value column explains with the server's message.
bool explainsRoomRefusal(int cantRes)
{
    // Result 2 is left out, so a room refused with advice still shows its entry minimum in the
    // value column.
    return cantRes == 1 || cantRes == 3 || cantRes == 4;
}

// The null check lets a row work without a picture that could not be created. The template serves
// layers, sprites and stretched sprites alike.
template <class T> void showRoomNode(const engine::RefPtr<T>& node, bool shown)
{
    if (node) node->setVisible(shown);
}

void setRoomText(const engine::RefPtr<AutoSizeLabel>& label, const std::string& text)
{
    if (label) label->setString(text);
}

} // namespace

RoomCell* RoomCell::create(double rowWidth, const RoomColumns& columns)
{
    auto* cell = engine::makeAutoreleased<RoomCell>();
    return cell->initWithLayout(rowWidth, columns) ? cell : nullptr;
}

bool RoomCell::initWithLayout(double rowWidth, const RoomColumns& columns)
{
    setContentSize(engine::Size{rowWidth, kRowHeight});
    // Kept because `showRegion` sizes the bar long after `columns` is gone.
    entryWidth_ = columns.width(RoomColumn::Entry);

    stripe_ = engine::LayerColor::create(kRoomStripe, rowWidth, kRowHeight);
    // The negative orders stack the backgrounds under the labels: stripe at -3, VIP picture at -2,
    // highlight at -1. A VIP row therefore covers its stripe, and a touch still darkens both.
    addChild(stripe_.get(), -3);

    vipBackground_ = engine::Sprite::create(kVipBackgroundFile);
    if (vipBackground_) {
        const engine::Size picture = vipBackground_->getContentSize();
        vipBackground_->setAnchorPoint(engine::Point{0, 0});
        vipBackground_->setPosition(engine::Point{0, 0});
        // Width and height are scaled apart, so the picture fills the row whatever its own shape.
        // An empty picture is left unscaled, which avoids dividing by zero.
        if (picture.width > 0 && picture.height > 0)
            vipBackground_->setScale(rowWidth / picture.width, kRowHeight / picture.height);
        addChild(vipBackground_.get(), -2);
    }

    highlight_ = engine::LayerColor::create(kRoomHighlight, rowWidth, kRowHeight);
    addChild(highlight_.get(), -1);

    name_ = addColumnLabel(columns, RoomColumn::Name, kRoomNameFont);
    if (name_) {
        // `addColumnLabel` centred the name in the whole column; here it moves to the middle of
        // what the indent leaves. In a row 480 wide the name column runs from 0 to 101, so the
        // text gets 24 to 98: 74 wide, centred at 61.
        const double left = columns.left(RoomColumn::Name) + kRoomNameIndent;
        const double width = std::max(0.0, columns.right(RoomColumn::Name) - kRoomLabelMargin - left);
        name_->setPosition(engine::Point{left + width / 2, kRoomLabelY});
    }
    betMin_ = addColumnLabel(columns, RoomColumn::BetMin, kRoomRowFont);
    betMax_ = addColumnLabel(columns, RoomColumn::BetMax, kRoomRowFont);
    entry_ = addColumnLabel(columns, RoomColumn::Entry, kRoomRowFont);
    value_ = addColumnLabel(columns, RoomColumn::Value, kRoomRowFont);

    // The lock and the VIP word share one spot, which works because `showRegion` never shows both.
    const engine::Point iconSpot{columns.left(RoomColumn::Name) + kRoomIconX, kRoomIconY};
    lock_ = engine::Sprite::createWithSpriteFrameName(kLockFrame);
    if (lock_) {
        lock_->setPosition(iconSpot);
        addChild(lock_.get());
    }
    vipWord_ = engine::Sprite::createWithSpriteFrameName(kVipWordFrame);
    if (vipWord_) {
        vipWord_->setPosition(iconSpot);
        addChild(vipWord_.get());
    }

    // The full length comes from the entry column, yet the bar is centred under the value column.
    // At a row width of 480 the entry is 116 wide, giving a bar of 92 around x = 432, from 386 to
    // 478, inside the value column's 384 to 480.
    const double fullBar = std::max(0.0, entryWidth_ - kBarInset);
    const engine::Point barCentre{columns.centre(RoomColumn::Value), kRoomBarY};
    barBackground_ = engine::Scale9Sprite::createWithSpriteFrameName(kBarBackgroundFrame);
    if (barBackground_) {
        barBackground_->setPreferredSize(engine::Size{fullBar, kBarHeight});
        barBackground_->setPosition(barCentre);
        addChild(barBackground_.get());
    }
    bar_ = engine::Scale9Sprite::createWithSpriteFrameName(kBarFrame);
    if (bar_) {
        // Anchored at its left end, the bar grows to the right from the background's left edge
        // when `showRegion` changes its width.
        bar_->setAnchorPoint(engine::Point{0, 0.5});
        bar_->setPosition(engine::Point{barCentre.x - fullBar / 2, barCentre.y});
        addChild(bar_.get(), 1);
    }

    // A new cell starts without content or highlight. The stripe is not touched here; it waits for
    // the row number in `showRegion`.
    showBlank();
    return true;
}

AutoSizeLabel* RoomCell::addColumnLabel(const RoomColumns& columns, RoomColumn column, const char* font)
{
    double width = columns.width(column) - 2 * kRoomLabelMargin;
    // The name loses the indent on the left in place of one margin. For a column of 101 that is
    // 101 - 6 - 21 = 74, the same width `initWithLayout` uses to place the label, so the two sums
    // must change together.
    if (column == RoomColumn::Name) width -= kRoomNameIndent - kRoomLabelMargin;
    AutoSizeLabel* label = AutoSizeLabel::create(
        "", font, kRoomRowFontSize, engine::Size{std::max(0.0, width), 0}, engine::TextHAlignment::Center);
    if (!label) return nullptr;
    label->setColor(kRoomRowText);
    label->setPosition(engine::Point{columns.centre(column), kRoomLabelY});
    addChild(label);
    return label;
}

double RoomCell::barWidthFor(float hotRating, double entryWidth)
{
    // Written so that a rating that is not a number shows no bar either.
    if (!(hotRating >= kLeastShownHotRating)) return 0;
    // With an entry column of 116, a rating of 50 gives 92 x 0.5 = 46, a rating of 250 gives the
    // full 92, and 1.9 has already returned 0.
    const double fraction = std::min(hotRating, kRoomHotRatingFull) / kRoomHotRatingFull;
    return std::max(0.0, entryWidth - kBarInset) * fraction;
}

void RoomCell::showRegion(const RegionParam* region, unsigned rowIndex, bool quickCell)
{
    rowIndex_ = rowIndex;
    isQuickCell_ = quickCell;
    // Set before the null check, since blank rows are striped too. Rows count from 0, so the
    // second, fourth and so on are striped.
    showRoomNode(stripe_, rowIndex % 2 == 1);
    if (!region) {
        // A reused cell still holds the texts and pictures of its last region, so they have to be
        // cleared.
        showBlank();
        return;
    }

    using Money = MoneyUtility;
    setRoomText(name_, region->getName());
    setRoomText(betMin_, Money::getSimpleBlindString(region->getBetMin()));
    setRoomText(betMax_, Money::getSimpleBlindString(region->getBetMax()));
    const std::string entry = Money::getSimpleBlindString(region->getEnterMin());
    setRoomText(entry_, entry);
    setRoomText(value_,
                explainsRoomRefusal(region->getCantRes()) ? std::string(region->getCantMessage()) : entry);

    const bool vip = region->getIsVip();
    showRoomNode(vipBackground_, vip);
    showRoomNode(vipWord_, vip);
    // A VIP room that refuses the player shows its word instead of the lock.
    showRoomNode(lock_, !vip && region->getCantRes() != 0);

    const double barWidth = barWidthFor(region->getHotRating(), entryWidth_);
    const bool popular = barWidth > 0;
    showRoomNode(barBackground_, popular);
    showRoomNode(bar_, popular);
    // A hidden bar keeps its old width; it is sized again before it next shows.
    if (bar_ && popular) bar_->setPreferredSize(engine::Size{barWidth, kBarHeight});
}

void RoomCell::setHighlighted(bool highlighted)
{
    showRoomNode(highlight_, highlighted);
}

void RoomCell::showBlank()
{
    for (const auto* label : {&name_, &betMin_, &betMax_, &entry_, &value_})
        setRoomText(*label, "");
    showRoomNode(vipBackground_, false);
    showRoomNode(vipWord_, false);
    showRoomNode(lock_, false);
    showRoomNode(barBackground_, false);
    showRoomNode(bar_, false);
    showRoomNode(highlight_, false);
}
