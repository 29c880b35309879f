// Buying from the dialog, as one table of cases: the open type, the item, the button, the money, the price
// and the seats taken decide the one line sent, the shortage shown, or that nothing can be bought.
#include "ShopDialogTestSupport.h"

#include "support/CaseNames.h"

#include "data/LobbyDialogParam.h"
#include "data/ShopMessageParam.h"
#include "toolkit/LocalizedString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;
using namespace shop_dialog_test;

/// Which button is tapped: the only one or "立刻買", "送全桌", or the first twice in one frame.
enum class Tap { Buy, WholeTable, BuyTwice };
/// Where the dialog is open: the lobby (no seats) or the table with that many seats taken.
constexpr int kInLobby = -1;
// Three seats at this price cost 3 * 2^62, above the int64 limit of 2^63 - 1. A wrapped product
// would be -2^62 and look payable, so the overflow row expects a shortage although the user holds
// this much money.
constexpr std::int64_t k2To62 = std::int64_t{1} << 62;

// Rows fill these fields by position, so a new or moved field means changing every row. The first
// group sets up the scene, the profile and the item; enabled, sent and posted are the expected
// outcome.
struct BuyingCase {
    const char* name;
    // Decides the receiver and the command, while seats decides the scene; the two are set
    // independently.
    ShopOpenType openType;
    /// The mall id, or the backpack id of an extendable item.
    const char* id;
    // Selects extendableItem instead of mallItem, so that id is taken as a backpack id and the
    // line becomes buy_extend_livetime.
    bool extendable;
    Tap tap;
    // Having exactly the price is enough: 1000 buys at 1000, 999 does not. For the whole table of
    // three, 3000 is enough and 2999 is short. The extension row sends with 0 against a price of
    // 500, so this amount does not hold it back.
    std::int64_t money;
    // The price of one item; the whole-table button multiplies it by the seats taken. A negative
    // price leaves the button disabled.
    std::int64_t price;
    // kInLobby is distinct from 0, which is a table with nobody seated and disables the
    // whole-table button.
    int seats;
    // Matters in the lobby's shortage rows: with 40 points the dialog of type 10 is shown without
    // text, with 0 points type 9 showing the price as "1,000".
    int points;
    /// Whether the tapped button reacts at all.
    bool enabled;
    // Only lines sent after the dialog has opened; earlier ones are cut off by the test.
    std::vector<std::string> sent;
    /// The dialogs, shop reports and closes posted, in order ("金額不足" stands for its localised text).
    std::vector<std::string> posted;
};

// Ends the posts of each row whose button reacts, whether the attempt sent a line or met a
// shortage. Rows with a disabled button expect no post.
const char* const kClose = "NotifyShopBuyClose";

// Flattens the recorded posts to strings, so that a row can state names, contents and order in one
// list.
class ShopDialogBuying : public ShopDialogFixture, public testing::WithParamInterface<BuyingCase> {
protected:
    /// The posts this table reads, each with what its object says.
    std::vector<std::string> shownPosts() const
    {
        std::vector<std::string> shown;
        // The const_cast only lets this const method reach posts(); the list is read, not changed.
        for (const auto& post : const_cast<ShopDialogBuying*>(this)->posts().posts()) {
            if (post.name == "NotifyShowLobbyDialog") {
                // A missing object or one of another type gives null and is written as "?", so the
                // row fails with a readable difference instead of crashing. An empty dialog string
                // leaves a trailing blank, as in "NotifyShowLobbyDialog 10 ".
                auto* dialog = dynamic_cast<const LobbyDialogParam*>(post.object.get());
                shown.push_back(
                    post.name + " " +
                    (dialog ? std::to_string(dialog->getDialogType()) + " " + dialog->getDialogString()
                            : "?"));
            } else if (post.name == "NotifyBuyShopDone") {
                // Code and message are joined as in "NotifyBuyShopDone 0 " followed by the
                // shortage text.
                auto* done = dynamic_cast<const ShopMessageParam*>(post.object.get());
                shown.push_back(post.name + " " +
                                (done ? std::to_string(done->getCode()) + " " + done->getMessage() : "?"));
            } else if (post.name == kClose) {
                // Only the name matters here. Posts with other names are left out, so rows need
                // not list them.
                shown.push_back(post.name);
            }
        }
        return shown;
    }
};

TEST_P(ShopDialogBuying, SendsOneLineOrShowsWhyNot)
{
    const BuyingCase& c = GetParam();
    if (c.seats == kInLobby)
        enterLobby();
    else
        enterTable(c.seats);
    // Money and points are set before the dialog opens, because it fills its money line at opening
    // and redraws it only on a notification.
    profile().setCMoney(c.money);
    profile().setMvPoint(c.points);
    ShopItemParam* item = c.extendable ? extendableItem(c.id, c.price) : mallItem(c.id, c.price);
    // A gift goes to Bob, whose account then leads the send_gift line; the other open types name
    // Alice, and their lines carry no account.
    const std::string sendID = c.openType == shop_open_type::kGift ? kBob : kAlice;
    ShopDialogLayer* dialog = openDialog(item, sendID, c.openType);
    ASSERT_NE(dialog, nullptr);
    // The dialog removes itself after its attempt; the test reads it afterwards.
    engine::RefPtr<ShopDialogLayer> keep(dialog);
    // Entering the scene and opening the dialog may send lines of their own, so only those past
    // this count belong to the tap. The posts are cleared for the same reason.
    const std::size_t sentBefore = sentLines().size();
    posts().clear();

    // BuyTwice uses the ordinary buy button; it differs only in the second tap.
    engine::MenuItemSprite* button =
        c.tap == Tap::WholeTable ? dialog->getWholeTableButton() : dialog->getBuyButton();
    // The whole-table button is null for the lobby and extension types, so a WholeTable row must
    // use another open type.
    ASSERT_NE(button, nullptr);
    // Checked before the tap, so this is the state the dialog opened with. A disabled button is
    // tapped all the same, to show that nothing follows.
    EXPECT_EQ(button->isEnabled(), c.enabled);
    tapOn(button);
    // No time is advanced between the taps. The row has 2000 for a price of 1000, enough for two,
    // yet expects a single line: the first attempt must block the second, not the money.
    if (c.tap == Tap::BuyTwice) tapOn(button);
    // Runs past the closing animation, so that the dialog has left its parent by the last check.
    advance(ShopDialogLayer::kCloseSeconds + 0.05);

    const std::vector<std::string> lines = sentLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(sentBefore), lines.end()), c.sent);
    std::vector<std::string> expected = c.posted;
    // Looked up here and not in the rows, which are built before the fixture is set up.
    const std::string shortage = LocalizedStringFromTable("金額不足", "gameString");
    // The placeholder is four characters of three UTF-8 bytes each, hence the 12. In
    // "NotifyBuyShopDone 0 金額不足" it is found at byte 20, and bytes 20 to 31 give way to the
    // localised text. Posts without it stay as they are.
    for (std::string& post : expected)
        if (const auto at = post.find("金額不足"); at != std::string::npos) post.replace(at, 12, shortage);
    // Order counts: a shortage must be posted before the close.
    EXPECT_EQ(shownPosts(), expected);
    // The dialog goes after its one attempt and stays when nothing could be tapped.
    EXPECT_EQ(dialog->getParent() != nullptr, !c.enabled);
}

// For rows in which no line may be sent.
const std::vector<std::string> kNothing;

// A shortage is reported by NotifyShowLobbyDialog in the lobby but by NotifyBuyShopDone at the
// table. The rows with a malformed id have ample money, so the disabled button can only come from
// the id.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShopDialogBuying,
    testing::Values(
        BuyingCase{"lobby_buy",
                   0,
                   "M20031",
                   false,
                   Tap::Buy,
                   1000,
                   1000,
                   kInLobby,
                   0,
                   true,
                   {"buy_mall_item M20031"},
                   {kClose}},
        BuyingCase{"lobby_short_with_points",
                   0,
                   "M20031",
                   false,
                   Tap::Buy,
                   999,
                   1000,
                   kInLobby,
                   40,
                   true,
                   kNothing,
                   {"NotifyShowLobbyDialog 10 ", kClose}},
        BuyingCase{"lobby_short_without_points",
                   0,
                   "M20031",
                   false,
                   Tap::Buy,
                   999,
                   1000,
                   kInLobby,
                   0,
                   true,
                   kNothing,
                   {"NotifyShowLobbyDialog 9 1,000", kClose}},
        BuyingCase{"gift_buy_now",
                   2,
                   "M20031",
                   false,
                   Tap::Buy,
                   1000,
                   1000,
                   3,
                   0,
                   true,
                   {R"(send_gift [["bob77@an"],M20031])"},
                   {kClose}},
        BuyingCase{"gift_whole_table",
                   2,
                   "M20031",
                   false,
                   Tap::WholeTable,
                   3000,
                   1000,
                   3,
                   0,
                   true,
                   {R"(send_gift [["bob77@an","alice01@an","carol5@an"],M20031])"},
                   {kClose}},
        BuyingCase{"gift_whole_table_short",
                   2,
                   "M20031",
                   false,
                   Tap::WholeTable,
                   2999,
                   1000,
                   3,
                   0,
                   true,
                   kNothing,
                   {"NotifyBuyShopDone 0 金額不足", kClose}},
        BuyingCase{"own_shop_at_table",
                   1,
                   "M20031",
                   false,
                   Tap::Buy,
                   1000,
                   1000,
                   1,
                   0,
                   true,
                   {"buy_mall_item M20031"},
                   {kClose}},
        BuyingCase{"extension",
                   3,
                   "88123",
                   true,
                   Tap::Buy,
                   0,
                   500,
                   kInLobby,
                   0,
                   true,
                   {"buy_extend_livetime 88123"},
                   {kClose}},
        BuyingCase{"id_with_blank", 2, "M1 2", false, Tap::Buy, 5000, 1000, 3, 0, false, kNothing, {}},
        BuyingCase{
            "id_with_bracket", 2, "M1]", false, Tap::WholeTable, 5000, 1000, 3, 0, false, kNothing, {}},
        BuyingCase{"id_with_quote", 0, "M1\"", false, Tap::Buy, 5000, 1000, kInLobby, 0, false, kNothing, {}},
        BuyingCase{"id_with_second_command",
                   2,
                   "M1\nbuy_mall_item M2",
                   false,
                   Tap::Buy,
                   5000,
                   1000,
                   3,
                   0,
                   false,
                   kNothing,
                   {}},
        BuyingCase{"extension_id_with_blank",
                   3,
                   "88 123",
                   true,
                   Tap::Buy,
                   5000,
                   500,
                   kInLobby,
                   0,
                   false,
                   kNothing,
                   {}},
        BuyingCase{"whole_table_overflow",
                   2,
                   "M20031",
                   false,
                   Tap::WholeTable,
                   k2To62,
                   k2To62,
                   3,
                   0,
                   true,
                   kNothing,
                   {"NotifyBuyShopDone 0 金額不足", kClose}},
        BuyingCase{"whole_table_without_seats",
                   2,
                   "M20031",
                   false,
                   Tap::WholeTable,
                   5000,
                   100,
                   0,
                   0,
                   false,
                   kNothing,
                   {}},
        BuyingCase{
            "price_below_zero", 0, "M20031", false, Tap::Buy, 5000, -1, kInLobby, 0, false, kNothing, {}},
        BuyingCase{"buy_twice_in_one_frame",
                   0,
                   "M20031",
                   false,
                   Tap::BuyTwice,
                   2000,
                   1000,
                   kInLobby,
                   0,
                   true,
                   {"buy_mall_item M20031"},
                   {kClose}}),
    [](const testing::TestParamInfo<BuyingCase>& test) { return std::string(test.param.name); });

} // namespace
