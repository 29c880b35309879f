// One pending package download: a gesture or emoticon archive unpacked into its folder.
#pragma once

#include "core/TargetNotifier.h"
#include "engine/base/RefCounted.h"

#include <string>

/// What a package is, from its folder (the numbers are the system's own).
enum class PackageKind : int {
    Gesture = 0,  ///< the folder contains "super"
    Emoticon = 1, ///< the folder contains "emoticon"
    Other = 2,
};

/// Downloads one archive through the host, which unpacks it at writable path
/// + folder + "/" + resource profile + "/" + file name. Owned by the shared
/// `QnDownloadManager`, which runs one at a time.
class QnDownloadParam : public engine::RefCounted, public TargetNotifier {
public:
    static constexpr int kMaxAttempts = 3;

    static QnDownloadParam* create(const std::string& folder, const std::string& fileName);

    const std::string& getFileFolder() const { return folder_; }
    /// Also decides the kind again.
    void setFileFolder(const std::string& folder);
    const std::string& getFileName() const { return fileName_; }
    void setFileName(const std::string& fileName) { fileName_ = fileName; }
    PackageKind getKind() const { return kind_; }
    int getAttempts() const { return attempts_; }

    /// Asks the host for the archive; nothing after three attempts.
    void download();
    /// The host's answer: null on success, "fail" otherwise. Success posts
    /// "NotifyEmoticonDownloadDone" (emoticons) or "NotifyMotionDownloadDone"
    /// (other kinds) with the file name cut at its first "." as a text object.
    /// Either way the request leaves the manager, and the next pending one
    /// starts 1.0 s later.
    void notifyFileWriteDone(void* result) override;

    static PackageKind kindOfFolder(const std::string& folder);
    /// The archive's address: the emoticon-package base URL for emoticons,
    /// the gesture-package base URL otherwise, + resource profile + "/" + file name.
    std::string remoteUrl() const;
    /// Where the host unpacks it.
    std::string localPath() const;

private:
    QnDownloadParam(const std::string& folder, std::string fileName);

    std::string folder_;
    std::string fileName_;
    PackageKind kind_ = PackageKind::Other;
    int attempts_ = 0;
};
