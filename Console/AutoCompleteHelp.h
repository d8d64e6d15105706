#pragma once
// The help box beside the console's auto-completion list: the help of the
// selected console variable, never with a secret variable's value.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include <vector>

// The console's auto-completion list as the help box reads it.
struct SAutoCompleteList {
  BOOL acl_bShown = FALSE;
  INDEX acl_iSelected = -1;
  FLOAT acl_fRowHeight = 16.0f;
  FLOAT acl_fScrollOffset = 0.0f;
  std::vector<CString> acl_astrEntries;
};
extern SAutoCompleteList con_aclAutoComplete;

// The box that would be drawn: top-left, size and text; FALSE when nothing
// is drawn (list hidden, nothing selected, no such console variable).
BOOL conLayoutAutoCompleteHelp(const SAutoCompleteList &acl, FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT &fTop,
                               FLOAT &fHeight, CString &strText);
// Draws the help of the selected entry at (x, y) and width.
void conDrawAutoCompleteHelp(FLOAT fX, FLOAT fY, FLOAT fWidth);
