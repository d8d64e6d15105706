/*
 * Walks the profile tree depth first and appends a text line for each visible scope, going down
 * only into open ones. Each scope is given its line number as it is printed, and the line count
 * must stay in step with the line breaks written, because the selection is matched by that number.
 * Commands waiting for the selected line are applied in the middle of the walk and change the open
 * flags that this and later outputs read.
 */
#include "Debug/Stats/ProfileLines.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Profiler/ProfileFilter.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

CString dbgGetProfileScopePath(const CProfileTimer *ppt, const CProfileTimer *pptRoot) {
  CString strPath;
  // The tree's top (no parent) is the hidden one: no part of a path.
  for (; ppt != nullptr && ppt != pptRoot && ppt->pt_pptParent != nullptr; ppt = ppt->pt_pptParent) {
    const CString strName = ppt->pt_idName.GetName();
    // The walk goes upwards, so each name is put in front: "c", then "b/c", then "a/b/c".
    strPath = strPath.IsEmpty() ? strName : strName + "/" + strPath;
  }
  return strPath;
}

// The excess of a time over its maximum, in fractions of the frame.
static const char *ProfileExcessMark(DOUBLE dExcess) {
  if (dExcess <= 0.1) return "!";
  if (dExcess <= 0.2) return "!!";
  if (dExcess <= 0.3) return "!!!";
  return "!!!!";
}

CString dbgFormatProfileLine(const SProfileLineOutput &plo, const CProfileTimer &pt, INDEX iDepth) {
  CString str;
  // Depths 0 and 1 are not indented; depth 3 gets two spaces.
  for (INDEX i = 1; i < iDepth; i++) str += " ";
  const BOOL bChildren = pt.GetFirstChild() != nullptr;
  str += !bChildren ? " " : (pt.pt_ulFlags & PTF_OPEN) ? "-" : "+";
  str += pt.pt_idName.GetName();
  // The numbers start 40 characters before the right edge, but not before column 20: a width of 80
  // gives 40, a width of 50 gives 20. A longer name is not cut and pushes its numbers to the
  // right.
  const INDEX ctColumn = std::max<INDEX>(plo.plo_pixWidth - 40, 20);
  while (str.Length() < ctColumn) str += " ";
  const BOOL bTimed = pt.pt_sqShownTicks != 0;
  // A scope with neither time nor value shows its count instead, with no share or maximum.
  if (!bTimed && pt.pt_fShownValue == 0) {
    str += CString::PrintF("%1", fmtOption((INDEX)std::lround(pt.pt_fShownCount), "6"));
    return str + "\n";
  }
  // Clamped before rounding so that a huge value still fits the integer it is cast to.
  const FLOAT fValue = std::clamp(pt.pt_fShownValue, -2e9f, 2e9f);
  str += CString::PrintF("%1", fmtOption((INDEX)std::lround(fValue), "6"));
  const DOUBLE dMs = (DOUBLE)pt.pt_sqShownTicks / std::max(plo.plo_dTicksPerMillisecond, 1e-9);
  if (bTimed) {
    const DOUBLE dShare = plo.plo_dFrameMilliseconds > 0 ? 100.0 * dMs / plo.plo_dFrameMilliseconds : 0.0;
    // Cut off, not rounded, and held to two digits: 12.9 shows as 12, and a full 100 as 99.
    const INDEX iShare = (INDEX)std::clamp(std::trunc(dShare), 0.0, 99.0);
    str += CString::PrintF(" %1 (%2%%)", fmtOption((FLOAT)dMs, "5.1f"), fmtOption(iShare, "2"));
  }
  if (pt.pt_fMaxMilliseconds > 0) {
    str += CString::PrintF(" max %1", fmtOption(pt.pt_fMaxMilliseconds, "5.1f"));
    if (dMs > pt.pt_fMaxMilliseconds && plo.plo_dFrameMilliseconds > 0) {
      // With a frame of 20 ms, a maximum of 5 and a time of 8, the excess is 3 / 20 = 0.15, which
      // gives "!!".
      str += ProfileExcessMark((dMs - pt.pt_fMaxMilliseconds) / plo.plo_dFrameMilliseconds);
    }
  }
  return str + "\n";
}

// The selection's pending commands at its line.
static void ApplyProfileCommands(SProfileLineOutput &plo, CProfileTimer &pt) {
  if (plo.plo_bToggleFilter) {
    prfSelectProfileOutputFilter(pt.pt_idName.GetName(), dbgGetProfileScopePath(&pt, plo.plo_pptRoot));
  }
  // An open scope with children closes itself; otherwise its parent is closed and takes the
  // selection. The parent's line is already written and its loop is still running, so that closing
  // shows in the next output.
  if (plo.plo_bClose) {
    if ((pt.pt_ulFlags & PTF_OPEN) && pt.GetFirstChild() != nullptr) {
      pt.pt_ulFlags &= ~PTF_OPEN;
    } else if (pt.pt_pptParent != nullptr) {
      pt.pt_pptParent->pt_ulFlags &= ~PTF_OPEN;
      plo.plo_iSelectedLine = pt.pt_pptParent->pt_iLine;
    }
  }
  if (plo.plo_bOpen) pt.pt_ulFlags |= PTF_OPEN;
  // Cleared so that a command acts on one line only.
  plo.plo_bToggleFilter = plo.plo_bClose = plo.plo_bOpen = FALSE;
}

static void PrintProfileNode(SProfileLineOutput &plo, CProfileTimer *ppt, INDEX iDepth, BOOL bSiblings) {
  for (; ppt != nullptr; ppt = bSiblings ? ppt->GetNextSibling() : nullptr) {
    const BOOL bHidden = ppt == plo.plo_pptHiddenTop;
    if (ppt == plo.plo_pptRoot) {
      ppt->pt_iLine = plo.plo_ctLines++;
      plo.plo_strText += "globals:\n";
      // Opened again at every output, so closing the globals does not last.
      ppt->pt_ulFlags |= PTF_OPEN;
      PrintProfileNode(plo, ppt->GetFirstChild(), iDepth + 1, TRUE);
      plo.plo_strText += "\n";
      // The empty line after the globals takes a number too, which keeps later numbers right.
      plo.plo_ctLines++;
      continue;
    }
    if (!bHidden) {
      ppt->pt_iLine = plo.plo_ctLines;
      plo.plo_strText += dbgFormatProfileLine(plo, *ppt, iDepth);
      if (plo.plo_ctLines == plo.plo_iSelectedLine) ApplyProfileCommands(plo, *ppt);
      plo.plo_ctLines++;
    }
    // The flag is read after the commands, so a scope just opened or closed shows or hides its
    // children in this output, though its own mark is still the old one.
    if (bHidden || (ppt->pt_ulFlags & PTF_OPEN)) PrintProfileNode(plo, ppt->GetFirstChild(), iDepth + 1, TRUE);
  }
}

void dbgPrintProfileLines(SProfileLineOutput &plo, CProfileTimer *ppt) {
  // The start's own siblings follow only when it is the hidden top.
  PrintProfileNode(plo, ppt, 0, FALSE);
  if (ppt != nullptr && ppt == plo.plo_pptHiddenTop) PrintProfileNode(plo, ppt->GetNextSibling(), 0, TRUE);
}
