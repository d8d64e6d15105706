#pragma once
// The first line of a text.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The text up to, not including, its first line feed; the whole text when
// it has none. Null gives empty.
CString strFirstLine(const char *strText);
