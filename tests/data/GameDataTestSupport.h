// The harness of the table data's tests: a registry, the usual host, a
// recorder, an optional table layer, and readable forms of what came out.
#pragma once

#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"
#include "support/UsualHost.h"

#include "bridge/HostEntries.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/KeyValueParam.h"
#include "core/TargetNotifier.h"
#include "data/GameAchieveParam.h"
#include "data/GameData.h"
#include "data/GameItemParam.h"
#include "data/LobbyDialogParam.h"
#include "data/PlayerData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/RewardLayerParam.h"
#include "data/ShopItemParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/services/MessageBox.h"
#include "table/GameLayer.h"

#include <cstdint>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace game_data_test {

/// Stands for the table layer as the data's target: counts the wake-ups.
struct WakeCounter : TargetNotifier {
    int wakes = 0;
    void notifyNewMessage(void* /*unused*/) override { ++wakes; }
};

/// One post in a readable form: the name, and the object when there is one.
inline std::string describeObject(engine::RefCounted* object)
{
    if (!object) return "";
    std::ostringstream out;
    if (auto* text = dynamic_cast<engine::BoxedString*>(object)) {
        out << '"' << text->getValue() << '"';
    } else if (auto* flag = dynamic_cast<engine::BoxedBool*>(object)) {
        out << (flag->getValue() ? "true" : "false");
    } else if (auto* dialog = dynamic_cast<LobbyDialogParam*>(object)) {
        out << "dialog " << dialog->getDialogType() << " \"" << dialog->getDialogString() << '"';
    } else if (auto* item = dynamic_cast<GameItemParam*>(object)) {
        out << "item " << item->getIcon() << " num " << item->getNum() << " num2 " << item->getNum2()
            << (item->getNotWearOn() ? " not worn" : " worn");
    } else if (auto* reward = dynamic_cast<RewardLayerParam*>(object)) {
        out << "reward " << reward->type << " \"" << reward->name << "\" \"" << reward->value << "\" \""
            << reward->unit << "\" " << reward->delay;
    } else if (auto* array = dynamic_cast<engine::RefArray*>(object)) {
        out << '[';
        for (std::size_t i = 0; i < array->count(); ++i)
            out << (i ? " " : "") << describeObject(array->objectAtIndex(i));
        out << ']';
    } else {
        out << "<object>";
    }
    return out.str();
}

inline std::vector<std::string>
describe(const std::vector<testing_support::NotificationRecorder::Post>& posts)
{
    std::vector<std::string> lines;
    for (const auto& post : posts) {
        const std::string object = describeObject(post.object.get());
        lines.push_back(object.empty() ? post.name : post.name + " " + object);
    }
    return lines;
}

/// A queued message as "key text".
inline std::string describe(const KeyValueParam& message)
{
    return std::to_string(message.key) + " " + message.text;
}

class GameDataFixture : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        registerUsualHost();
        GameGlobal::initDataModal();
        recorder_.emplace();
    }
    void TearDown() override
    {
        finishPendingTransfers();
        recorder_.reset();
        table_.reset();
        GameFixture::TearDown();
    }

    GameData& data() { return *GameGlobal::dataModal->gameData(); }
    ProfileParam& profile() { return *GameGlobal::dataModal->profileData()->getProfileParam(); }
    PlayerData& seat(int number) { return *data().getPlayerDataByPos(number); }
    void send(SocketKey key, const char* text) { data().processKeyValue(key, text); }

    /// A table layer exists from now on, with the user in `seat`; 0 is the
    /// layer's own start, any other seat is announced after a -1.
    GameLayer& openTable(int mySeat = 0)
    {
        table_ = GameLayer::create();
        if (mySeat != 0) {
            table_->myPosProcess(-1);
            table_->myPosProcess(mySeat);
        }
        return *table_;
    }
    void closeTable() { table_.reset(); }
    /// A bare scene with `tag` runs from the next frame on, which this steps.
    void runScene(int tag)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->setTag(tag);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        frame();
    }

    testing_support::NotificationRecorder& recorder() { return *recorder_; }
    std::vector<std::string> posts() const { return describe(recorder_->posts()); }

    /// Every queued message, oldest first, taken out of the queue.
    std::vector<std::string> takeQueue()
    {
        std::vector<std::string> messages;
        KeyValueParam message;
        while (data().popQueuedMessage(&message) == 1)
            messages.push_back(describe(message));
        return messages;
    }

    /// The URLs the host was asked to download to files, in order.
    std::vector<std::string> downloads() { return textArguments("writeFileFromHttpURL_", 0); }
    /// The files the host was asked to download to, in order.
    std::vector<std::string> downloadPaths() { return textArguments("writeFileFromHttpURL_", 1); }
    /// The URLs the host was asked to read, in order.
    std::vector<std::string> reads() { return textArguments("readFileFromHttpURL_", 0); }

    /// Answers the `index`-th download to a file the way the host does.
    void completeDownload(std::size_t index, bool success)
    {
        const auto call = host().callsOf("writeFileFromHttpURL_").at(index);
        // A request the host did not take gave its reference back at once.
        if (!call.answered || !completedWrites_.insert(index).second) return;
        host_entry::notifyWriteFileFromHttpURL(success, std::get<std::int64_t>(call.args.at(4)),
                                               std::get<std::int64_t>(call.args.at(5)));
    }
    /// Answers the `index`-th read the way the host does (no bytes: a failure).
    void completeRead(std::size_t index, const std::vector<std::uint8_t>& bytes)
    {
        const auto call = host().callsOf("readFileFromHttpURL_").at(index);
        if (!call.answered || !completedReads_.insert(index).second) return;
        host_entry::notifyReadFileFromHttpURL(
            bytes.empty() ? nullptr : bytes.data(), static_cast<std::int64_t>(bytes.size()),
            std::get<std::int64_t>(call.args.at(3)), std::get<std::int64_t>(call.args.at(4)));
    }

    std::vector<engine::MessageBoxCall> messageBoxes() const
    {
        auto& backend = dynamic_cast<engine::RecordingMessageBox&>(engine::getMessageBoxBackend());
        return backend.calls();
    }

private:
    /// A pending transfer holds its record; a host always answers in the end.
    void finishPendingTransfers()
    {
        for (std::size_t i = 0; i < host().callsOf("writeFileFromHttpURL_").size(); ++i)
            completeDownload(i, false);
        for (std::size_t i = 0; i < host().callsOf("readFileFromHttpURL_").size(); ++i)
            completeRead(i, {});
    }

    std::vector<std::string> textArguments(const char* method, std::size_t index)
    {
        std::vector<std::string> texts;
        for (const auto& call : host().callsOf(method)) {
            const auto* text =
                index < call.args.size() ? std::get_if<host::HostText>(&call.args[index]) : nullptr;
            texts.push_back(text && *text ? **text : "<null>");
        }
        return texts;
    }

    std::set<std::size_t> completedWrites_;
    std::set<std::size_t> completedReads_;
    std::optional<testing_support::NotificationRecorder> recorder_;
    engine::RefPtr<GameLayer> table_;
};

/// A case of a table: a name for the test, a message, and what must come out.
struct MessageCase {
    const char* name;
    SocketKey key;
    std::string text;
    std::vector<std::string> posts;
    std::vector<std::string> queued;
};

inline void PrintTo(const MessageCase& test, std::ostream* out)
{
    *out << test.name;
}

inline std::string caseName(const testing::TestParamInfo<MessageCase>& test)
{
    return test.param.name;
}

} // namespace game_data_test
