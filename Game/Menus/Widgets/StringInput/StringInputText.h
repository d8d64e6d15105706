#pragma once
// The characters of a UTF-8 text as the string input counts them: one per
// code point, and one per malformed sequence, as the text drawing decodes
// them, so that what is edited is what is drawn and no edit ever cuts a
// character in two.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include <vector>

// The number of characters.
INDEX siwCountCharacters(const char *strText);
// The code points, in order.
std::vector<ULONG> siwDecodeCharacters(const char *strText);
// The byte offset at which a character begins (the text's length in bytes
// for an index at or past its end; 0 for a negative one).
INDEX siwByteOfCharacter(const char *strText, INDEX iChar);
// The first characters of the text.
CString siwLeftCharacters(const char *strText, INDEX ctChars);
// The text with the characters from iFirst up to iEnd (clamped to the text,
// in either order) replaced by the other text.
CString siwReplaceCharacters(const char *strText, INDEX iFirst, INDEX iEnd, const char *strWith);
// The first character of typed text: its code point, the replacement
// character when its bytes are malformed, 0 for an empty text.
ULONG siwFirstCharacter(const char *strTyped);
