#include "data/RankListData.h"

void RankListData::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}
