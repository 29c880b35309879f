/*
 * Turns a login kind into the text logged with the analytics event; a value outside the enum falls
 * past the switch and yields "".
 */
#include "login/LoginLeaveAction.h"

const char* loginAnalyticsLabel(LoginLeaveAction action)
{
    switch (action) {
    case LoginLeaveAction::Account:
        return "Morvanta";
    case LoginLeaveAction::Facebook:
        return "FB";
    case LoginLeaveAction::Yahoo:
        return "Yahoo";
    case LoginLeaveAction::Guest:
        return "Guest";
    case LoginLeaveAction::Twitter:
        return "Twitter";
    case LoginLeaveAction::Registration:
        return "Register";
    }
    return "";
}
