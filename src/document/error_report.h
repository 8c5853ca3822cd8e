// The error report: the message from the string table, the default beep, and a message box with
// the stop icon and no owner.
#pragma once

#include "platform/win/types.h"

void ReportError(UINT messageId);
