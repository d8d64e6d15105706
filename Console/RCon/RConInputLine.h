#pragma once
// The input line a remote-console session edits on the server, and the
// state of a completion sequence. The line keeps the state from before the
// current edit, so that an edit can tell what it changed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Console/Completion/NameCompleter.h"

class CDataType;

// Change flags of an edit.
#define RCIL_TEXTCHANGED   1
#define RCIL_CURSORCHANGED 2

class CRConInputLine {
public:
  INDEX rcil_iCursor = 0;  // always within 0..length of the text
  CString rcil_strText;
  INDEX rcil_iSavedCursor = 0;
  CString rcil_strSavedText;

  // Copies cursor and text into the saved pair (the start of an edit).
  void Save(void);
  // RCIL_TEXTCHANGED and RCIL_CURSORCHANGED as the line differs from the
  // saved pair.
  INDEX GetChangeFlags(void) const;
};

// What the line was when a completion sequence began; repeated requests
// complete from it, so that they cycle through the candidates for what the
// user typed.
class CRConAutoComplete {
public:
  BOOL rcac_bReset = TRUE;   // the next request starts a new sequence
  INDEX rcac_ctSuspend = 0;  // above 0, edits do not end the sequence
  INDEX rcac_iSavedCursor = 0;
  CString rcac_strSavedText;
  CNameCompleter rcac_ncWalk;  // where the sequence's completion stands

  // Ends the sequence unless suspended.
  void Reset(void);
};
