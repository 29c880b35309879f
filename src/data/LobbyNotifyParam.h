// One lobby notice: a titled web text with an action button, reported as read when closed.
#pragma once

#include "data/LobbyBannerParam.h"
#include "engine/base/RefCounted.h"

#include <string>

/// Shown by the lobby's notice pop-up; its type is a click type, 0 hides the
/// action button. Text setters copy; null counts as the empty text.
class LobbyNotifyParam : public engine::RefCounted {
public:
    /// A new autoreleased notice with every text empty and type 0.
    static LobbyNotifyParam* create();

    /// The server's name for the notice, sent back when it is closed.
    virtual const char* getSerial() const { return serial_.c_str(); }
    virtual void setSerial(const char* serial) { serial_ = serial ? serial : ""; }
    virtual const char* getTitle() const { return title_.c_str(); }
    virtual void setTitle(const char* title) { title_ = title ? title : ""; }
    virtual const char* getContent() const { return content_.c_str(); }
    virtual void setContent(const char* content) { content_ = content ? content : ""; }
    virtual const char* getURL() const { return url_.c_str(); }
    virtual void setURL(const char* url) { url_ = url ? url : ""; }
    virtual const char* getButtonTitle() const { return buttonTitle_.c_str(); }
    virtual void setButtonTitle(const char* title) { buttonTitle_ = title ? title : ""; }
    virtual LobbyBannerParam::BannerMode getType() const { return type_; }
    virtual void setType(LobbyBannerParam::BannerMode type) { type_ = type; }

private:
    std::string serial_;
    std::string title_;
    std::string content_;
    std::string url_;
    std::string buttonTitle_;
    LobbyBannerParam::BannerMode type_ = 0;
};
