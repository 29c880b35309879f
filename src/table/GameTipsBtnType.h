// The kinds of coaching bubble: the advice for a hand and the tips on table events.
#pragma once

/// What a coaching bubble says. The values are the game's own numbering,
/// which the round and result commands name too.
enum class GameTipsBtnType {
    /// Advice on a hand (0 to 10).
    HitSmallTotal = 0,
    Double = 1,
    Hit = 2,
    HitOrStand = 3,
    Stand = 4,
    SoftHit = 5,
    SoftStand = 6,
    SplitOrHit = 7,
    Split = 8,
    SplitOrStand = 9,
    StandOnTwenty = 10,
    /// Tips on events (11 to 15).
    Insurance = 11,
    Bust = 12,
    Push = 13,
    IntroductionOver = 14,
    IntroductionGift = 15,
};

/// The advice for a hand no rule covers: an advice bubble of this kind is
/// empty (the bust tip's own words belong to the event bubble).
inline constexpr GameTipsBtnType kNoAdvice = GameTipsBtnType::Bust;
