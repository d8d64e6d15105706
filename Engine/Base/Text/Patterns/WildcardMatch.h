#pragma once
// Wildcard matching with escapes: "*" matches any run of characters, "?"
// any one, and a backslash before either makes it literal. Characters
// compare exactly, byte by byte.

#include "Engine/Base/Types.h"

// How many comparison steps a match may take; a pattern that needs more
// does not match, so that hostile patterns cost little.
#define STR_WILDCARD_MAX_STEPS 200

// TRUE when the whole text matches the pattern. A mismatch goes back to the
// last "*" seen and lets it take one more character. Null counts as empty.
BOOL strMatchWildcardEscaped(const char *strPattern, const char *strText);
