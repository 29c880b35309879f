// What every modal dialog of the screens does the same way.
#pragma once

#include "engine/input/Touch.h"
#include "engine/node/Layer.h"

/// A dimmed layer whose body (made by the dialog, kept in `body_`) grows
/// from 0 the first time it shows; it holds the back key while it shows
/// (through the running scene when it routes the key to its newest dialog)
/// and every touch its parts leave, also while it closes. Closing shrinks the
/// body to 0 while the dim fades, then removes the layer.
class ModalDialogLayer : public engine::LayerColor {
public:
    /// The body grows from 0 over this long as the dialog opens.
    static constexpr double kScaleInSeconds = 0.25;
    /// The body shrinks to 0, and the background fades, over this long as the dialog closes.
    static constexpr double kCloseSeconds = 0.25;

    engine::Node* getBody() const { return body_; }
    bool isClosing() const { return closing_; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;

protected:
    /// Gives the back key up and starts the close; false (and nothing done)
    /// when the dialog closes already.
    bool beginClose();

    engine::Node* body_ = nullptr;

private:
    void releaseBackKey();

    bool scaledIn_ = false;
    bool closing_ = false;
    bool backKeyClaimed_ = false;
};
