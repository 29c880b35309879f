// The package queue: one download at a time, the next one 1.0 s after each answer.
#include "toolkit/QnDownloadManager.h"

#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "toolkit/QnDownloadParam.h"
#include "toolkit/SafeName.h"

#include <algorithm>

namespace {

// Runs package requests strictly in turn, using a list of pending requests and a busy flag. Adding
// a request tries to start the oldest one, which stays in the list while the host works on it. Its
// answer comes back through removeDownload() and then scheduleDownload(), whose timer calls
// startDownload() again. This key names that timer.
constexpr const char* kStartTimer = "QnDownloadManager::startDownload";

engine::Scheduler* scheduler()
{
    // Asking only for an existing director means that teardown does not create a new one; callers
    // must handle null.
    engine::Director* director = engine::Director::getInstanceIfExists();
    return director ? director->getScheduler() : nullptr;
}

} // namespace

QnDownloadManager* QnDownloadManager::_shareObj = nullptr;

QnDownloadManager* QnDownloadManager::shareDownloadManager()
{
    if (!_shareObj) _shareObj = new QnDownloadManager();
    return _shareObj;
}

void QnDownloadManager::destroyShareDownloadManager()
{
    if (QnDownloadManager* dying = _shareObj) {
        // The pointer is cleared before the release, so code that runs during destruction already
        // finds no shared instance.
        _shareObj = nullptr;
        dying->release();
    }
}

QnDownloadManager::~QnDownloadManager()
{
    // The timer's callback captures `this`, so it must not outlive the manager.
    if (engine::Scheduler* timers = scheduler()) timers->unscheduleAllForTarget(this);
    if (_shareObj == this) _shareObj = nullptr;
}

QnDownloadParam* QnDownloadManager::getPending(std::size_t index) const
{
    return index < pending_.size() ? pending_[index].get() : nullptr;
}

void QnDownloadManager::addDownload(const std::string& folder, const std::string& fileName)
{
    // Server names become paths and URLs: a hostile one is never queued.
    if (!isSafeFileName(folder) || !isSafeFileName(fileName)) return;
    const bool pending = std::any_of(pending_.begin(), pending_.end(), [&fileName](const auto& param) {
        return param->getFileName().find(fileName) != std::string::npos;
    });
    if (pending) return;
    pending_.emplace_back(QnDownloadParam::create(folder, fileName));
    startDownload();
}

void QnDownloadManager::startDownload()
{
    // Busy only while something runs, so an empty queue never stays blocked.
    if (busy_ || pending_.empty()) return;
    // Set before the request goes out: an answer arriving inside download() clears the flag, and
    // setting it afterwards would leave the queue blocked.
    busy_ = true;
    // The extra reference keeps the request alive until download() returns, even if its answer
    // removes it from the list meanwhile.
    const engine::RefPtr<QnDownloadParam> oldest = pending_.front();
    oldest->download();
}

void QnDownloadManager::scheduleDownload()
{
    if (pending_.empty()) return;
    engine::Scheduler* timers = scheduler();
    if (!timers) return;
    // The busy flag is already clear during this wait, so addDownload() can start a package
    // earlier; the timer then finds the queue busy and does nothing.
    timers->scheduleOnce(
        this, kStartTimer, [this](double) { startDownload(); }, kNextDownloadDelay);
}

void QnDownloadManager::removeDownload(QnDownloadParam* param)
{
    busy_ = false;
    const auto found = std::find(pending_.begin(), pending_.end(), param);
    if (found == pending_.end()) return;
    // Holding the request here delays its possible destruction until the list has been updated.
    engine::RefPtr<QnDownloadParam> leaving = std::move(*found);
    pending_.erase(found);
}
