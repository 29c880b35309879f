// The lobby's current announcement: a titled web text with an action button.
#pragma once

#include "engine/base/RefCounted.h"

#include <cstdint>
#include <string>

/// Shown by the lobby's announcement pop-up. Its type is a click type
/// (`LobbyBannerParam::BannerMode`): 0 hides the action button. Text setters
/// copy; null counts as the empty text.
class LobbyAnnounceParam : public engine::RefCounted {
public:
    /// A new autoreleased announcement with every field at its initial value.
    static LobbyAnnounceParam* create();

    virtual const char* getTitle() const { return title_.c_str(); }
    virtual void setTitle(const char* title) { title_ = title ? title : ""; }
    virtual const char* getContent() const { return content_.c_str(); }
    virtual void setContent(const char* content) { content_ = content ? content : ""; }
    /// The server's name for the announcement; the lobby counts its showings under it.
    virtual const char* getAnnounceID() const { return announceId_.c_str(); }
    virtual void setAnnounceID(const char* id) { announceId_ = id ? id : ""; }
    /// Where the action button leads.
    virtual const char* getURL() const { return url_.c_str(); }
    virtual void setURL(const char* url) { url_ = url ? url : ""; }
    virtual const char* getButtonTitle() const { return buttonTitle_.c_str(); }
    virtual void setButtonTitle(const char* title) { buttonTitle_ = title ? title : ""; }
    /// The lobby opens it by itself.
    virtual bool getAutoShow() const { return autoShow_; }
    virtual void setAutoShow(bool autoShow) { autoShow_ = autoShow; }
    /// The 64-bit number the message leads with (the server's own).
    virtual std::int64_t getNumber() const { return number_; }
    virtual void setNumber(std::int64_t number) { number_ = number; }
    virtual std::int32_t getType() const { return type_; }
    virtual void setType(std::int32_t type) { type_ = type; }

private:
    std::string title_;
    std::string content_;
    std::string announceId_;
    std::string url_;
    std::string buttonTitle_;
    bool autoShow_ = false;
    std::int64_t number_ = 0;
    std::int32_t type_ = 0;
};
