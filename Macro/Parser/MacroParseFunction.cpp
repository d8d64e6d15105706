// A function definition after its "Macro" keyword: name, hint class and
// the block with its On-handlers.

#include "Macro/Parser/MacroParser.h"
#include "Macro/Program/MacroFunction.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/TextStatements.h"
#include "Macro/Markers/MacroSourceMarkers.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

// A word of the function header: a name, or '?' for none, under its
// marker; any other token is pushed back and the marker dropped. For the
// hint class the named class becomes the current hint class. False when the
// lexer failed.
static BOOL ReadHeaderWord(CExceptionContext &ec, CMacroSourceMarker *pmsm, IDENT &idWord, BOOL bHintClass = FALSE) {
  idWord = IDENT();
  CMacroToken *ptok = macNextToken(ec);
  if (ptok == nullptr) {
    macDeleteMarker(pmsm);
    return FALSE;
  }
  if (ptok->mtk_iKind != TID_IDENTIFIER && ptok->mtk_iKind != '?') {
    macUnreadTokens(1);
    macDeleteMarker(pmsm);
    return TRUE;
  }
  if (ptok->mtk_iKind == TID_IDENTIFIER) idWord = IDENT(ptok->mtk_strText.ConstData());
  if (bHintClass) {
    if (!idWord.IsEmpty()) macSetCurrentHintClass(mdFindDataType(idWord));
    static_cast<CThisHintSourceMarker *>(pmsm)->thsm_pdtClass = macGetCurrentHintClass();
  }
  macMarkerOverToken(pmsm, ptok);
  macAddMarker(pmsm);
  return TRUE;
}

void CMacroFunction::Parse(CExceptionContext &ec) {
  macClearHintedVariables();
  INDEX iStart = macOffsetBefore();
  CExceptionContext ecFunction(&ec);
  do {
    // The name, then the hint class.
    if (!ReadHeaderWord(ecFunction, macNewMarker<CMacroProgramSourceMarker>(), mf_idName)) break;
    macSetCurrentHintClass(nullptr);
    if (!ReadHeaderWord(ecFunction, macNewMarker<CThisHintSourceMarker>(), mf_idHintClass, TRUE)) break;
    // Line ends and comments up to the block are dropped.
    INDEX ctSkipped = 0;
    CMacroToken *ptok = nullptr;
    for (;;) {
      ptok = macNextToken(ecFunction);
      if (ptok == nullptr || (ptok->mtk_iKind != TID_LINE_END && ptok->mtk_iKind != TID_COMMENT)) break;
      ctSkipped++;
    }
    if (ptok == nullptr) break;
    iStart = macOffsetBefore();
    macDeleteOwned(mf_pmsbStatementBlock);
    CMacroStatementBlock *pmsb = macNewSegment<CMacroStatementBlock>(TRUE);
    mf_pmsbStatementBlock = pmsb;
    if (ptok->mtk_iKind == '{') {
      CMacroNestingLevel mnl(ecFunction);
      if (!ecFunction.HasException()) pmsb->Parse(ecFunction);
    } else {
      macUnreadTokens(ctSkipped);
      macReportError(ecFunction, "Function definition is missing.", macCurrentLine());
    }
  } while (FALSE);

  if (CMacroException *pmex = macGetMacroException(ecFunction)) {
    const INDEX iError = pmex->GetErrorIndex();
    ecFunction.ClearException();
    const CString strRest = macSourceText(iStart, macOffsetBefore());
    macDeleteOwned(mf_pmsbStatementBlock);
    mf_pmsbStatementBlock = macNewSegment<CMacroStatementError>("", macTrimmedText(strRest).ConstData(), iError);
    CExceptionContext ecSkip(&ec);
    macSkipLineEnd(ecSkip);
    ec.TakeException(ecSkip);
  } else if (ecFunction.HasException()) {
    // The lexer failed inside the header.
    macAppendError(ecFunction.GetText(), 0);
    ecFunction.ClearException();
  }
}
