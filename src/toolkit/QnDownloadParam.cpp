// One package archive: its addresses, its download and its answer.
#include "toolkit/QnDownloadParam.h"

#include "bridge/NativeInterface.h"
#include "core/BuildSettings.h"
#include "core/NotificationNames.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/QnDownloadManager.h"

// Carries one archive request from its names to the host and back. The folder decides the kind,
// which in turn selects the download address and the notification posted on success. download()
// passes this object to the host as the receiver of the answer, and notifyFileWriteDone() then
// reports to the shared manager so that the queue can move on.
QnDownloadParam::QnDownloadParam(const std::string& folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)), kind_(kindOfFolder(folder))
{
}

QnDownloadParam* QnDownloadParam::create(const std::string& folder, const std::string& fileName)
{
    auto* param = new QnDownloadParam(folder, fileName);
    // The caller gets no reference of its own; the manager's list keeps the request alive.
    param->autorelease();
    return param;
}

PackageKind QnDownloadParam::kindOfFolder(const std::string& folder)
{
    // The order matters for a folder containing both words: "super_emoticon" counts as Gesture.
    if (folder.find("super") != std::string::npos) return PackageKind::Gesture;
    if (folder.find("emoticon") != std::string::npos) return PackageKind::Emoticon;
    return PackageKind::Other;
}

void QnDownloadParam::setFileFolder(const std::string& folder)
{
    folder_ = folder;
    // The kind is stored, not worked out on demand, so it has to change together with the folder.
    kind_ = kindOfFolder(folder);
}

std::string QnDownloadParam::remoteUrl() const
{
    const char* base = kind_ == PackageKind::Emoticon ? build_settings::kEmoticonPackageBaseUrl
                                                      : build_settings::kGesturePackageBaseUrl;
    // No separator is added after the base, so the base URL must bring its own. The folder name
    // itself does not appear in the address.
    return std::string(base) + CodeUtility::s_szResourceFolder + "/" + fileName_;
}

std::string QnDownloadParam::localPath() const
{
    return engine::FileUtils::getInstance()->getWritablePath() + folder_ + "/" +
           CodeUtility::s_szResourceFolder + "/" + fileName_;
}

void QnDownloadParam::download()
{
    // The count rises before the host is asked, so calls one to three go out and a fourth returns
    // here.
    if (attempts_ >= kMaxAttempts) return;
    ++attempts_;
    NativeInterface::writeZipFileFromHttpURL(remoteUrl().c_str(), localPath().c_str(), this, this);
}

void QnDownloadParam::notifyFileWriteDone(void* result)
{
    // removeDownload() drops the manager's reference, which may be the last one; this one keeps
    // the object valid to the end of the method.
    const engine::RefPtr<QnDownloadParam> keepAlive(this);
    if (result == nullptr) {
        // "wave.v2.zip" gives "wave"; a name without a dot is used whole, because substr() accepts
        // npos as a length.
        engine::RefPtr<engine::BoxedString> baseName =
            engine::BoxedString::create(fileName_.substr(0, fileName_.find('.')));
        // Observers run while this request is still pending and the manager busy, so a package
        // they add is queued and not started at once.
        engine::NotificationCenter::getInstance()->postNotification(
            kind_ == PackageKind::Emoticon ? notification_names::NotifyEmoticonDownloadDone
                                           : notification_names::NotifyMotionDownloadDone,
            baseName.get());
    }
    // The pointer is read directly because shareDownloadManager() would create a new manager for
    // an answer that arrives after the old one was destroyed.
    if (QnDownloadManager* manager = QnDownloadManager::_shareObj) {
        manager->removeDownload(this);
        manager->scheduleDownload();
    }
}
