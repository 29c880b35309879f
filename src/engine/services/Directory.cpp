#include "engine/services/Directory.h"

#include "engine/base/Log.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

void reportFailure(const char* step, const std::string& path, int error)
{
    logDiagnostic(std::string("makeDirectory: ") + step + " \"" + path +
                  "\": " + std::generic_category().message(error));
}

} // namespace

bool makeDirectory(const std::string& path, mode_t mode)
{
    if (mkdir(path.c_str(), mode) != 0) {
        const int error = errno;
        struct stat existing {};
        if (error == EEXIST && stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return true;
        reportFailure("mkdir", path, error);
        return false;
    }
    // mkdir applies the umask; setting the umask instead would race with
    // every other thread creating files, so the bits are set afterwards.
    if (chmod(path.c_str(), mode) != 0) {
        reportFailure("chmod", path, errno);
        return false;
    }
    return true;
}

} // namespace engine
