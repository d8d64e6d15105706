#pragma once
// Durations as the statistics write them: "hh:mm:ss", each part at least
// two digits (hours may have more).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Whole seconds as "%1:%2:%3" (425 gives "00:07:05", 360000 "100:00:00").
CString FormatDurationText(FLOAT fSeconds);
// Reads "%1:%2:%3" back as hours x 3600 + minutes x 60 + seconds; a part
// that cannot be read counts -1 (an unreadable text gives -3661).
SLONG ParseTimeText(const char *strText);
