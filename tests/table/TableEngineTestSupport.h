// The harness of the command engine's tests: the table fixture plus readable
// forms of what the engine did (posts, dialogs, stand-in calls, sounds).
#pragma once

#include "support/CaseNames.h"
#include "support/TableFixture.h"

#include "data/GameData.h"
#include "data/LobbyDialogParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/SoundEngine.h"
#include "table/GameLayer.h"
#include "table/ItemsLayer.h"
#include "table/UILayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace table_engine_test {

using test_support::PrintTo;

/// Whole frames of 1/60 s in `seconds`.
inline int framesOf(double seconds)
{
    return static_cast<int>(seconds * 60 + 0.5);
}

class EngineTable : public testing_support::TableFixture {
protected:
    /// Appends a message to the table data's queue without waking the engine,
    /// as messages stand queued behind a holding command.
    void queueOnly(SocketKey key, const char* text) { data().addNewQueueElement(key, text); }

    /// A command that continues and leaves a trace: experience over seat 0.
    static constexpr SocketKey kMarkerKey = 110;
    static constexpr const char* kMarkerText = "0 7";
    void queueMarker() { queueOnly(kMarkerKey, kMarkerText); }
    void sendMarker() { send(kMarkerKey, kMarkerText); }
    /// How many markers the engine has played.
    int markersPlayed() { return standIns().count(table().getItemsLayer(), "getExp"); }

    /// Puts the action bar above the table, as the table scene does.
    UILayer& addActionBar()
    {
        UILayer* bar = UILayer::create();
        table().getParent()->addChild(bar, 1);
        return *bar;
    }

    /// The texts of the posts of `name` that carry a text.
    std::vector<std::string> postedTexts(const char* name)
    {
        std::vector<std::string> texts;
        for (const auto& post : posts().posts())
            if (post.name == name)
                if (auto* text = dynamic_cast<engine::BoxedString*>(post.object.get()))
                    texts.push_back(text->getValue());
        return texts;
    }
    /// Each dialog asked for, as "type text".
    std::vector<std::string> dialogs()
    {
        std::vector<std::string> asked;
        for (const auto& post : posts().posts())
            if (post.name == "NotifyShowLobbyDialog")
                if (auto* dialog = dynamic_cast<LobbyDialogParam*>(post.object.get()))
                    asked.push_back(std::to_string(dialog->getDialogType()) + " " +
                                    dialog->getDialogString());
        return asked;
    }
    /// The values of the posts of `name` that carry a boxed bool.
    std::vector<bool> postedFlags(const char* name)
    {
        std::vector<bool> flags;
        for (const auto& post : posts().posts())
            if (post.name == name)
                if (auto* flag = dynamic_cast<engine::BoxedBool*>(post.object.get()))
                    flags.push_back(flag->getValue());
        return flags;
    }

    static engine::RecordingSoundEngine& sound()
    {
        return dynamic_cast<engine::RecordingSoundEngine&>(engine::getSoundEngine());
    }
    static std::vector<std::string> effectsPlayed()
    {
        std::vector<std::string> paths;
        for (const auto& effect : sound().effects())
            paths.push_back(effect.path);
        return paths;
    }

    /// Frames until the engine is released, at most `limit` seconds' worth.
    int framesUntilReleased(double limit = 10)
    {
        int count = 0;
        while (table().getIsBusy() && count < static_cast<int>(limit * 60) + 1) {
            frame();
            ++count;
        }
        return count;
    }
};

} // namespace table_engine_test
