// Creating folders in the writable path with the permissions asked for.
#pragma once

#include <sys/types.h>

#include <string>

namespace engine {

/// Creates the folder `path` (its parent must exist) with exactly `mode`,
/// whatever the process umask. True when the folder was created or already
/// exists (an existing folder keeps its permissions). Any failure, including
/// a non-folder in the way, gives false and one diagnostic line.
bool makeDirectory(const std::string& path, mode_t mode);

} // namespace engine
