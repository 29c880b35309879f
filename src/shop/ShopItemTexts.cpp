// The shop item texts: the time left in whole units, the sticker table.
#include "shop/ShopItemTexts.h"

#include "data/ShopItemParam.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"

#include <array>
#include <cstdio>

namespace shop_item_texts {

namespace {

constexpr char kItemTextTable[] = "commonString";
constexpr char kKeepLineTable[] = "lobbyString";
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

constexpr char kPlainSticker[] = "sticker_0.png";
constexpr char kTimedSticker[] = "sticker_T.png";

// In a row, sticker.text is the key to look up in the item text table; stickerFor swaps in the
// localised word.
struct StickerRow {
    std::string_view tag;
    Sticker sticker;
};

// The two time-limited offers wear the timed sticker.
constexpr std::array<StickerRow, 12> kStickers{{
    {"N1", {kPlainSticker, "新品到"}},
    {"N2", {kPlainSticker, "新話題"}},
    {"N3", {kPlainSticker, "新上架"}},
    {"D1", {kPlainSticker, "優惠中"}},
    {"D2", {kPlainSticker, "特價中"}},
    {"D3", {kPlainSticker, "破盤價"}},
    {"Q1", {kPlainSticker, "限量版"}},
    {"T1", {kTimedSticker, "限時優惠"}},
    {"T2", {kPlainSticker, "期間限定"}},
    {"T3", {kTimedSticker, "限時銷售"}},
    {"H1", {kPlainSticker, "熱賣中"}},
    {"H2", {kPlainSticker, "熱門商品"}},
}};

const char* word(const char* key)
{
    return LocalizedStringFromTable(key, kItemTextTable);
}

} // namespace

std::int64_t shownPrice(const ShopItemParam& item)
{
    // ShopLayer::onShopBuy tests the same type number to open the extension dialog, so the two
    // constants must change together.
    constexpr ShopType kExtendable = 1;
    return item.getType() == kExtendable ? item.getExtend_Livetime_Cost() : item.getCMoney();
}

std::string priceText(std::int64_t money)
{
    return "$" + MoneyUtility::getCurrencyString(money);
}

TimeLeft timeLeftOf(int seconds)
{
    if (seconds < 0) return {};
    // Each remainder is taken before the next division: 90061 leaves 3661 after one day, hence 1
    // hour, and 61 after the whole hours, hence 1 minute. The last second is dropped.
    return {seconds / kSecondsPerDay, seconds % kSecondsPerDay / kSecondsPerHour,
            seconds % kSecondsPerHour / kSecondsPerMinute};
}

std::string timeLeftText(int seconds)
{
    // Caught before timeLeftOf, which would turn -1 into zeros and show an item that never runs
    // out as finished.
    if (seconds == kForever) return word("永久");
    const TimeLeft left = timeLeftOf(seconds);
    char text[160];
    std::snprintf(text, sizeof text, "%d%s%d%s%d%s", left.days, word("天"), left.hours, word("時"),
                  left.minutes, word("分"));
    return text;
}

std::string keepLineText(int days)
{
    std::string line = LocalizedStringFromTable("保存期限：", kKeepLineTable);
    // Tested before the clamp below, which would otherwise print -1 as 0 days.
    if (days == kForever) return line + LocalizedStringFromTable("永久", kKeepLineTable);
    return line + std::to_string(days < 0 ? 0 : days) + LocalizedStringFromTable("天", kKeepLineTable);
}

Sticker stickerFor(std::string_view promoteTag)
{
    // The match is exact, so a tag in another case falls through to the empty sticker.
    for (const StickerRow& row : kStickers) {
        if (row.tag == promoteTag) return {row.sticker.frame, word(row.sticker.text)};
    }
    return {};
}

} // namespace shop_item_texts
