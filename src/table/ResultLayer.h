// The result marks over settled hands.
#pragma once

#include "engine/node/Layer.h"
#include "table/ResultSet.h"

#include <cstdint>
#include <string>

/// Holds the marks of the settled hands in one container, which holds nothing
/// else; lookups take the last mark that matches.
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
    ~ResultLayer() override;
    ResultLayer(const ResultLayer&) = delete;
    ResultLayer& operator=(const ResultLayer&) = delete;

    /// Becomes the live instance.
    bool init() override;

    /// The server's word; any unknown word is a loss.
    static ResultSet::ResultType getResultTypeByString(const std::string& word);
    /// The rare wins, which earn a bigger celebration: types 6 to 9.
    static bool isBiggerType(const std::string& word) { return getResultTypeByString(word) > 5; }

    /// Puts a mark over the hand's cards and plays it. Nothing happens for a
    /// seat outside 0 to 3 or a hand outside 0 and 1.
    void showResultWithAni(ResultSet::ResultType type, int seat, int hand, std::int64_t money, float delay,
                           bool flash);
    /// The hand's mark, or null.
    ResultSet* readResultSetByPos(int seat, int hand) const;
    /// Every mark fades out and removes itself.
    void removeAllResultWithFade();
    /// Removes every mark at once.
    void removeAllResult();

    /// The node that holds the marks.
    engine::Node* getContainer() const { return container_; }

private:
    static inline ResultLayer* instance_ = nullptr;

    engine::Node* container_ = nullptr;
};
