// The host's input reports handed to the engine's dispatchers once the library runs.
#include "core/HostInput.h"

#include "core/HostStart.h"
#include "engine/input/TouchDispatcher.h"

namespace app {
namespace {

// Only widens the host's floats to the engine's doubles; the values stay frame pixels with the
// origin at the top left.
engine::Point pixel(float x, float y)
{
    return {static_cast<double>(x), static_cast<double>(y)};
}

} // namespace

// The started check is made on every report, because a shutdown turns it false again and later
// reports must then be dropped too. The finger's id passes through unchanged, as in the three
// functions below.
void touchDown(int id, float x, float y)
{
    if (isStarted()) engine::TouchDispatcher::getInstance()->touchDownPixels(id, pixel(x, y));
}

void touchMove(int id, float x, float y)
{
    if (isStarted()) engine::TouchDispatcher::getInstance()->touchMovePixels(id, pixel(x, y));
}

void touchUp(int id, float x, float y)
{
    if (isStarted()) engine::TouchDispatcher::getInstance()->touchUpPixels(id, pixel(x, y));
}

void touchCancel(int id, float x, float y)
{
    if (isStarted()) engine::TouchDispatcher::getInstance()->touchCancelPixels(id, pixel(x, y));
}

void keyPressed(int keyCode)
{
    if (isStarted()) engine::KeypadDispatcher::getInstance()->keyPressed(keyCode);
}

} // namespace app
