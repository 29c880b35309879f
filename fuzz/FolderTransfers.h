// The host's HTTP transfers for the fuzz targets that show screens with pictures.
#pragma once

namespace desktop {
class HttpFolder;
}

namespace fuzz {

/// The host's transfers, answered from the test fixtures' folder after each
/// frame as the desktop host answers them (registered on the usual host on
/// first use): a transfer the host took and never completed would keep its
/// owner for ever.
desktop::HttpFolder& folderTransfers();

/// Completes the transfers still pending (a failed one may be retried a few times).
void finishFolderTransfers();

/// Drops what earlier inputs downloaded, so each input starts without pictures
/// and runs the same however often it is replayed.
void forgetDownloads();

} // namespace fuzz
