// The host's input reports: touches in frame pixels and the platform's key codes.
#pragma once

namespace app {

/// A finger went down, moved, went up or was taken away by the system, at
/// (x, y) frame pixels from the top-left corner. Handed to the touch
/// dispatcher, which converts to design points; nothing happens before the
/// library has started.
void touchDown(int id, float x, float y);
void touchMove(int id, float x, float y);
void touchUp(int id, float x, float y);
void touchCancel(int id, float x, float y);
/// A key of the platform (4 back, 82 menu; others are ignored). Nothing
/// happens before the library has started.
void keyPressed(int keyCode);

} // namespace app
