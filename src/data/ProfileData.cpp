#include "data/ProfileData.h"

#include "data/ProfileParam.h"

ProfileData::ProfileData() : profileParam_(engine::RefPtr<ProfileParam>::adopt(new ProfileParam())) {}

ProfileData::~ProfileData() = default;

void ProfileData::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}

void ProfileData::setOpenApp()
{
    openApp_ = true;
    facebookLoginWaiting_ = false;
    twitterLoginWaiting_ = false;
}
