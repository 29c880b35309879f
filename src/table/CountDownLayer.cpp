// The turn timer: a bar emptied tick by tick, with the hurry warnings near the end.
#include "table/CountDownLayer.h"

#include "core/MusicUtility.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "toolkit/DeviceUtility.h"

#include <algorithm>

namespace {

constexpr engine::Point kCountDownBarPosition{23.5, 0};
constexpr engine::Size kCountDownBackgroundSize{45, 8};

bool isCountDownHurryTick(int tick)
{
    // Matches exact tick numbers, so a listed tick warns once in each countdown.
    return std::find(CountDownLayer::kHurryTicks.begin(), CountDownLayer::kHurryTicks.end(), tick) !=
           CountDownLayer::kHurryTicks.end();
}

} // namespace

CountDownLayer* CountDownLayer::create()
{
    auto* layer = engine::makeAutoreleased<CountDownLayer>();
    return layer->init() ? layer : nullptr;
}

bool CountDownLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    // The layer is a point inside its seat box: its children sit around it.
    setContentSize(engine::Size{});

    // A missing picture leaves its member null and init() still succeeds; the seat then just has
    // no working timer.
    if (engine::Scale9Sprite* background =
            engine::Scale9Sprite::createWithSpriteFrameName(kBackgroundFrame)) {
        background->setPreferredSize(kCountDownBackgroundSize);
        background->setPosition(kCountDownBarPosition);
        addChild(background);
        background_ = background;
    }
    if (engine::Sprite* barSprite = engine::Sprite::createWithSpriteFrameName(kBarFrame)) {
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(barSprite)) {
            bar->setType(engine::ProgressTimerType::Bar);
            // Empties towards its left end.
            bar->setMidpoint(engine::Point{0, 1});
            bar->setBarChangeRate(engine::Point{1, 0});
            bar->setPercentage(100);
            bar->setPosition(kCountDownBarPosition);
            addChild(bar);
            bar_ = bar;
        }
    }
    return true;
}

void CountDownLayer::start()
{
    // Without both pictures nothing is scheduled, so the hurry warnings stay silent too.
    if (!bar_ || !background_) return;
    setVisible(true);
    // Drops a countdown still running, so a restart begins again from tick 0 with a single
    // schedule.
    unschedule(kTickKey);
    ticks_ = 0;
    bar_->setPercentage(100);
    schedule(
        kTickKey, [this](double elapsed) { updateProgressTimer(static_cast<float>(elapsed)); }, kTickSeconds);
}

void CountDownLayer::stop()
{
    unschedule(kTickKey);
    setVisible(false);
    // The bar keeps its last percentage while hidden; start() fills it again.
    ticks_ = 0;
}

void CountDownLayer::updateProgressTimer(float /*elapsed*/)
{
    ++ticks_;
    if (bar_) bar_->setVisible(true);
    const double totalTicks = diouTime_ / kTickSeconds;
    // With 200 ticks in all, tick 50 leaves (200 - 50) / 200 = 75 percent. The count is at least 1
    // here, so the division is skipped when the total is zero or negative.
    if (bar_ && ticks_ < totalTicks) bar_->setPercentage((totalTicks - ticks_) / totalTicks * 100);
    // The flag governs the sound as well as the vibration.
    if (canVibration_ && isCountDownHurryTick(ticks_)) {
        DeviceUtility::vibration(kHurryVibrationMs);
        MusicUtility::playEffect(kHurrySound);
    }
    // Checked after the warning, so a hurry tick that is also the last one is still heard. A total
    // of zero stops at the first tick.
    if (ticks_ >= totalTicks) stop();
}
