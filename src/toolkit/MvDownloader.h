// A one-shot photo download: reads one URL into memory through the host.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "toolkit/MemoryFile.h"

#include <string>

/// Reads one photo through the host's HTTP read and keeps its bytes. It is the
/// owner and the notifier of its own request, so a downloader that nobody
/// holds any more when the answer comes hears nothing and is freed (the
/// completion's rule). A downloader makes at most one request in its life.
class MvDownloader : public engine::RefCounted, public TargetNotifier {
public:
    /// The numbers are the system's own.
    enum class State : int {
        Idle = 0,      ///< nothing asked yet
        Starting = 1,  ///< asking the host
        Requested = 2, ///< waiting for the answer
        Answered = 3,  ///< the answer came (with or without a photo)
    };

    static MvDownloader* create();

    /// Who hears of the answer (not retained; a notifier detaches itself
    /// before it goes away). Null: nobody.
    void setNotifier(TargetNotifier* notifier) { notifier_ = notifier; }
    TargetNotifier* getNotifier() const { return notifier_; }

    /// The photo of the answer; null before it and when nothing usable came.
    MemoryFile* getPhotoMemoryFile() const { return photo_.get(); }
    State getState() const { return state_; }
    const std::string& getKey() const { return key_; }

    /// Asks the host to read `url`, once: nothing when the URL is empty or a
    /// request was already made.
    void goGetImage(const std::string& key, const std::string& url);

    /// The host's answer: keeps a copy of the bytes as the photo (tagged PNG
    /// or JPEG by its first bytes, else undetermined; none for an empty
    /// answer) and forwards the same bytes to the notifier.
    void notifyFileReadDone(unsigned char* data, unsigned int length, void* context) override;

private:
    State state_ = State::Idle;
    std::string key_;
    TargetNotifier* notifier_ = nullptr;
    engine::RefPtr<MemoryFile> photo_;
};
