#include "data/TableMessage.h"

#include "toolkit/CodeUtility.h"

const std::vector<std::string>& TableMessage::fields() const
{
    if (fields_.empty()) fields_ = CodeUtility::splitString(text_, ' ');
    return fields_;
}
