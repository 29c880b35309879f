// What the card tests share: a table whose resources include the card sheet,
// the sounds heard, and the plates and places the expectations are read from.
#pragma once

#include "support/TableFixture.h"

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/SoundEngine.h"
#include "table/GameLayer.h"
#include "table/PokerCard.h"
#include "table/PokersLayer.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"
#include "toolkit/LayoutUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace card_testing {

class CardTable : public testing_support::TableFixture {
protected:
    void SetUp() override { TableFixture::SetUp(); }

    static engine::RecordingSoundEngine& sound()
    {
        return dynamic_cast<engine::RecordingSoundEngine&>(engine::getSoundEngine());
    }
    /// How many times "Music/Effect/" + `name` was heard.
    static int timesHeard(const std::string& name)
    {
        const std::string path = "Music/Effect/" + name;
        const auto effects = sound().effects();
        return static_cast<int>(std::count_if(effects.begin(), effects.end(),
                                              [&](const auto& effect) { return effect.path == path; }));
    }

    /// How many times `line` went to the server.
    int timesSent(const std::string& line) const
    {
        const auto lines = sentLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    /// A layout point moved by half the screen bonus, as every table point is.
    static engine::Point onTable(double x, double y)
    {
        return {LayoutUtility::nScreen_Bonus_Width / 2.0 + x, LayoutUtility::nScreen_Bonus_Height / 2.0 + y};
    }

    /// The card at that place, or null; never creates one.
    PokerCard* cardAt(int seat, int hand, int index)
    {
        for (PokerCard* card : pokers().cards()) {
            if (card->getPlayerPos() == seat && card->getCardSet() == hand && card->getCardIndex() == index)
                return card;
        }
        return nullptr;
    }

    /// A cards layer running in a scene with no table layer.
    PokersLayer& pokersWithoutTable()
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        scene->addChild(PokersLayer::create());
        frame();
        EXPECT_EQ(GameLayer::gameLayer(), nullptr);
        return pokers();
    }

    /// The hand's plate as the score layer keeps it; null while the score
    /// layer has none to give.
    ScoreSet* plateOf(int seat, int hand) { return scores().readScoreSetByInfo(seat, hand, false); }
};

/// Names each row of a table of cases by its `name`.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& row) const
    {
        return row.param.name;
    }
};

inline bool near(engine::Point a, engine::Point b)
{
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}

} // namespace card_testing
