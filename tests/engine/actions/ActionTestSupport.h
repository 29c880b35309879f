// Shared by the action tests: a running scene with numbered frames, and calls that note when they fire.
#pragma once

#include "support/EngineFixture.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace actions_test {

/// A running scene (the switch needs one frame) and a frame counter, so a
/// call can note the frame it fired in.
class ActionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene_);
    }

    engine::Scene* scene() const { return scene_; }

    /// A new node in the running scene, at `position`; the scene holds the
    /// only reference once the frame's pool drains.
    engine::Node* addNode(engine::Point position = {})
    {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        scene_->addChild(node);
        return node;
    }

    /// Runs `count` frames of 1/60 s, numbering them from 1 since the test began.
    void run(int count)
    {
        for (int i = 0; i < count; ++i) {
            ++frameNumber_;
            frame();
        }
    }
    /// One hand advance of the scheduler: unlike a frame, it is not clamped
    /// to the longest frame delta (the replay after the background advances
    /// by real gaps).
    static void handAdvance(double seconds)
    {
        engine::Director::getInstance()->getScheduler()->update(seconds);
    }

    /// The frame being run (or the last one run, between frames).
    int frameNumber() const { return frameNumber_; }

    /// A call that appends the running frame's number to `into`.
    engine::CallFunc* noteFrame(std::vector<int>& into)
    {
        return engine::CallFunc::create([this, &into] { into.push_back(frameNumber_); });
    }

private:
    engine::Scene* scene_ = nullptr;
    int frameNumber_ = 0;
};

} // namespace actions_test
