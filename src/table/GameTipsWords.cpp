/*
 * Looks up the sentences and captions for a kind of bubble in a fixed table and writes the hand's
 * figures into them. The table is indexed by the kind's number, and tipWords copies the filled
 * places of one row, in order, into the result. The sentences go through filledIn, while the
 * captions are passed on untouched because they serve as keys for translation.
 */
#include "table/GameTipsWords.h"

#include "toolkit/MoneyUtility.h"
#include "toolkit/TextUtility.h"

#include <array>
#include <cstddef>

namespace tips_words {

namespace {

// The bubble layer compares captions with the hit and stand texts to choose a button face, so a
// change here must be made there too.
constexpr const char* kTipsHitCaption = "補牌";
constexpr const char* kTipsStandCaption = "不補牌";
constexpr const char* kTipsDoubleCaption = "加倍";
constexpr const char* kTipsSplitCaption = "分牌";

/// A kind's lines, with {T} for the bigger total, {L} the smaller one, {R} the
/// first card's rank and {A} the amount, and its captions; unused places are null.
struct TipTemplate {
    // Places a row doesn't list are set to null by aggregate initialization, and tipWords relies
    // on that to know which to skip.
    std::array<const char*, 3> lines;
    std::array<const char*, 2> captions;
};

// Indexed by the kind's value. Where two sentences run on without a space the
// game's own text does so.
constexpr std::array<TipTemplate, 16> kTipTemplates{{
    {{"Your hand is only {T} points.", "You can fairly safely get another card"}, {kTipsHitCaption}},
    {{"Your hand is {T} points.You could go for double", "winnings by doubling down your bet",
      "You receive exactly one more card after."},
     {kTipsDoubleCaption}},
    {{"Your hand is {T} points.", "You could get another card"}, {kTipsHitCaption}},
    {{"Your hand is {T} points.", "You could get another card", "or stop getting cards"},
     {kTipsHitCaption, kTipsStandCaption}},
    {{"Your hand is already {T} points.", "You may want to stop getting cards"}, {kTipsStandCaption}},
    {{"An Ace can count 1 or 11 points. If you count it", "as 1, your hand is {L} points which means you ",
      "could get another card"},
     {kTipsHitCaption}},
    {{"An Ace can count 1 or 11 points. If you count it", "as 11, your hand is {T} points which means you ",
      "may want to stop getting cards"},
     {kTipsStandCaption}},
    {{"You have two {R}s.", "You could split them {T}", "or get another card"},
     {kTipsSplitCaption, kTipsHitCaption}},
    {{"You have two {R}s.You could increase your", "winnings by splitting them"}, {kTipsSplitCaption}},
    {{"You have two 9s.", "You could split", "or stop getting cards"},
     {kTipsSplitCaption, kTipsStandCaption}},
    {{"J, Q, and K are all worth 10 which means you", "have 20 points.",
      "You may want to stop getting cards"},
     {kTipsStandCaption}},
    {{"The dealer has an Ace. Pay half of your bet", "to guess if the dealer has Blackjack and win",
      "with a 2:1 payout! This is called insurance."},
     {}},
    {{"You've busted your hand (i.e. exceeded 21).", "Sometimes trying to let the dealer's hand bust",
      "can be a winning strategy too!"},
     {}},
    {{"You and dealer have the same point.", "This is called a \"push\""}, {}},
    {{"Congratulations on finishing 15 hands.", "Looks like you've got the hang of it! Have fun!"}, {}},
    {{"Congratulations on finishing 15 hands.", "These first 15 hands are on the house!",
      "You receive {A} chips."},
     {}},
}};

std::string filledIn(const char* line, const TipFigures& figures)
{
    // A marker that a line doesn't contain changes nothing, so every line can go through all four
    // replacements. With totals 17 and 7, the soft hit line "your hand is {L} points" gets 7 and
    // the soft stand line "your hand is {T} points" gets 17. The rank goes in as it is, without
    // the currency form.
    std::string text(line);
    TextUtility::replaceString(text, "{T}", MoneyUtility::getCurrencyString(figures.bigger));
    TextUtility::replaceString(text, "{L}", MoneyUtility::getCurrencyString(figures.smaller));
    TextUtility::replaceString(text, "{R}", figures.firstRank);
    TextUtility::replaceString(text, "{A}", MoneyUtility::getCurrencyString(figures.amount));
    return text;
}

} // namespace

TipWords tipWords(GameTipsBtnType type, const TipFigures& figures)
{
    // A negative value turns into a very large index in this cast, so the one comparison below
    // rejects values on both sides of the table.
    const auto index = static_cast<std::size_t>(type);
    TipWords words;
    if (index >= kTipTemplates.size()) return words;
    // The row is found by position alone, so rows must keep the order of the enum. A row left out
    // would still compile: the later ones would move up by one and the last would be all null.
    const TipTemplate& tip = kTipTemplates[index];
    for (const char* line : tip.lines) {
        if (line) words.lines.push_back(filledIn(line, figures));
    }
    for (const char* caption : tip.captions) {
        if (caption) words.captions.emplace_back(caption);
    }
    return words;
}

} // namespace tips_words
