/*
 * Browses by fixing the prefix on the first step after a reset; later steps keep it although the
 * line now shows entries.
 */
#include "Console/RCon/RConCommandHistory.h"

INDEX CRConCommandHistory::Step(const char *strTyped, INDEX iDirection) {
  if (rcch_bReset) {
    rcch_strPrefix = strTyped != nullptr ? strTyped : "";
    rcch_iPosition = -1;
    rcch_bReset = FALSE;
  }
  rcch_iPosition = rcch_rcclList.FindPrefixed(rcch_strPrefix, rcch_iPosition, iDirection > 0, TRUE);
  return rcch_iPosition;
}

void CRConCommandHistory::ResetBrowsing(void) {
  if (rcch_ctSuspend == 0) rcch_bReset = TRUE;
}
