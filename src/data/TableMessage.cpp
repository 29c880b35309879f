/*
 * Splits a message's text on first request and caches the fields.
 */
#include "data/TableMessage.h"

#include "toolkit/TextUtility.h"

const std::vector<std::string>& TableMessage::fields() const
{
    if (fields_.empty()) fields_ = TextUtility::splitString(text_, ' ');
    return fields_;
}
