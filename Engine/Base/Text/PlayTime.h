#pragma once
// A playing time as the statistics show it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// "hh:mm:ss" of the whole seconds, each field at least two digits (3725
// gives "01:02:05"; hours grow past two digits). Negative, not finite or
// absurdly large times (from damaged records) show as "00:00:00".
CString strFormatPlayTime(FLOAT fSeconds);
