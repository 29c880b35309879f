/*
 * Passes a message box on as three strings and drops the result, leaving a failed call to report_.
 */
#include "host/HostMessageBox.h"

#include "bridge/HostClasses.h"

namespace host {

void HostMessageBox::showMessageBox(const std::string& text, const std::string& title,
                                    const std::string& button)
{
    report_.call(host_method::kShowMessageBox, {HostText{text}, HostText{title}, HostText{button}},
                 "message boxes reach nobody");
}

} // namespace host
