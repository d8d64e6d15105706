/*
 * Checks and reads the small pieces of a statement's line for the Parse operations. Each step
 * looks at the exception context right after fetching a token and stops there, so a reader's
 * failure is not covered by a second message. macEndStatementParse comes last and settles whatever
 * is pending.
 */
#include "Macro/Statements/StatementParsing.h"
#include "Macro/Parser/MacroExpressionParser.h"
#include "Macro/Program/MacroExpression.h"

BOOL macExpectToken(CExceptionContext &ec, INDEX iKind, const char *strMessage) {
  CMacroToken *ptok = macCurrentToken(ec);
  if (ec.HasException()) return FALSE;
  if (ptok->mtk_iKind == iKind) return TRUE;
  macReportError(ec, strMessage, macCurrentLine());
  return FALSE;
}

CMacroExpression *macParseNextExpression(CExceptionContext &ec) {
  macNextToken(ec);
  if (ec.HasException()) return nullptr;
  CMacroExpression *pme = macParseExpression(ec, 0);
  if (ec.HasException()) {
    // The parser may hand back an expression along with the exception; deleting it means the
    // caller owns a result only on success.
    macDeleteSegment(pme);
    return nullptr;
  }
  return pme;
}

BOOL macReadNameToken(CExceptionContext &ec, IDENT &idName, const char *strMessage) {
  CMacroToken *ptok = macCurrentToken(ec);
  if (ec.HasException()) return FALSE;
  if (ptok->mtk_iKind == '?') {
    idName = IDENT();
    return TRUE;
  }
  if (ptok->mtk_iKind != TID_IDENTIFIER) {
    macReportError(ec, strMessage, macCurrentLine());
    return FALSE;
  }
  idName = IDENT(ptok->mtk_strText);
  return TRUE;
}

void macExpectLineEnd(CExceptionContext &ec, const char *strMessage) {
  if (macExpectToken(ec, TID_LINE_END, strMessage)) macNextToken(ec);
}

void macEndStatementParse(CExceptionContext &ecOwn) {
  // Read before the failure is recorded, because recording drops it from the context.
  const BOOL bFailed = ecOwn.HasException();
  macRecordOwnParseFailure(ecOwn);
  if (!bFailed) return;
  CExceptionContext ecSkip;
  macSkipLineEnd(ecSkip);
}
