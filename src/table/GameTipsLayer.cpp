/*
 * Turns a hand or a table event into a bubble that removes itself. For a hand, the cards on the
 * table and the given totals go to adviseOn, which picks the kind; for an event the caller names
 * the kind. Both ways meet in build(), where order matters: the words are placed beside the coach
 * and the captions beside the words, so each step reads what the one before it left in the
 * members. The timer and the closing notification both end in close(), which takes effect once.
 */
#include "table/GameTipsLayer.h"

#include "core/NotificationNames.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "table/CardPlaces.h"
#include "table/GameTipsWords.h"
#include "table/HandDecisionRules.h"
#include "table/PlayAdvice.h"
#include "table/PokersLayer.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/LocalizedString.h"

#include <optional>
#include <string>

namespace {

constexpr const char* kTipsFrameName = "common_bg_gamealert.png";
constexpr const char* kTipsCoachPicture = "common/common_avatar_thick.png";
constexpr const char* kTipsFont = "Sans:Bold";
constexpr const char* kTipsCaptionTable = "blackJackString";
constexpr const char* kTipsCloseTimer = "GameTipsLayer.close";

/// The bubble's frame: as wide as the screen bonus plus these, centred across the screen.
constexpr double kTipsFrameHeight = 55;
// Added to the screen bonus width: with a bonus of 40 an advice frame is 400 wide and an event
// frame 350.
constexpr double kTipsAdviceFrameWidth = 360;
constexpr double kTipsEventFrameWidth = 310;
constexpr double kTipsAdviceFrameY = 220;
constexpr double kTipsEventFrameY = 217.5;
/// The coach, half size and facing the words, at the bubble's left end.
constexpr double kTipsCoachScale = 0.5;
constexpr double kTipsAdviceCoachX = 35;
constexpr double kTipsEventCoachX = 50;
constexpr double kTipsCoachY = 225;
/// The words begin this far right of the coach.
constexpr double kTipsWordsGap = 3;
/// Three lines, or two more widely spaced.
constexpr double kTipsThreeLineY[] = {235, 220, 205};
// Both sets of rows are centred on 220, the height of the advice frame, so moving that frame means
// moving these rows and the coach as well.
constexpr double kTipsTwoLineY[] = {230, 210};
constexpr double kTipsThreeLineSize = 14;
constexpr double kTipsAdviceTwoLineSize = 14;
constexpr double kTipsEventTwoLineSize = 15;
/// A caption follows its line after this gap, on a button face of this size.
constexpr double kTipsCaptionGap = 5;
constexpr double kTipsCaptionWidth = 55;
constexpr double kTipsCaptionThreeLineHeight = 14;
constexpr double kTipsCaptionTwoLineHeight = 17.5;
constexpr double kTipsOneCaptionSize = 15;
constexpr double kTipsTwoCaptionsSize = 13;

// Card indexes count from 1 here, as they do for the player's first, second and third card below.
constexpr int kTipsDealerUpCard = 1;

double tipsBonusWidth()
{
    return LayoutUtility::nScreen_Bonus_Width;
}

double tipsBonusHeight()
{
    return LayoutUtility::nScreen_Bonus_Height;
}

/// The face a caption is drawn on: the action bar's button for that decision.
const char* captionFace(const std::string& caption)
{
    // Compares the untranslated key, so this must run before the caption is localized. The double
    // and split captions both take the last face.
    if (caption == "補牌") return "btn_ui_submit.png";
    if (caption == "不補牌") return "btn_ui_clean.png";
    return "btn_ui_other.png";
}

bool isEventType(GameTipsBtnType type)
{
    // Relies on the event kinds being one unbroken run, 11 to 15. An event kind numbered outside
    // it would be refused by initWithType.
    return type >= GameTipsBtnType::Insurance && type <= GameTipsBtnType::IntroductionGift;
}

/// The hand as it lies on the table; the reads put no missing card there.
play_advice::AdviceHand adviceHandOnTable(int bigger, int smaller, int seat, int hand)
{
    // The layer may be null here: cardCodeAt then gives empty codes, so the hand simply reads as
    // having no cards.
    const PokersLayer* pokers = PokersLayer::pokersLayer();
    play_advice::AdviceHand cards;
    cards.bigger = bigger;
    cards.smaller = smaller;
    cards.firstCard = hand_rules::cardCodeAt(pokers, seat, hand, 1);
    cards.secondCard = hand_rules::cardCodeAt(pokers, seat, hand, 2);
    // Only the presence of a third card is passed on; its rank already counts in the totals the
    // caller gives.
    cards.hasThirdCard = !hand_rules::cardCodeAt(pokers, seat, hand, 3).empty();
    cards.seatHasSplit = card_places::seatHasSplit(seat);
    cards.dealerUpCard = hand_rules::cardCodeAt(pokers, card_places::kDealerSeat, 0, kTipsDealerUpCard);
    return cards;
}

} // namespace

GameTipsLayer* GameTipsLayer::create(int bigger, int smaller, int seat, int hand)
{
    auto* layer = engine::makeAutoreleased<GameTipsLayer>();
    // On failure the new layer is left to the autorelease pool, so nothing has to be deleted here.
    return layer->initWithHand(bigger, smaller, seat, hand) ? layer : nullptr;
}

GameTipsLayer* GameTipsLayer::createWithType(GameTipsBtnType type, std::int64_t amount)
{
    auto* layer = engine::makeAutoreleased<GameTipsLayer>();
    return layer->initWithType(type, amount) ? layer : nullptr;
}

bool GameTipsLayer::initWithHand(int bigger, int smaller, int seat, int hand)
{
    const GameTipsBtnType type = getTipsBtnType(bigger, smaller, seat, hand);
    // The advice carries no card, so the first card is read again for the words. If it is missing,
    // firstRank stays empty and the {R} places are filled with nothing.
    const std::optional<char> rank =
        hand_rules::rankOf(adviceHandOnTable(bigger, smaller, seat, hand).firstCard);
    tips_words::TipFigures figures;
    figures.bigger = bigger;
    figures.smaller = smaller;
    if (rank) figures.firstRank = std::string(1, *rank);
    return build(Form::Advice, type, figures);
}

bool GameTipsLayer::initWithType(GameTipsBtnType type, std::int64_t amount)
{
    // Refused before anything is built, which is how createWithType comes to return null for an
    // advice kind.
    if (!isEventType(type)) return false;
    tips_words::TipFigures figures;
    figures.amount = amount;
    return build(Form::Event, type, figures);
}

GameTipsBtnType GameTipsLayer::getTipsBtnType(int bigger, int smaller, int seat, int hand)
{
    const play_advice::Advice advice = play_advice::adviseOn(adviceHandOnTable(bigger, smaller, seat, hand));
    if (advice.specifyType != 0) specifyType_ = advice.specifyType;
    return advice.type;
}

bool GameTipsLayer::build(Form form, GameTipsBtnType type, const tips_words::TipFigures& figures)
{
    if (!engine::LayerColor::init()) return false;
    // Lets the fade in close() reach the frame, coach, words and captions; without it only the
    // layer's own opacity would change.
    setCascadeOpacityEnabled(true);
    type_ = type;
    addFrameAndCoach(form);
    // An advice no rule gave is an empty bubble; the bust tip's words are the event's.
    if (form == Form::Event || type != kNoAdvice) {
        const tips_words::TipWords words = tips_words::tipWords(type, figures);
        addLines(form, words.lines);
        if (form == Form::Advice) addCaptions(words.captions);
    }
    // Whichever comes first, this timer or the notification below, closes the bubble. A decision
    // after 3 s starts the fade then, and the bubble is gone at 3.5 s.
    scheduleOnce(
        kTipsCloseTimer, [this](double) { close(); }, kShowSeconds);
    closeOnDecision_ = engine::ObserverRegistration(this, notification_names::NotifyCloseTipsLayer,
                                                    [this](engine::RefCounted*) { close(); });
    return true;
}

engine::Point GameTipsLayer::coachPoint(Form form)
{
    const double x = form == Form::Advice ? kTipsAdviceCoachX : kTipsEventCoachX;
    return engine::Point{tipsBonusWidth() / 2 + x, tipsBonusHeight() / 2 + kTipsCoachY};
}

void GameTipsLayer::addFrameAndCoach(Form form)
{
    const bool advice = form == Form::Advice;
    const double bw = tipsBonusWidth();
    const double bh = tipsBonusHeight();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A picture that can't be made is left out and its member stays null, while the rest of the
    // bubble is still built. The members are plain pointers; it is addChild that keeps the nodes
    // alive.
    if ((frame_ = engine::Scale9Sprite::createWithSpriteFrameName(kTipsFrameName))) {
        const double width = bw + (advice ? kTipsAdviceFrameWidth : kTipsEventFrameWidth);
        frame_->setPreferredSize(engine::Size{width, kTipsFrameHeight});
        frame_->setPosition(
            engine::Point{visible.width / 2, bh / 2 + (advice ? kTipsAdviceFrameY : kTipsEventFrameY)});
        addChild(frame_);
    }
    if ((coach_ = engine::Sprite::create(kTipsCoachPicture))) {
        coach_->setScale(kTipsCoachScale);
        coach_->setFlipX(true);
        coach_->setPosition(coachPoint(form));
        addChild(coach_);
    }
}

void GameTipsLayer::addLines(Form form, const std::vector<std::string>& lines)
{
    if (lines.empty()) return;
    // One line alone uses the two-line layout and takes its upper row. Lines beyond the third are
    // not shown.
    const bool three = lines.size() >= 3;
    const double* heights = three ? kTipsThreeLineY : kTipsTwoLineY;
    const double size = three                  ? kTipsThreeLineSize
                        : form == Form::Advice ? kTipsAdviceTwoLineSize
                                               : kTipsEventTwoLineSize;
    // Without its picture the coach takes no room.
    const double coachWidth = coach_ ? coach_->getContentSize().width * kTipsCoachScale : 0;
    // The coach is placed by its centre, so half its drawn width leads to its right edge. A
    // picture 80 wide is drawn 40 wide, so in an advice the words begin 35 + 20 + 3 = 58 right of
    // half the bonus width.
    const double x = coachPoint(form).x + coachWidth / 2 + kTipsWordsGap;
    const std::size_t count = three ? 3 : 2;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        engine::Label* label = engine::Label::create(lines[i], kTipsFont, size);
        if (!label) continue;
        label->setColor(engine::colors::black);
        // Anchored at the left edge so that lines of different lengths begin at the same x.
        // addCaptions also counts on this when it adds a line's width to its x to find the end.
        label->setAnchorPoint(engine::Point{0, 0.5});
        label->setPosition(engine::Point{x, tipsBonusHeight() / 2 + heights[i]});
        addChild(label);
        lines_.push_back(label);
    }
}

void GameTipsLayer::addCaptions(const std::vector<std::string>& captions)
{
    // Captions hang on the labels that were really made, so without any there is no place for
    // them, and front() and back() below would be invalid.
    if (lines_.empty()) return;
    const engine::Size size{kTipsCaptionWidth,
                            lines_.size() >= 3 ? kTipsCaptionThreeLineHeight : kTipsCaptionTwoLineHeight};
    const double fontSize = captions.size() >= 2 ? kTipsTwoCaptionsSize : kTipsOneCaptionSize;
    // For "hit or stand", three lines and two captions, the hit face follows the first line and
    // the stand face the third, each 55 by 14 with text of size 13. A single caption follows the
    // first line, even when there are three.
    for (std::size_t i = 0; i < captions.size() && i < 2; ++i) {
        // The first caption ends the first line, the second the last one.
        const engine::Label* line = i == 0 ? lines_.front() : lines_.back();
        engine::Scale9Sprite* face =
            engine::Scale9Sprite::createWithSpriteFrameName(captionFace(captions[i]));
        if (!face) continue;
        face->setPreferredSize(size);
        face->setAnchorPoint(engine::Point{0, 0.5});
        face->setPosition(engine::Point{line->getPositionX() + line->getContentSize().width + kTipsCaptionGap,
                                        line->getPositionY()});
        engine::Label* label = engine::Label::create(
            LocalizedStringFromTable(captions[i], kTipsCaptionTable), kTipsFont, fontSize, size,
            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        if (label) {
            // The label is a child of the face, so this is the middle of the face in its own
            // coordinates, not a place on the screen.
            label->setPosition(engine::Point{size.width / 2, size.height / 2});
            face->addChild(label);
        }
        addChild(face);
        captions_.push_back(face);
    }
}

void GameTipsLayer::close()
{
    // A second call during the fade would start another sequence on the same layer, so it is
    // turned away here.
    if (closing_) return;
    closing_ = true;
    // Both triggers are dropped before the fade starts, since the layer stays in the scene for
    // another half second. RemoveSelf must come last in the sequence, or the fade would not be
    // seen.
    unschedule(kTipsCloseTimer);
    closeOnDecision_.reset();
    runAction(
        engine::Sequence::create(engine::FadeOut::create(kCloseFadeSeconds), engine::RemoveSelf::create()));
}
