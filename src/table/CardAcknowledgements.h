// The replies the card layers send when their round animations have ended.
#pragma once

namespace card_acknowledgements {

/// The shuffle has been shown: "ST_HD deal_ok", so the server deals.
void sendShuffleShown();
/// The cards have been collected at the round end: "ST_HD end_ok".
void sendCardsCollected();

} // namespace card_acknowledgements
