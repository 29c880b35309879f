#include "login/LoginChangeURLLayer.h"

namespace {

std::vector<std::string>& calls()
{
    static std::vector<std::string> recorded;
    return recorded;
}

} // namespace

std::string LoginChangeURLLayer::getChangeURL(const char* url)
{
    std::string text = url ? url : "";
    calls().push_back(text);
    return text;
}

const std::vector<std::string>& LoginChangeURLLayer::getChangeURLCalls()
{
    return calls();
}

void LoginChangeURLLayer::clearChangeURLCalls()
{
    calls().clear();
}
