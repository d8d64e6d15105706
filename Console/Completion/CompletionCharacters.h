#pragma once
// The character tests of completion. Letters and printables are the 7-bit
// class table's (strIsLetter, strIsPrintable): a byte of 128 or more is in
// no class.

#include "Engine/Base/Types.h"

// The characters of an identifier as the name completer sees it.
#define CON_IDENTIFIER_CHARS "_.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"

// ASCII letters, digits, "." and "_".
BOOL conIsIdentifierChar(SLONG ch);
// The index of the last character of the text that is not in the set,
// letters compared without case; -1 when all are (or the text is empty).
INDEX conLastNotInSet(const char *strText, const char *strSet);
// The index of the first character of the text that is in the set, letters
// compared without case; -1 when none is.
INDEX conFirstInSet(const char *strText, const char *strSet);
