// What "NotifyBuyShopDone" carries: how a purchase or an extension ended, and the text to show.
#pragma once

#include "engine/base/RefCounted.h"

#include <cstdint>
#include <string>

/// The shop data's report of a finished purchase or extension. For a purchase
/// any code but 0 means it went through; 0 is a refusal with the server's text.
class ShopMessageParam : public engine::RefCounted {
public:
    /// A new autoreleased record with `code` and `message` (null: the empty text).
    static ShopMessageParam* create(std::int32_t code, const char* message)
    {
        auto* param = engine::makeAutoreleased<ShopMessageParam>();
        param->setCode(code);
        param->setMessage(message);
        return param;
    }

    std::int32_t getCode() const { return code_; }
    void setCode(std::int32_t code) { code_ = code; }
    const char* getMessage() const { return message_.c_str(); }
    /// Copies the text; null counts as the empty text.
    void setMessage(const char* message) { message_ = message ? message : ""; }

private:
    std::int32_t code_ = 0;
    std::string message_;
};
