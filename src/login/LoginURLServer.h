// One entry of the server-zone panel's lists: a zone or a letter, and whether it is the chosen one.
#pragma once

#include "engine/base/RefCounted.h"

#include <string>
#include <utility>

/// A name the panel lists and a selected flag. The panel keeps at most one
/// entry of each list selected.
class LoginURLServer : public engine::RefCounted {
public:
    /// A new autoreleased entry.
    static LoginURLServer* create(std::string name, bool selected = false);
    LoginURLServer(std::string name, bool selected) : name_(std::move(name)), selected_(selected) {}

    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool getSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

private:
    std::string name_;
    bool selected_ = false;
};
