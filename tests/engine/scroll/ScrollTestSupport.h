// Shared by the scroll, table and paged view tests: a running scene, a finger that drives a view's
// touch methods, and a delegate that logs what it hears.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/scroll/ScrollView.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace scroll_test {

/// A running scene (the switch takes one frame).
class SceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene_);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        engine::TouchDispatcher::destroyInstance();
    }
    engine::Scene* scene() const { return scene_; }

private:
    engine::Scene* scene_ = nullptr;
};

/// One finger, in world (design) points, forwarded by hand to a delegate's
/// touch methods, as a panel does.
class Finger {
public:
    explicit Finger(engine::TouchDelegate& target, int id = 1) : target_(target), id_(id) {}

    /// True when the target claimed the touch.
    bool down(engine::Point at)
    {
        touch_ = engine::RefPtr<engine::Touch>::adopt(new engine::Touch(id_, at));
        return target_.ccTouchBegan(touch_.get());
    }
    void move(engine::Point to)
    {
        touch_->moveTo(to);
        target_.ccTouchMoved(touch_.get());
    }
    void up() { target_.ccTouchEnded(touch_.get()); }
    void upAt(engine::Point at)
    {
        touch_->moveTo(at);
        target_.ccTouchEnded(touch_.get());
    }
    void cancel() { target_.ccTouchCancelled(touch_.get()); }
    /// Down, then moves in `steps` equal steps by `delta`, then up.
    bool drag(engine::Point from, engine::Point delta, int steps = 4)
    {
        const bool claimed = down(from);
        for (int i = 1; i <= steps; ++i)
            move(from + delta * (static_cast<double>(i) / steps));
        up();
        return claimed;
    }

private:
    engine::TouchDelegate& target_;
    int id_;
    engine::RefPtr<engine::Touch> touch_;
};

/// Logs "scroll (x,y)" for each did-scroll (with the offset) and "end (x,y)" for each did-end.
class ScrollLog : public engine::ScrollViewDelegate {
public:
    void scrollViewDidScroll(engine::ScrollView* view) override { lines.push_back("scroll " + text(view)); }
    void scrollViewDidEndScroll(engine::ScrollView* view) override { lines.push_back("end " + text(view)); }

    static std::string text(engine::ScrollView* view)
    {
        const engine::Point offset = view->getContentOffset();
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "(%g,%g)", offset.x, offset.y);
        return buffer;
    }
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& line : lines)
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;
};

} // namespace scroll_test
