#pragma once
// Upper case of UTF-8 text, the same on every platform and locale: the
// letters of Latin, Greek and Cyrillic below code 1296 become capitals by a
// fixed table; every other character passes unchanged.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The text in upper case. Malformed bytes become the unknown character
// (CHAR_UNKNOWN); nothing is read past the terminator. Null gives empty.
CString strToUpperUTF8(const char *strText);
