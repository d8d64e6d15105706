#pragma once
// What the remote-console server offers for the identifier under a client's
// cursor, and the help text of a console variable or function.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CRConInputChoices;

// The completion list of the identifier at the cursor (a cursor outside the
// text is clamped into it). The word is the run of identifier characters
// that ends at the cursor; it goes to strWord.
// - Without "." in the word: every console variable, and every global
//   function (offered with "()"), whose name begins with the word (case
//   ignored), sorted by name, high priority.
// - With ".": the members of the type of the console variable named (or
//   aliased) by the text before the first ".", whose names begin with the
//   text after it; kind RCCI_KIND_MEMBER. No such variable: no choices.
// Each full line is the text with the candidate in place of the whole
// identifier (the identifier characters after the cursor go too); the
// cursor offset is just after the candidate, and between the brackets for
// a function. Without "." and for a word of 3 characters or more, up to 20
// spelling suggestions follow (best first, high priority 0), then
// duplicates are removed.
void BuildChoices(const char *strText, INDEX iCursor, CRConInputChoices &rcic, CString &strWord);

// The console's help of a console variable or global function (name case
// ignored, a trailing "()" removed): its description, the valid values of
// an enumeration, its current and default value, "(none)" for what is
// empty. A secret variable never shows its value. Empty for any other name.
CString CommandHelp(const char *strWord);
