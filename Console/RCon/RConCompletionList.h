#pragma once
// What the server offers a client for the word at its cursor: the console
// variables whose names begin with it, as choices, and the help of one name.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CRConChoiceItem;

// The word is the run of name characters (letters, digits, "_" and ".")
// that ends at the cursor. Every console variable whose name begins with it
// (case ignored) becomes a choice, in declaration order: the name, the type
// "CvarType.Variable", the line with the name in place of the word and the
// cursor after the name. strWord receives the word.
void rconBuildCompletionList(const char *strText, INDEX iCursor, CStaticStackArray<CRConChoiceItem> &arcci,
                             CString &strWord);
// The help text of a console variable (a secret one never shows its value);
// empty for a name that is not one.
CString rconGetCommandHelp(const char *strWord);
