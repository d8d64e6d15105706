// Recording parse errors: the error list, the marker over the offending
// region and the exception that carries the region's text to the nearest
// recovery point.

#include "Macro/Parser/MacroParser.h"
#include "Macro/Markers/MacroSourceMarkers.h"
#include "Engine/Base/Log/Log.h"

#include <algorithm>

void macReportError(CExceptionContext &ec, const char *strMessage, INDEX iLine) {
  CStatementErrorMarker *pmsm = macNewMarker<CStatementErrorMarker>();
  CExceptionContext ecRead(&ec);
  CMacroToken *ptok = macCurrentToken(ecRead);
  const INDEX iFrom = macOffsetBefore();
  // Set when reading stopped one token past an opening brace: the region
  // ends at the brace, and the token after it, still current, is read again
  // as what follows; kept in the region too, it would double on every
  // rebuild of the text.
  INDEX iBraceStart = -1;
  INDEX iBraceEnd = -1;
  if (ptok != nullptr) {
    macMarkerStartAt(pmsm, ptok);
    // Read on to the end of the offending region. A comment holds the line
    // end after it, so it ends the region as a line end does and stays
    // current; reading past it would take the next line's first token.
    for (;;) {
      const INDEX iKind = ptok->mtk_iKind;
      if (iKind == TID_LINE_END || iKind == TID_COMMENT) break;
      const INDEX iStart = ptok->mtk_iStart;
      const INDEX iEnd = ptok->mtk_iEnd;
      ptok = macNextToken(ecRead);
      if (ptok == nullptr) break;
      if (iKind == '{') {
        iBraceStart = iStart;
        iBraceEnd = iEnd;
        break;
      }
      if (iKind == TID_END) break;
    }
  }
  macSetErrorRegionEnd(iBraceEnd);
  const CString strOffending = macSourceText(iFrom, macOffsetAfterError());
  if (ecRead.HasException()) {
    conError("%1\n", ecRead.GetText());
    ecRead.ClearException();
    macDeleteMarker(pmsm);
  } else {
    CExceptionContext ecCurrent;
    CMacroToken *ptokLast = macCurrentToken(ecCurrent);
    if (iBraceEnd >= 0) {
      macPositionOfOffset(std::max<INDEX>(iBraceEnd - 1, iBraceStart), pmsm->msm_iEndLine, pmsm->msm_iEndColumn);
    } else if (ptokLast != nullptr) {
      macMarkerEndAt(pmsm, ptokLast);
      if (ptokLast->mtk_iKind == TID_END && ptokLast->mtk_iEnd > 0) {
        macPositionOfOffset(ptokLast->mtk_iEnd - 1, pmsm->msm_iEndLine, pmsm->msm_iEndColumn);
      }
    }
    macAddMarker(pmsm);
  }
  const INDEX iError = macAppendError(strMessage, iLine);
  ec.SetException(excNew<CMacroException>(strOffending.ConstData(), iError));
}

void macRecordOwnParseFailure(CExceptionContext &ecOwn) {
  if (CMacroException *pmex = macGetMacroException(ecOwn)) macAppendError(pmex->GetText(), 0);
  ecOwn.ClearException();
}
