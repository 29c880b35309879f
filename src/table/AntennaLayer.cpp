/*
 * Tints three bars by connection quality and raises a timed bubble when it is bad. init() builds
 * the bars and then registers the layer with the ping data, whose reports come in through the
 * notify methods and end in updateStatus(). That picks the colours and, in the bad range, calls
 * showWarningInfo(), which warningShown_ holds back until the scheduled openInfoLock() clears it.
 * The layer gives up its registration both on exit and on destruction, so that the ping data is
 * not left with a pointer to it.
 */
#include "table/AntennaLayer.h"

#include "bridge/PingData.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/QnSpriteBatchNode.h"
#include "toolkit/TextUtility.h"

#include <climits>

namespace {

struct AntennaBar {
    const char* frame;
    double x;
    /// Above half the bonus height.
    double y;
};

// The order is that of bars_ and of the arguments of setBarColors(): the first bar is the one
// still lit in the bad range.
constexpr AntennaBar kAntennaBars[AntennaLayer::kBarCount] = {
    {"common_antenna_line_01.png", 5.5, 43},
    {"common_antenna_line_02.png", 9.25, 44},
    {"common_antenna_line_03.png", 13, 45},
};

constexpr std::size_t kAntennaBatchCapacity = 6;
constexpr int kAntennaWarningZ = 1;
/// The warning fades in, stays long enough to be read, and fades out.
constexpr double kAntennaWarningFadeSeconds = 0.5;
constexpr double kAntennaWarningStaySeconds = 5;
constexpr char kAntennaInfoLockKey[] = "AntennaLayer::openInfoLock";

} // namespace

AntennaLayer* AntennaLayer::create()
{
    auto* layer = engine::makeAutoreleased<AntennaLayer>();
    return layer->init() ? layer : nullptr;
}

AntennaLayer::~AntennaLayer()
{
    // An indicator that never entered a scene still became the target at creation.
    setAsPingTarget(nullptr);
}

bool AntennaLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    // Read once: the bars and the bubble are both placed from this copy.
    bonusHeight_ = LayoutUtility::nScreen_Bonus_Height;
    QnSpriteBatchNode* batch = QnSpriteBatchNode::create("common/common.png", kAntennaBatchCapacity);
    if (batch) {
        // The lowest possible z keeps the bars behind the warning bubble.
        addChild(batch, INT_MIN);
        for (int index = 0; index < kBarCount; ++index) {
            const AntennaBar& place = kAntennaBars[index];
            engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName(place.frame);
            // A missing frame leaves a null entry in bars_, which setBarColors() skips.
            if (!bar) continue;
            bar->setPosition({place.x, bonusHeight_ / 2.0 + place.y});
            bar->setColor(kGoodColor);
            batch->addChild(bar);
            bars_[static_cast<std::size_t>(index)] = bar;
        }
    }
    // Takes the place of any earlier target. Without a data modal no reports arrive and the bars
    // keep the good colour they start with.
    if (GameGlobal::dataModal) GameGlobal::dataModal->pingData()->setTarget(this);
    return true;
}

void AntennaLayer::onExit()
{
    // The layer can outlive its time in the scene, so waiting for the destructor could let reports
    // reach it after it left. Only init() registers, so entering a scene again does not resume
    // them.
    setAsPingTarget(nullptr);
    engine::LayerColor::onExit();
}

// Hands the target on only while it is still this layer. When a new indicator is created before
// the old one exits, the new one is already the target, and the old one's exit must not clear it.
void AntennaLayer::setAsPingTarget(TargetNotifier* target)
{
    if (!GameGlobal::dataModal) return;
    PingData* ping = GameGlobal::dataModal->pingData();
    if (ping->getTarget() == this) ping->setTarget(target);
}

void AntennaLayer::notifyUpdateNetwork(void*)
{
    updateStatus(PingData::getNetMS());
}

void AntennaLayer::notifyUpdateLag(void*)
{
    // The lag value of 1000 lies above the bad threshold of 600, so a lag report turns the bars
    // red and asks for a warning.
    updateStatus(kLagMilliseconds);
}

// The thresholds belong to the worse range: 299 gives three good bars, 300 to 599 two fair bars
// and a grey one, 600 one red bar and two grey ones.
void AntennaLayer::updateStatus(int milliseconds)
{
    if (milliseconds < kFairMilliseconds) {
        setBarColors(kGoodColor, kGoodColor, kGoodColor);
    } else if (milliseconds < kBadMilliseconds) {
        setBarColors(kFairColor, kFairColor, kOffColor);
    } else {
        setBarColors(kBadColor, kOffColor, kOffColor);
        showWarningInfo();
    }
}

engine::Sprite* AntennaLayer::getBar(int index) const
{
    if (index < 0 || index >= kBarCount) return nullptr;
    return bars_[static_cast<std::size_t>(index)];
}

void AntennaLayer::setBarColors(engine::Color3B first, engine::Color3B second, engine::Color3B third)
{
    const engine::Color3B colors[kBarCount] = {first, second, third};
    for (int index = 0; index < kBarCount; ++index) {
        if (engine::Sprite* bar = getBar(index)) bar->setColor(colors[index]);
    }
}

void AntennaLayer::showWarningInfo()
{
    // Reports in the bad range may come in quick succession; the ones during the lock only tint
    // the bars.
    if (warningShown_) return;
    warningShown_ = true;
    scheduleOnce(
        kAntennaInfoLockKey, [this](double) { openInfoLock(); }, kWarningLockSeconds);

    const double bh = bonusHeight_ / 2.0;
    auto* bubble = engine::makeAutoreleased<engine::LayerColor>();
    // The lock is already taken here, so a bubble that fails to build also waits out the 60
    // seconds before the next try.
    if (!bubble->init()) return;
    // Without the cascade the fades below would not reach the bubble's sprites and text.
    bubble->setCascadeOpacityEnabled(true);
    bubble->setTag(kWarningTag);
    if (engine::Sprite* tip = engine::Sprite::createWithSpriteFrameName("bg_information9.png")) {
        tip->setFlipX(true);
        tip->setPosition({20, bh + 48});
        bubble->addChild(tip);
    }
    if (engine::Scale9Sprite* box = engine::Scale9Sprite::createWithSpriteFrameName("bg_information8.png")) {
        box->setPreferredSize({60, 27});
        box->setAnchorPoint({0, 0});
        box->setPosition({20, bh + 51});
        bubble->addChild(box);
    }
    // The middle of the box: it starts at bh + 51 and is 27 high, so 51 + 13.5 = 64.5. The text
    // shares this row and starts 8 to the right of the icon's position.
    const engine::Point iconAt{27, bh + 64.5};
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("common_antenna_line_warning.png")) {
        icon->setPosition(iconAt);
        bubble->addChild(icon);
    }
    if (engine::Label* text =
            engine::Label::create(LocalizedStringFromTable("訊號不穩", "gameString", nullptr),
                                  TextUtility::getDefaultFontname(true), 8)) {
        text->setColor(kBadColor);
        text->setAnchorPoint({0, 0.5});
        text->setPosition({iconAt.x + 8, iconAt.y});
        bubble->addChild(text);
    }
    // Starts invisible, so that the bubble does not flash at full strength before the fade-in
    // begins.
    bubble->setOpacity(0);
    addChild(bubble, kAntennaWarningZ);
    // The bubble lives 0.5 + 5 + 0.5 = 6 seconds and then removes itself, well before the 60
    // second lock opens for another one.
    bubble->runAction(engine::Sequence::create(engine::FadeIn::create(kAntennaWarningFadeSeconds),
                                               engine::DelayTime::create(kAntennaWarningStaySeconds),
                                               engine::FadeOut::create(kAntennaWarningFadeSeconds),
                                               engine::RemoveSelf::create()));
}

void AntennaLayer::openInfoLock()
{
    warningShown_ = false;
}
