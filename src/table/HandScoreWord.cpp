#include "table/HandScoreWord.h"

#include "table/CardPlaces.h"

std::optional<std::string> handScoreWord(int seat, int index, int largest, bool seatHasSplit)
{
    if (largest != 21 || index != 2) return std::nullopt;
    // A split hand's two-card 21 is not a blackjack: it pays as an ordinary 21.
    if (seat != card_places::kDealerSeat && seatHasSplit) return "21";
    return "BJ";
}
