// Every action of the engine, for code that builds animations.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalAction.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/TransformActions.h"
