// Screens and dialogs for the navigation and back-key tests: they write what
// they are told into a shared log.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/base/RefCounted.h"
#include "engine/node/Layer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace navigation_test {

using Log = std::vector<std::string>;

/// A stacked screen that logs "name:callback" for each appearance callback.
class RecordingScreen : public engine::Layer, public LayerPushProtocol {
public:
    static RecordingScreen* create(std::string name, Log* log)
    {
        auto* screen = engine::makeAutoreleased<RecordingScreen>(std::move(name), log);
        return screen->init() ? screen : nullptr;
    }
    RecordingScreen(std::string name, Log* log) : name_(std::move(name)), log_(log) {}

    void viewWillAppear() override { write("viewWillAppear"); }
    void viewDidAppear() override { write("viewDidAppear"); }
    void viewWillDisappear() override { write("viewWillDisappear"); }
    void viewDidDisappear() override { write("viewDidDisappear"); }

private:
    void write(const char* callback) const
    {
        if (log_) log_->push_back(name_ + ":" + callback);
    }

    std::string name_;
    Log* log_;
};

/// A modal layer that logs its keypad switches ("name:keypad on/off") and the
/// back keys it hears ("name:back"), then runs `onBack`.
class RecordingDialog : public engine::Layer {
public:
    static RecordingDialog* create(std::string name, Log* log)
    {
        auto* dialog = engine::makeAutoreleased<RecordingDialog>(std::move(name), log);
        return dialog->init() ? dialog : nullptr;
    }
    RecordingDialog(std::string name, Log* log) : name_(std::move(name)), log_(log) {}

    void setKeypadEnabled(bool enabled) override
    {
        write(enabled ? "keypad on" : "keypad off");
        engine::Layer::setKeypadEnabled(enabled);
    }
    void keyBackClicked() override
    {
        write("back");
        if (onBack) onBack(this);
    }
    const std::string& getName() const { return name_; }

    std::function<void(RecordingDialog*)> onBack;

private:
    void write(const char* what) const
    {
        if (log_) log_->push_back(name_ + ":" + what);
    }

    std::string name_;
    Log* log_;
};

} // namespace navigation_test
