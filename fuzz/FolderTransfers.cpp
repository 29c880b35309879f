/*
 * Answers the usual host's HTTP transfers from a fixtures folder through one shared HttpFolder,
 * made on first use. Each frame end moves its pending transfers on, and the files left in the
 * writable folder can be removed between inputs.
 */
#include "FolderTransfers.h"

#include "FuzzHarness.h"

#include "engine/platform/FileUtils.h"
#include "host/desktop/HttpFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fuzz {

desktop::HttpFolder& folderTransfers()
{
    static const std::shared_ptr<desktop::HttpFolder> folder = [] {
        auto made = std::make_shared<desktop::HttpFolder>(BLACKJACK_HTTP_DIR);
        // usualHost() finishes the harness's set-up first, so these handlers land over the ones it
        // registered.
        desktop::HttpFolder::registerOn(made, usualHost());
        return made;
    }();
    return *folder;
}

void finishFolderTransfers()
{
    // Eight rounds bound the loop should a transfer stay pending.
    for (int round = 0; round < 8 && folderTransfers().pendingCount() > 0; ++round)
        folderTransfers().frameEnded();
}

void forgetDownloads()
{
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    // Only the harness's own temporary folder (FuzzHarness), never a folder it failed to make.
    if (folder.find("blackjack-fuzz-") == std::string::npos) return;
    std::error_code ignored;
    // Paths are gathered first, so nothing is removed while the iterator still walks the folder.
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        entries.push_back(entry.path());
    for (const auto& entry : entries)
        std::filesystem::remove_all(entry, ignored);
}

} // namespace fuzz
