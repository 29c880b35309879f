// The felt under everything else on the table: its decorations, the table's bet range, the shoe counter and
// the connection indicator.
#pragma once

#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <cstdint>

class AntennaLayer;
namespace engine {
class Label;
class SpriteBatchNode;
} // namespace engine

/// The table layer's first sub-layer. It re-reads the table data's bet range
/// on "NotifyUpdateBackgroundMaxBet" and shows the cards left in the shoe on
/// "NotifyLeftCardString", from its creation on.
class BackgroundLayer : public engine::LayerColor {
public:
    /// A new autoreleased background, or null when initialisation fails.
    static BackgroundLayer* create();
    bool init() override;

    /// Shows `text` (the cards left, as formatted for display) over the shoe's size.
    void notifyLeftCardString(const char* text);
    /// Shows the highest bet the user may place: the table's maximum, lowered to a personal limit when one is
    /// set.
    void notifyUpdateMaxBet();

    /// The maximum shown for a personal `limit` (0: none) at a table whose maximum is `tableMaximum`.
    static std::int64_t shownMaximum(std::int64_t limit, std::int64_t tableMaximum);

    engine::Label* getMaxBetLabel() const { return maxBetLabel_; }
    engine::Label* getMinBetLabel() const { return minBetLabel_; }
    engine::Label* getLeftCardLabel() const { return leftCardLabel_; }
    AntennaLayer* getAntennaLayer() const { return antenna_; }

private:
    void addDecorations();
    void addBetRange();
    void addShoeCounter();

    float bonusWidth_ = 0;
    float bonusHeight_ = 0;
    engine::SpriteBatchNode* batch_ = nullptr;
    engine::Label* maxBetLabel_ = nullptr;
    engine::Label* minBetLabel_ = nullptr;
    engine::Label* leftCardLabel_ = nullptr;
    AntennaLayer* antenna_ = nullptr;
    engine::ObserverRegistration leftCards_;
    engine::ObserverRegistration maxBet_;
};
