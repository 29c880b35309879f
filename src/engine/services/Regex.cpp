#include "engine/services/Regex.h"

#include "engine/base/Log.h"

#include <regex.h>

namespace engine {

bool regexSearch(const std::string& pattern, const std::string& text)
{
    regex_t compiled;
    const int status = regcomp(&compiled, pattern.c_str(), REG_EXTENDED | REG_NOSUB);
    if (status != 0) {
        char reason[256];
        regerror(status, &compiled, reason, sizeof reason);
        // POSIX leaves `compiled` undefined after a failed regcomp; it is not freed.
        logDiagnostic("regexSearch: invalid pattern \"" + pattern + "\": " + reason);
        return false;
    }
    const bool matched = regexec(&compiled, text.c_str(), 0, nullptr, 0) == 0;
    regfree(&compiled);
    return matched;
}

} // namespace engine
