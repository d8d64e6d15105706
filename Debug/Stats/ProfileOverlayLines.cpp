/*
 * Connects the pending navigation requests and the profiler's report state to the line printer.
 * Each call moves the selection, hands over the commands, empties the requests, prints the tree
 * and gives back the selected line and line count. The count is remembered to limit the next
 * call's moves.
 */
#include "Debug/Stats/ProfileOverlayLines.h"
#include "Debug/Stats/ProfileLines.h"
#include "Debug/Stats/ProfilerNavigation.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/ProfileFilter.h"
#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/DrawPorts/ProfileOverlay.h"
#include <algorithm>

// The lines of the last output (none before the first): up and down moves
// stay among them.
static INDEX _ctProfileOverlayLastLines = 0;

CString dbgWriteProfileOverlayLines(INDEX ctColumns, INDEX &iSelectedLine, INDEX &ctLines) {
  SProfilerNavigation &pn = dbgProfilerNavigation;
  const SProfileReportState &prs = prfReportState;
  static const IDENT idGlobals("globals:");
  CProfileTimer *pptTop = prfGetRootNode();
  SProfileLineOutput plo;
  plo.plo_pixWidth = ctColumns;
  plo.plo_dFrameMilliseconds = prs.prs_dSecondsPerFrame * 1000.0;
  const SQUAD sqClock = timGetProcessorClock();
  // A clock of 2000000000 ticks a second gives 2000000 per millisecond.
  plo.plo_dTicksPerMillisecond = sqClock > 0 ? (DOUBLE)sqClock / 1000.0 : 1.0;
  plo.plo_pptHiddenTop = pptTop;
  plo.plo_pptRoot = pptTop->FindChild(idGlobals);
  iSelectedLine += pn.pn_ctDown - pn.pn_ctUp;
  // With 10 lines last time, a selection of 8 and three moves down, 11 becomes 9.
  if (_ctProfileOverlayLastLines > 0) iSelectedLine = std::min(iSelectedLine, _ctProfileOverlayLastLines - 1);
  iSelectedLine = std::max<INDEX>(iSelectedLine, 0);
  plo.plo_iSelectedLine = iSelectedLine;
  plo.plo_bClose = pn.pn_ctCollapse > 0;
  plo.plo_bOpen = pn.pn_ctExpand > 0;
  plo.plo_bToggleFilter = pn.pn_ctOpen > 0;
  // Emptied once read, so that a request acts in one output only.
  pn = SProfilerNavigation();
  // While a filter is set the output starts at the scope it finds.
  CProfileTimer *pptStart = prs.prs_strOutputFilter.IsEmpty() ? nullptr : prfFindNodeByFilter(pptTop);
  // The start was chosen before this call, so a filter toggled while printing changes the start of
  // the next output.
  dbgPrintProfileLines(plo, pptStart != nullptr ? pptStart : pptTop);
  // Closing a scope may have moved the selection to its parent.
  iSelectedLine = plo.plo_iSelectedLine;
  ctLines = plo.plo_ctLines;
  _ctProfileOverlayLastLines = ctLines;
  return plo.plo_strText;
}

// The comma expression sets the overlay's writer pointer while statics are initialised; the BOOL
// only carries it.
static const BOOL _bProfileOverlayLinesRegistered = (gfx_pProfileLinesWriter = dbgWriteProfileOverlayLines, TRUE);
