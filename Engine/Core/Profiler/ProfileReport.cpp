#include "Engine/Core/Profiler/ProfileReport.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Profiler/ProfileFilter.h"

SProfileReportState prfReportState;

CString prfFormatFrameSummary(INDEX ctFrames, DOUBLE dIntervalSeconds, DOUBLE dSecondsPerFrame,
                              DOUBLE dOverheadSeconds) {
  const DOUBLE dFPS = dSecondsPerFrame > 0.0 ? 1.0 / dSecondsPerFrame : 0.0;
  // The formatter prints single precision.
  return CString::PrintF("%1 frame(s) took %2 sec (%3 ms, %4 FPS)\n (~%5 ms profiler overhead)", ctFrames,
                         fmtOption((FLOAT)dIntervalSeconds, ".1f"), fmtOption((FLOAT)(dSecondsPerFrame * 1000.0), ".1f"),
                         fmtOption((FLOAT)dFPS, ".1f"), fmtOption((FLOAT)(dOverheadSeconds * 1000.0), ".0f"));
}

// The scope at the path, the root when the path leads nowhere.
static CProfileTimer *FindSelectedScope(const CString &strPath) {
  CProfileTimer *ppt = prfGetRootNode();
  CString strRest = strPath;
  while (!strRest.IsEmpty()) {
    const CString strName = CString::SplitAtFirst(strRest, "/");
    if (strName.IsEmpty()) continue;
    CProfileTimer *pptChild = ppt->FindChild(IDENT::FromString(strName));
    if (pptChild == nullptr) return prfGetRootNode();
    ppt = pptChild;
  }
  return ppt;
}

// The filter's scope while a filter is set, else the selected path's.
static CProfileTimer *FindReportScope(const SProfileReportState &prs) {
  if (prs.prs_strOutputFilter.IsEmpty()) return FindSelectedScope(prs.prs_strSelectedPath);
  CProfileTimer *ppt = prfFindNodeByFilter(prfGetRootNode());
  return ppt != nullptr ? ppt : prfGetRootNode();
}

static void AppendScopeRows(CString &strRows, CProfileTimer *pptParent, INDEX iDepth, DOUBLE dTicksPerMs,
                            INDEX ctFrames) {
  for (CProfileTimer *ppt = pptParent->GetFirstChild(); ppt != nullptr; ppt = ppt->GetNextSibling()) {
    SQUAD sqTicks = 0;
    SLONG ctSamples = 0;
    ULONG ulFlags = 0;
    ppt->ReadTotals(sqTicks, ctSamples, ulFlags);
    const BOOL bOpen = (ulFlags & PTF_OPEN) != 0;
    const char *strMark = ppt->GetFirstChild() == nullptr ? " " : bOpen ? "-" : "+";
    for (INDEX i = 0; i < iDepth; i++) strRows += "  ";
    strRows += CString::PrintF("%1%2  %3 ms  %4\n", strMark, ppt->pt_idName.GetName(),
                               fmtOption((FLOAT)((DOUBLE)sqTicks / dTicksPerMs / ctFrames), ".2f"),
                               fmtOption((FLOAT)ctSamples / ctFrames, ".1f"));
    if (bOpen) AppendScopeRows(strRows, ppt, iDepth + 1, dTicksPerMs, ctFrames);
  }
}

CString prfBuildReportText(void) {
  SProfileReportState &prs = prfReportState;
  const SQUAD sqClock = timGetProcessorClock();
  const DOUBLE dTicksPerMs = sqClock > 0 ? (DOUBLE)sqClock / 1000.0 : 1.0;
  CString strRows;
  AppendScopeRows(strRows, FindReportScope(prs), 0, dTicksPerMs,
                  prs.prs_ctFrames > 0 ? prs.prs_ctFrames : 1);
  prs.prs_strReport = strRows;
  if (prs.prs_bPrintRequested) {
    prs.prs_bPrintRequested = FALSE;
    conLog("%1\n", strRows);
  }
  return strRows;
}

void prfTakeReportFrame(DOUBLE dNowSeconds, DOUBLE dIntervalSeconds) {
  SProfileReportState &prs = prfReportState;
  // A paused game keeps the figures of the moment of the pause.
  if (prf_bProfileFrozen) return;
  if (prs.prs_dIntervalStart < 0.0) {
    prs.prs_dIntervalStart = dNowSeconds;
    prs.prs_ctFramesCounting = 0;
    return;
  }
  prs.prs_ctFramesCounting++;
  const DOUBLE dElapsed = dNowSeconds - prs.prs_dIntervalStart;
  if (dElapsed < dIntervalSeconds) return;
  prs.prs_ctFrames = prs.prs_ctFramesCounting;
  prs.prs_dSecondsPerFrame = dElapsed / prs.prs_ctFramesCounting;
  prs.prs_dOverheadPerFrame = prs.prs_dOverheadSeconds / prs.prs_ctFramesCounting;
  prs.prs_dOverheadSeconds = 0.0;
  prfBuildReportText();
  prfTakeShownFigures(prs.prs_ctFramesCounting);
  prs.prs_ctFramesCounting = 0;
  prs.prs_dIntervalStart = dNowSeconds;
}
