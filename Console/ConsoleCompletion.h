#pragma once
// The shell's name completer: Tab and Shift+Tab complete the console
// variable or console function name that ends at the cursor. Repeated calls
// on the same typed word walk on through the declared globals (in
// declaration order); a different word, or a new sequence, starts over.
// Functions are offered with "()". A word with a point names a member,
// which this completer does not offer: the text stays as it is.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The text with the next (forward) or previous (backward) candidate in
// place of the word before the cursor, and the new cursor (just after the
// candidate). No candidate: the text and cursor as given. bNewSequence
// forgets the previous walk first.
CString conCompleteForward(const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence);
CString conCompleteBackward(const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence);
// Forgets the walk (the next call starts over).
void conResetCompletion(void);
