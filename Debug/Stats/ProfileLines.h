#pragma once
// The profile tree as text lines: one line per shown scope with its mark,
// name, value, time, share of the frame and recorded maximum (marked "!" to
// "!!!!" by how far the time passed it), and the selection's pending
// commands (filter, close, open) applied at the selected line. Main thread.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CProfileTimer;

struct SProfileLineOutput {
  CString plo_strText;
  INDEX plo_ctLines = 0;
  INDEX plo_pixWidth = 80;            // the output's width in characters
  DOUBLE plo_dFrameMilliseconds = 0;  // the frame's time the shares divide
  DOUBLE plo_dTicksPerMillisecond = 1;
  CProfileTimer *plo_pptHiddenTop = nullptr;  // prints nothing of its own
  CProfileTimer *plo_pptRoot = nullptr;       // prints "globals:"
  INDEX plo_iSelectedLine = -1;
  BOOL plo_bToggleFilter = FALSE;
  BOOL plo_bClose = FALSE;
  BOOL plo_bOpen = FALSE;
};

// Writes the node's lines and, but for the node the output starts from
// (unless that is the hidden top), those of its following siblings.
void dbgPrintProfileLines(SProfileLineOutput &plo, CProfileTimer *ppt);
// The line of one node without children or selection, as the output writes
// it at that depth.
CString dbgFormatProfileLine(const SProfileLineOutput &plo, const CProfileTimer &pt, INDEX iDepth);
// The names from the outermost scope below the root (or below the tree's
// top) down to the scope, joined with "/"; empty for the root or no scope.
CString dbgGetProfileScopePath(const CProfileTimer *ppt, const CProfileTimer *pptRoot);
