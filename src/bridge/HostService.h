// A host service's stand-in inside the library: the one field `target`.
#pragma once

#include "core/TargetNotifier.h"

/// The login, socket and ping services of the host each report to the
/// current scene (or indicator) through a weak target.
class HostService {
public:
    virtual ~HostService() = default;
    void setTarget(TargetNotifier* target) { target_ = target; }
    TargetNotifier* getTarget() const { return target_; }

protected:
    TargetNotifier* target_ = nullptr;
};
