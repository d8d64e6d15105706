/*
 * Compares the line with its saved copy by value, so text that is replaced by the same text counts
 * as unchanged.
 */
#include "Console/RCon/RConInputLine.h"

void CRConInputLine::Save(void) {
  rcil_iSavedCursor = rcil_iCursor;
  rcil_strSavedText = rcil_strText;
}

INDEX CRConInputLine::GetChangeFlags(void) const {
  INDEX iFlags = 0;
  if (rcil_strText != rcil_strSavedText) iFlags |= RCIL_TEXTCHANGED;
  if (rcil_iCursor != rcil_iSavedCursor) iFlags |= RCIL_CURSORCHANGED;
  return iFlags;
}

void CRConAutoComplete::Reset(void) {
  if (rcac_ctSuspend <= 0) rcac_bReset = TRUE;
}
