// The shared queue that downloads gesture and emoticon packages one after another.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <string>
#include <vector>

class QnDownloadParam;

/// Package downloads, one at a time, oldest first; after each answer the next
/// pending package starts 1.0 s later. Created on first use and kept for the
/// rest of the process.
class QnDownloadManager : public engine::RefCounted {
public:
    /// The pause between one package's answer and the next package's start.
    static constexpr double kNextDownloadDelay = 1.0;

    static QnDownloadManager* shareDownloadManager();
    /// Destroys the shared instance with its pending requests (tests start
    /// each case without one). Requests still at the host then reach nobody.
    static void destroyShareDownloadManager();

    /// Queues the package `fileName` of `folder` ("super" or "emoticon") and
    /// starts it when nothing runs. Nothing when a pending package's file
    /// name contains `fileName`, or when either name is not a safe file name.
    void addDownload(const std::string& folder, const std::string& fileName);
    /// Starts the oldest pending package unless one is running.
    void startDownload();
    /// When packages are pending, `startDownload()` once, 1.0 s from now.
    void scheduleDownload();
    /// Drops a request (answered) and ends the busy state.
    void removeDownload(QnDownloadParam* param);

    bool isBusy() const { return busy_; }
    std::size_t getPendingCount() const { return pending_.size(); }
    /// The pending request at `index` (oldest first), or null.
    QnDownloadParam* getPending(std::size_t index) const;

    ~QnDownloadManager() override;

private:
    friend class QnDownloadParam;
    QnDownloadManager() = default;

    static QnDownloadManager* _shareObj;
    std::vector<engine::RefPtr<QnDownloadParam>> pending_;
    bool busy_ = false;
};
