#pragma once
// Display-mode texts ("1280x720", optionally with an aspect part "(16:9)")
// and their sort order for display-mode lists.

#include "Engine/Base/Types.h"

// Negative, 0 or positive: modes with an aspect part first, by ascending
// aspect ratio, then by width, then by height. A missing text trips the code
// guard once and compares as equal.
INDEX wndCompareDisplayModeTexts(const char *strA, const char *strB);
