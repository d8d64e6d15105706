#pragma once
// A client's command history and its browsing state: browsing looks for
// entries that begin with what was typed before it began, and any edit of
// the line (unless suspended) makes the next step start over.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Console/RCon/RConCommandList.h"

class CDataType;

class CRConCommandHistory {
public:
  BOOL rcch_bReset = TRUE;     // the next step takes the typed text as the prefix
  INDEX rcch_ctSuspend = 0;    // above 0, edits do not restart browsing
  INDEX rcch_iPosition = 0;    // the entry browsing stands on; -1 none
  CString rcch_strPrefix;
  CRConCommandList rcch_rcclList;

  // One browsing step: +1 towards older entries (from the newest), -1
  // towards newer ones (from the oldest), wrapping. The entry's index, or -1
  // when none begins with the prefix.
  INDEX Step(const char *strTyped, INDEX iDirection);
  // Restarts browsing unless suspended.
  void ResetBrowsing(void);
};
