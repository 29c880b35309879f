// The table fixture with the table's pictures loaded, for the tests of what the table layers show.
#pragma once

#include "support/CaseNames.h"
#include "support/TableFixture.h"

#include "engine/node/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/SoundEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace table_art_test {

using test_support::PrintTo;

/// Names each row of a table of cases by its `name`.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& row) const
    {
        return row.param.name;
    }
};

/// The table fixture (which loads the table's sheets) with readers of what the layers show.
class TableArtFixture : public testing_support::TableFixture {
protected:
    void SetUp() override { TableFixture::SetUp(); }

    /// The paths of the effects started so far, in order.
    static std::vector<std::string> effectPaths()
    {
        std::vector<std::string> paths;
        auto* sound = dynamic_cast<engine::RecordingSoundEngine*>(&engine::getSoundEngine());
        if (!sound) return paths;
        for (const engine::EffectPlay& effect : sound->effects())
            paths.push_back(effect.path);
        return paths;
    }

    /// The children of `parent` of one class, in order.
    template <class T> static std::vector<T*> childrenOf(const engine::Node& parent)
    {
        std::vector<T*> found;
        for (engine::Node* child : parent.getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        }
        return found;
    }
};

} // namespace table_art_test
