// The coaching bubble of a beginner's first hands: the advice for the hand in play, or a tip on an event.
#pragma once

#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"
#include "table/GameTipsBtnType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
} // namespace engine
namespace tips_words {
struct TipFigures;
} // namespace tips_words

/// A speech bubble near the top of the table, from a coach picture: a few
/// lines of English and, for an advice, the captions of the decisions it
/// recommends (pictures only: they react to nothing). It closes itself 7 s
/// after it enters, or as soon as the user takes a decision, and fades away.
class GameTipsLayer : public engine::LayerColor {
public:
    /// The table layer's tag for the one bubble shown at a time.
    static constexpr int kTipTag = 100;
    /// A bubble stays this long unless the user acts first...
    static constexpr double kShowSeconds = 7.0;
    /// ...and then fades out in this time.
    static constexpr double kCloseFadeSeconds = 0.5;

    /// The advice for the hand (seat, hand) with these totals, against the
    /// dealer's up card on the table.
    static GameTipsLayer* create(int bigger, int smaller, int seat, int hand);
    /// The tip on an event; `amount` counts for the introduction's gift only.
    /// Null for a kind that is not an event's.
    static GameTipsLayer* createWithType(GameTipsBtnType type, std::int64_t amount);

    GameTipsLayer() = default;
    GameTipsLayer(const GameTipsLayer&) = delete;
    GameTipsLayer& operator=(const GameTipsLayer&) = delete;

    /// Computes the advice (`getTipsBtnType`) and builds its bubble.
    bool initWithHand(int bigger, int smaller, int seat, int hand);
    bool initWithType(GameTipsBtnType type, std::int64_t amount);

    /// The advice for a hand of the table with these totals: the cards are
    /// read where they lie, none is put on the table. Records the specify
    /// type on the way.
    GameTipsBtnType getTipsBtnType(int bigger, int smaller, int seat, int hand);

    /// Fades the bubble out and removes it; a bubble already closing goes on as it was.
    void close();
    bool isClosing() const { return closing_; }

    /// 1, 2 or 3 when the advice was decided on a hard 9, 10 or 11, else 0. Nothing reads it.
    int getSpecifyType() const { return specifyType_; }
    void setSpecifyType(int type) { specifyType_ = type; }

    /// What the bubble shows: its kind, its frame, the coach, the lines (top
    /// first) and the captions (in the order of the words).
    GameTipsBtnType getType() const { return type_; }
    engine::Scale9Sprite* getFrame() const { return frame_; }
    engine::Sprite* getCoach() const { return coach_; }
    const std::vector<engine::Label*>& getLines() const { return lines_; }
    const std::vector<engine::Scale9Sprite*>& getCaptions() const { return captions_; }

private:
    enum class Form { Advice, Event };

    bool build(Form form, GameTipsBtnType type, const tips_words::TipFigures& figures);
    static engine::Point coachPoint(Form form);
    void addFrameAndCoach(Form form);
    void addLines(Form form, const std::vector<std::string>& lines);
    void addCaptions(const std::vector<std::string>& captions);

    GameTipsBtnType type_ = kNoAdvice;
    int specifyType_ = 0;
    bool closing_ = false;
    engine::Scale9Sprite* frame_ = nullptr;
    engine::Sprite* coach_ = nullptr;
    std::vector<engine::Label*> lines_;
    std::vector<engine::Scale9Sprite*> captions_;
    engine::ObserverRegistration closeOnDecision_;
};
