// The texts a shop item shows: its price, its time left and its promote sticker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ShopItemParam;

namespace shop_item_texts {

/// The expire value of an item that never runs out.
inline constexpr int kForever = -1;

/// The price a cell shows: the money price, or for an extendable item (type 1),
/// which carries no money price, the cost of its extension.
std::int64_t shownPrice(const ShopItemParam& item);

/// "$" and the money in grouped digits: 1000 gives "$1,000".
std::string priceText(std::int64_t money);

/// Days, hours and minutes left of `seconds`, each whole. A value below
/// kForever would come out negative, so it counts as nothing left.
struct TimeLeft {
    int days = 0;
    int hours = 0;
    int minutes = 0;
};
TimeLeft timeLeftOf(int seconds);

/// "永久" for kForever, else days "天", hours "時", minutes "分" in the
/// localised words: 90061 gives "1天1時1分".
std::string timeLeftText(int seconds);

/// The big node's line: "保存期限：" and "永久" for kForever, else the days and
/// "天" (a negative number of days counts as 0).
std::string keepLineText(int days);

/// The sticker picture and text of a promote tag; both empty for a tag
/// without a sticker.
struct Sticker {
    const char* frame = "";
    const char* text = "";
    bool isEmpty() const { return *frame == '\0'; }
};
Sticker stickerFor(std::string_view promoteTag);

} // namespace shop_item_texts
