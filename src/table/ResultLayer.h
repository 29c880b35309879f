// The result marks over settled hands.
#pragma once

#include "engine/node/Layer.h"
#include "table/ResultSet.h"

#include <cstdint>
#include <string>

/// Scaffold: the results work fills in the bodies.
class ResultLayer : public engine::LayerColor {
public:
    static ResultLayer* create()
    {
        auto* layer = engine::makeAutoreleased<ResultLayer>();
        return layer->init() ? layer : nullptr;
    }
    /// The live instance, or null.
    static ResultLayer* resultLayer() { return instance_; }

    ResultLayer() = default;
    ~ResultLayer() override
    {
        if (instance_ == this) instance_ = nullptr;
    }
    ResultLayer(const ResultLayer&) = delete;
    ResultLayer& operator=(const ResultLayer&) = delete;

    bool init() override
    {
        if (!engine::LayerColor::init()) return false;
        instance_ = this;
        return true;
    }

    /// The server's word; any unknown word is a loss.
    static ResultSet::ResultType getResultTypeByString(const std::string& /*word*/)
    {
        return ResultSet::kLose;
    }
    /// Types 6 to 9.
    static bool isBiggerType(const std::string& word) { return getResultTypeByString(word) > 5; }

    void showResultWithAni(ResultSet::ResultType /*type*/, int /*seat*/, int /*hand*/, std::int64_t /*money*/,
                           float /*delay*/, bool /*flash*/)
    {
    }
    ResultSet* readResultSetByPos(int /*seat*/, int /*hand*/) const { return nullptr; }
    void removeAllResultWithFade() {}
    void removeAllResult() {}

private:
    static inline ResultLayer* instance_ = nullptr;
};
