// A function definition after its "Macro" keyword: name, hint class and
// the block with its On-handlers.

#include "Macro/Parser/MacroParser.h"
#include "Macro/Program/MacroFunction.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/TextStatements.h"
#include "Macro/Markers/MacroSourceMarkers.h"
#include "Engine/Reflection/TypeRegistry.h"

void CMacroFunction::Parse(CExceptionContext &ec) {
  macClearHintedVariables();
  INDEX iStart = macOffsetBefore();
  CExceptionContext ecFunction(&ec);
  do {
    // The name.
    CMacroToken *ptok = macNextToken(ecFunction);
    if (ptok == nullptr) break;
    CMacroProgramSourceMarker *pmsmName = macNewMarker<CMacroProgramSourceMarker>();
    if (ptok->mtk_iKind == TID_IDENTIFIER || ptok->mtk_iKind == '?') {
      mf_idName = ptok->mtk_iKind == '?' ? IDENT() : IDENT(ptok->mtk_strText.ConstData());
      macMarkerOverToken(pmsmName, ptok);
      macAddMarker(pmsmName);
    } else {
      mf_idName = IDENT();
      macUnreadTokens(1);
      macDeleteMarker(pmsmName);
    }
    // The hint class.
    macSetCurrentHintClass(nullptr);
    ptok = macNextToken(ecFunction);
    if (ptok == nullptr) break;
    CThisHintSourceMarker *pmsmHint = macNewMarker<CThisHintSourceMarker>();
    if (ptok->mtk_iKind == TID_IDENTIFIER || ptok->mtk_iKind == '?') {
      mf_idHintClass = ptok->mtk_iKind == '?' ? IDENT() : IDENT(ptok->mtk_strText.ConstData());
      if (!mf_idHintClass.IsEmpty()) macSetCurrentHintClass(mdFindDataType(mf_idHintClass));
      pmsmHint->thsm_pdtClass = macGetCurrentHintClass();
      macMarkerOverToken(pmsmHint, ptok);
      macAddMarker(pmsmHint);
    } else {
      mf_idHintClass = IDENT();
      macUnreadTokens(1);
      macDeleteMarker(pmsmHint);
    }
    // Line ends and comments up to the block are dropped.
    INDEX ctSkipped = 0;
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
