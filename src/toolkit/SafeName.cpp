// Hostile names are refused before they reach a path or a URL.
#include "toolkit/SafeName.h"

bool isSafeFileName(std::string_view name)
{
    if (name.empty() || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool isSafeFileName(const char* name)
{
    return name && isSafeFileName(std::string_view(name));
}
