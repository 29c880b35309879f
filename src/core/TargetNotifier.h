// The callback interface through which data objects and host services report back.
#pragma once

/// Implemented by whoever currently shows a data object's results. Every
/// operation does nothing by default. Targets are weak: a data object never
/// retains its target, so a target clears itself before it goes away. The
/// slot order is fixed; operations without a caller are kept for it.
class TargetNotifier {
public:
    virtual ~TargetNotifier() = default;

    virtual void notifyImageDone1(int, int, int, void*) {}
    virtual void notifyImageDone2(int, int, int, void*) {}
    /// A host HTTP read finished; `data` is null and `length` 0 on failure.
    virtual void notifyFileReadDone(unsigned char* /*data*/, unsigned int /*length*/, void* /*context*/) {}
    /// A host download to a file finished; `result` is null on success, the text "fail" on failure.
    virtual void notifyFileWriteDone(void* /*result*/) {}
    virtual void notifyImageDone(void*, void*) {}
    /// A table message was queued; the argument carries no meaning.
    virtual void notifyNewMessage(void*) {}
    virtual void notifyForceMessage(void*) {}
    virtual void notifySetInfo(void*) {}
    /// The host's network state changed; the argument is null.
    virtual void notifyUpdateNetwork(void*) {}
    /// The connection is lagging; the argument is null.
    virtual void notifyUpdateLag(void*) {}
    /// The connection timed out; the argument is null.
    virtual void notifyUpdateTimeout(void*) {}
    virtual void notifyPointResult(void*) {}
    /// The host's login result text (a C string).
    virtual void notifyLoginResult(void* /*text*/) {}
    /// The host's socket result text (a C string).
    virtual void notifySocketResult(void* /*text*/) {}
};
