// The table of the lobby dialog's 26 kinds, and their messages with the figures written in.
#include "lobby/LobbyDialogKinds.h"

#include "data/ProfileParam.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"

#include <array>
#include <cinttypes>
#include <cstdio>

namespace {

using Action = LobbyDialogAction;
using Piece = LobbyDialogPiece;

// Names of the string tables. A key is looked up only in the table it is paired with, so moving a
// text to another table means changing its helper here too.
constexpr const char* kGameWords = "gameString";
constexpr const char* kLobbyWords = "lobbyString";
constexpr const char* kCommonWords = "commonString";

// This helper and the two below only pair a key with its table; nothing is translated until
// localised() runs.
LobbyDialogWords game(const char* key)
{
    return {key, kGameWords};
}
LobbyDialogWords lobby(const char* key)
{
    return {key, kLobbyWords};
}
LobbyDialogWords common(const char* key)
{
    return {key, kCommonWords};
}

Piece words(LobbyDialogWords w)
{
    return {Piece::Kind::Words, w};
}
// Pieces without words of their own: composeLobbyDialogMessage() puts the caller's text, a line
// break or a figure from the profile in their place.
const Piece kText{Piece::Kind::Text, {}};
const Piece kNewLine{Piece::Kind::NewLine, {}};
const Piece kPoints{Piece::Kind::Points, {}};
const Piece kPointsInMoney{Piece::Kind::PointsInMoney, {}};
const Piece kCoupon{Piece::Kind::Coupon, {}};

LobbyDialogButton button(LobbyDialogWords caption, Action action)
{
    return {caption, action};
}
/// The left button of the kinds whose second choice is to leave the dialog.
LobbyDialogButton cancelButton()
{
    return {common("取消"), Action::Close};
}
// Fills the empty side of the kinds with fewer than two buttons: both sides of kind 12, and the
// left side of kinds 13 to 15 and 22 to 25.
const LobbyDialogButton kNoButton{};

// The caller's text is the number of missing levels: "3" gives 您的等級還差3級 before translation, then
// the advice on a new line.
std::vector<Piece> notEnoughLevel()
{
    return {words(lobby("您的等級還差")), kText, words(lobby("級")), kNewLine,
            words(lobby("先嘗試小局累積等級吧！"))};
}
std::vector<Piece> tableMinimum()
{
    return {words(game("於此桌遊戲至少需要")), kText, kNewLine, words(game("立刻儲值進行遊戲吧!"))};
}
// `rest` is a key of the lobby table. The line breaks inside it belong to the key, so they must
// stay exactly as the table has them.
std::vector<Piece> notEnoughChips(const char* rest)
{
    return {words(lobby("您的娛樂幣不足")), kNewLine, words(lobby(rest))};
}
// Uses both point figures and no kText, so a text passed for this kind does not appear.
std::vector<Piece> pointsOffer()
{
    return {words(lobby("您的娛樂幣不足，請兌換娛樂幣")),
            kNewLine,
            words(lobby("您目前有")),
            kPoints,
            words(lobby("Mv點")),
            words(lobby("可兌換成")),
            kPointsInMoney,
            words(common("娛樂幣"))};
}

// Takes the right button before the left one; both have the same type, so a swapped pair still
// compiles. `close` is given only by the kinds where closing must lead somewhere else.
LobbyDialogKind kind(LobbyDialogWords title, std::vector<Piece> message, LobbyDialogButton right,
                     LobbyDialogButton left, Action close = Action::Close)
{
    LobbyDialogKind k;
    k.title = title;
    k.message = std::move(message);
    k.right = right;
    k.left = left;
    k.close = close;
    return k;
}

// The position in the list is the kind's number, which callers pass as LobbyDialogType. A new
// entry in the middle would renumber all that follow and shift the indices set by hand at the end.
std::array<LobbyDialogKind, kLobbyDialogKindCount> makeKinds()
{
    // The caption does not settle the action: the same words stand for QuickPlay here, for three
    // other quick-play actions in kinds 1, 4 and 5, and for Close in kind 15.
    const LobbyDialogButton quickPlay = button(lobby("馬上配桌"), Action::QuickPlay);
    // Opens the purchase screen on the running scene's stack.
    const LobbyDialogButton topUp = button(lobby("立刻儲值"), Action::Purchase);
    // Same caption as topUp, but this one leaves for the lobby and asks it to open the purchase
    // page. Kinds 21 and 22 use it.
    const LobbyDialogButton topUpInLobby = button(lobby("立刻儲值"), Action::TopUpInLobby);
    const LobbyDialogButton confirm = button(common("確定"), Action::Close);
    // Kinds 14 and 25 pair this button with the same close action, so both ways out of them lead
    // to the login screen.
    const LobbyDialogButton confirmToLogin = button(common("確定"), Action::BackToLogin);
    const LobbyDialogButton backToLobby = button(game("返回大廳"), Action::BackToLobby);

    std::array<LobbyDialogKind, kLobbyDialogKindCount> kinds{
        // 0, 1: the level is too low for the room.
        kind(game("等級不足"), notEnoughLevel(), quickPlay, cancelButton()),
        kind(game("等級不足"), notEnoughLevel(), button(lobby("馬上配桌"), Action::QuickPlayQuick),
             cancelButton()),
        // 2: a VIP room.
        kind(game("成為VIP"), {kText}, topUp, cancelButton()),
        // 3: below the table's minimum.
        kind(game("金額不足"), tableMinimum(), topUp, cancelButton()),
        // 4, 5: a reminder with a suggestion to play at a matching table.
        kind(game("貼心提醒"), {kText}, button(lobby("馬上配桌"), Action::QuickPlayHalfBlind),
             cancelButton()),
        kind(game("貼心提醒"), {kText}, button(lobby("馬上配桌"), Action::QuickPlayQuickBlind),
             cancelButton()),
        // 6 to 9: not enough chips to join, to play on, to buy.
        kind(game("金額不足"), notEnoughChips("因此無法入桌\n \n立刻儲值進行遊戲吧！"), topUp,
             cancelButton()),
        kind(game("金額不足"), notEnoughChips("因此無法入桌\n \n立刻儲值進行遊戲吧！"), topUp,
             cancelButton()),
        kind(game("金額不足"), {words(lobby("您的娛樂幣不足")), words(lobby("\n立刻儲值進行遊戲吧！"))},
             topUp, cancelButton()),
        kind(game("金額不足"),
             {words(lobby("您的娛樂幣不足")), kText, kNewLine,
              words(lobby("因此無法購買\n \n立刻儲值購買吧！"))},
             topUp, cancelButton()),
        // 10: not enough chips, but points to convert.
        kind(game("金額不足"), pointsOffer(), button(lobby("全部兌換"), Action::ConvertAllPoints),
             button(lobby("回儲值兌換"), Action::Purchase)),
        // 11: the VIP trial ticket runs out.
        kind(game("貼心提醒"),
             {words(lobby("VIP桌體驗券時效只剩")), kText, words(lobby("天")), kNewLine,
              words(lobby("把握最後機會，豪賭贏翻倍吧"))},
             button(lobby("馬上玩"), Action::QuickPlay), button(lobby("延長期限"), Action::Purchase)),
        // 12: the text alone (its own look, below).
        kind({}, {kText}, kNoButton, kNoButton),
        // 13: a server notice.
        kind({}, {kText}, confirm, kNoButton),
        // 14: maintenance; back to the login screen.
        kind(common("系統維護"), {words(common("為了您的資料安全\n請稍後再進入遊戲"))}, confirmToLogin,
             kNoButton, Action::BackToLogin),
        // 15: the first login's reward.
        kind(lobby("歡迎"), {words(lobby("恭喜您獲得首次登入獎勵"))},
             button(lobby("馬上配桌"), Action::Close), kNoButton),
        // 16 to 19: leaving, standing up, changing tables while a hand runs.
        kind(game("離開牌局"), {words(game("需要結束本局後再離開嗎? \n \n 若於中途離開，籌碼將不會歸還"))},
             button(game("結束本局"), Action::BackToLobbyAfterHand), backToLobby),
        kind(game("離開比賽"), {words(game("比賽進行中，若中途離開\n視為退出比賽\n \n確定要離開嗎？"))},
             button(game("繼續比賽"), Action::Close), button(game("離開"), Action::BackToLobby)),
        kind(game("站起觀戰"), {words(game("需要結束本局後再站起嗎? \n \n 若於中途站起，籌碼將不會歸還"))},
             button(game("結束本局"), Action::StandUpAfterHand), button(game("站起觀戰"), Action::StandUp)),
        kind(game("更換牌局"), {words(game("需要結束本局後再換桌嗎? \n \n 若於中途換桌，籌碼將不會歸還"))},
             button(game("結束本局"), Action::ChangeRoomAfterHand),
             button(game("更換牌桌"), Action::ChangeRoom)),
        // 20: the user has been idle.
        kind(game("貼心提醒"), {words(game("您已一陣子沒有動作，想繼續遊戲嗎?"))},
             button(game("更換牌桌"), Action::ChangeRoom), backToLobby, Action::BackToLobby),
        // 21, 22: not enough chips for this table, for any table.
        kind(
            game("金額不足"),
            {words(game("於此桌遊戲至少需要")), kText, kNewLine, words(game("立刻儲值進行遊戲吧!")), kCoupon},
            topUpInLobby, cancelButton(), Action::BackToLobby),
        kind(game("金額不足"), {words(game("您已無法在任何一桌遊戲"))}, topUpInLobby, kNoButton,
             Action::BackToLobby),
        // 23: chips supplied.
        kind(game("金額不足"),
             {words(game("您已無法在任何一桌遊戲\n不過別擔心，我們將補給你")), kNewLine,
              words(game("請再接再厲!並請重新下注"))},
             confirm, kNoButton),
        // 24: the seat was refused.
        kind(game("入座失敗"), {words(game("入座失敗\n即將返回大廳"))}, backToLobby, kNoButton,
             Action::BackToLobby),
        // 25: the table closes for maintenance.
        kind(common("系統維護"), {words(common("請放心！\n您的紀錄不會因此遺失"))}, confirmToLogin, kNoButton,
             Action::BackToLogin),
    };
    kinds[12].look = LobbyDialogLook::TextOnly;
    // These three lead back to the lobby when closed, a step that has no use for a player already
    // there. Kind 20 closes the same way but is not marked.
    for (LobbyDialogType refusal : {21, 22, 24})
        kinds[refusal].onlyClosesInLobby = true;
    return kinds;
}

// Looks the key up at every composition, so the table, though built once, holds no translated
// text.
const char* localised(const LobbyDialogWords& w)
{
    return LocalizedStringFromTable(w.key, w.table);
}

/// "h:mm:ss" of a span of seconds (none below 0).
std::string couponTimeLeft(std::int64_t seconds)
{
    // A negative rest would otherwise put minus signs into the fields.
    if (seconds < 0) seconds = 0;
    char buffer[48];
    // Hours are not folded into days: 3725 s gives "1:02:05" and 90061 s gives "25:01:01". The
    // longest 64-bit value still fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%" PRId64 ":%02d:%02d", seconds / 3600,
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buffer;
}

} // namespace

// The table is built at the first call and kept to the end of the process, so the returned
// reference stays valid and callers may hold it.
const LobbyDialogKind& lobbyDialogKind(LobbyDialogType type)
{
    static const std::array<LobbyDialogKind, kLobbyDialogKindCount> kinds = makeKinds();
    constexpr LobbyDialogType kNoticeKind = 13;
    // A number outside the table, such as -1 or 26, is shown as a plain notice: the caller's text
    // and one confirm button.
    if (type < 0 || type >= kLobbyDialogKindCount) return kinds[kNoticeKind];
    return kinds[static_cast<std::size_t>(type)];
}

// Joins the pieces in order with nothing between them, so any space or line break must come from a
// piece. `text` goes in as it is, without a lookup, and is dropped by kinds that have no Text
// piece. A null profile gives 0 points and no coupon lines.
std::string composeLobbyDialogMessage(const LobbyDialogKind& kind, const std::string& text,
                                      const ProfileParam* profile)
{
    // Read once, so the points and their worth in money in one message come from the same figure.
    const std::int64_t points = profile ? profile->getMvPoint() : 0;
    std::string message;
    for (const LobbyDialogPiece& piece : kind.message) {
        switch (piece.kind) {
        case LobbyDialogPiece::Kind::Words:
            message += localised(piece.words);
            break;
        case LobbyDialogPiece::Kind::Text:
            message += text;
            break;
        case LobbyDialogPiece::Kind::NewLine:
            message += '\n';
            break;
        case LobbyDialogPiece::Kind::Points:
            message += MoneyUtility::getCurrencyString(points);
            break;
        case LobbyDialogPiece::Kind::PointsInMoney:
            message += MoneyUtility::getCurrencyString(points * kLobbyDialogMoneyPerPoint);
            break;
        case LobbyDialogPiece::Kind::Coupon:
            // A held coupon with time left: its offer and the time it still runs.
            if (profile && profile->getCoupon() >= 0 && profile->getCouponSurplus() > 0) {
                // The piece brings its own line break, so without a valid coupon kind 21 ends
                // cleanly after its last words.
                message += '\n';
                message += localised(game("您有優惠，享"));
                message += profile->getCustomCouponMSG();
                message += '\n';
                message += localised(game("期限倒數："));
                // The time is fixed when the message is composed; the text does not count down by
                // itself.
                message += couponTimeLeft(profile->getCouponSurplus());
            }
            break;
        }
    }
    return message;
}
