// The statement-level grammar: a block's statements one per line, the
// keyword dispatch, the block end and the On-handlers after a function's
// block. Failures become error statements that keep their text.

#include "Macro/Parser/MacroParser.h"
#include "Macro/Parser/MacroExpressionParser.h"
#include "Macro/Program/MacroFunction.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/ControlStatements.h"
#include "Macro/Statements/TextStatements.h"
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Markers/MacroSourceMarkers.h"
#include "Macro/Program/MacroArrays.h"

// Parses a block in two steps per statement: macParseStatement looks at the first token and
// creates an object with its marker, then macParseBlockBody calls that object's Parse to read the
// rest. A macro error in either step is cleared and the source text of the line is stored as an
// error statement in its place, so the loop goes on with what follows. On-handlers work in a
// similar way, but the first failed handler ends their list. The helper here trims the text that
// such error entries keep.
CString macTrimmedText(const CString &str) {
  const char *pchBegin = str.ConstData();
  const char *pchEnd = pchBegin + str.Length();
  while (pchBegin < pchEnd && (*pchBegin == ' ' || *pchBegin == '\t' || *pchBegin == '\r' || *pchBegin == '\n')) pchBegin++;
  while (pchEnd > pchBegin && (pchEnd[-1] == ' ' || pchEnd[-1] == '\t' || pchEnd[-1] == '\r' || pchEnd[-1] == '\n')) pchEnd--;
  CString strOut;
  // For "\t x = 1 \r\n" the two pointers close in on "x = 1", so 5 characters are copied. Text
  // made of blanks alone leaves them equal and gives a length of 0.
  strOut.Assign(pchBegin, (INDEX)(pchEnd - pchBegin));
  return strOut;
}

// The variable marker of a name: by what the editing side knows of it.
static CMacroSourceMarker *NewAssignedVariableMarker(const IDENT &idVar) {
  // Three cases: an unknown name gets an error marker without the name, a known one with a value
  // gets the plain variable marker, and a known one without a value gets an error marker that
  // carries the name.
  if (!macVariableExists(idVar)) return macNewMarker<CErrorVarSourceMarker>();
  if (macVariableHasValue(idVar)) return macNewMarker<CVarSourceMarker>(idVar);
  return macNewMarker<CErrorVarSourceMarker>(idVar);
}

// Only creates the statement; the caller still has to call its Parse. Apart from an opening brace,
// every successful path runs to the shared marker code at the end. The error paths return null
// with the exception pending, so anything created before them must be deleted first.
CMacroStatement *macParseStatement(CMacroStatementBlock *, CExceptionContext &ec, CMacroToken *ptokFirst) {
  if (ptokFirst == nullptr) {
    ptokFirst = macCurrentToken(ec);
    if (ptokFirst == nullptr) return nullptr;
  }
  CMacroStatement *pms = nullptr;
  CMacroSourceMarker *pmsm = nullptr;
  switch (ptokFirst->mtk_iKind) {
    case '?': {
      pms = macNewSegment<CVarAssignmentStatement>();
      pmsm = macNewMarker<CVarSourceMarker>(IDENT("?"));
      // The '=' stays read, so on success it is the current token and the marker set below ends on
      // it.
      if (!macNextTokenIs('=')) {
        macDeleteSegment(pms);
        macDeleteMarker(pmsm);
        macReportError(ec, "'=' expected after variable name.", macCurrentLine());
        return nullptr;
      }
      break;
    }
    // Returns at once, so a nested block gets no marker of its own.
    case '{': return macNewSegment<CMacroStatementBlock>(TRUE);
    case MKW_VAR: case MKW_GLOBAL: pms = macNewSegment<CVarTypeHintStatement>(); break;
    case MKW_ACTION: pms = macNewSegment<CObjectActionStatement>(); break;
    case MKW_ACTIONASYNC: pms = macNewSegment<CObjectActionAsyncStatement>(); break;
    case MKW_RUN: {
      CMacroStatementRunMacro *pmsr = macNewSegment<CMacroStatementRunMacro>();
      // Looks one token ahead: "each" stays consumed, while any other token is pushed back for the
      // statement's own Parse.
      if (macNextTokenIs(MKW_EACH)) pmsr->ms_bRunOnEach = TRUE;
      else macUnreadTokens(1);
      pms = pmsr;
      break;
    }
    case MKW_RUNASYNC: pms = macNewSegment<CMacroStatementRunAsyncMacro>(); break;
    case MKW_WAIT: pms = macNewSegment<CMacroStatementWait>(); break;
    case MKW_SEND: {
      // Checked before the statement is created, so the error path has nothing to delete.
      if (!macNextTokenIs(MKW_EVENT)) {
        macReportError(ec, "'event' expected after 'Send'.", macCurrentLine());
        return nullptr;
      }
      pms = macNewSegment<CMacroStatementNotify>();
      break;
    }
    case MKW_PRINT: pms = macNewSegment<CMacroStatementPrint>(); break;
    case MKW_IF: pms = macNewSegment<CMacroStatementIf>(); break;
    case MKW_FOREACH: pms = macNewSegment<CMacroStatementForeach>(); break;
    case MKW_FOR: pms = macNewSegment<CMacroStatementFor>(); break;
    case MKW_BREAK: pms = macNewSegment<CMacroStatementBreak>(); break;
    case MKW_EXITTHREAD: pms = macNewSegment<CMacroStatementExitThread>(); break;
    case MKW_EXITALLTHREADS: pms = macNewSegment<CMacroStatementExitAllThreads>(); break;
    case TID_IDENTIFIER: {
      const IDENT idVar(ptokFirst->mtk_strText.ConstData());
      // Done before the '=' test, so the name counts as hinted even when the rest of the line
      // fails.
      macAddHintedVariable(idVar);
      if (!macNextTokenIs('=')) {
        // The shared marker code below is not reached on this path, so the name is marked here
        // before the error is reported.
        CStatementSourceMarker *pmsmName = macNewMarker<CStatementSourceMarker>();
        macMarkerOverToken(pmsmName, ptokFirst);
        macAddMarker(pmsmName);
        macReportError(ec, "'=' expected after variable name.", macCurrentLine());
        return nullptr;
      }
      pms = macNewSegment<CVarAssignmentStatement>(idVar);
      pmsm = NewAssignedVariableMarker(idVar);
      break;
    }
    case TID_LINE_END: pms = macNewSegment<CMacroStatementNewLine>(); break;
    case TID_COMMENT: {
      pms = macNewSegment<CMacroStatementComment>(ptokFirst->mtk_strText.ConstData());
      pmsm = macNewMarker<CCommentSourceMarker>();
      break;
    }
    default:
      macReportError(ec, "unknown statement type.", ptokFirst->mtk_iLine);
      return nullptr;
  }
  // Cases that chose no special marker get the general one. It runs from the first token to the
  // current one, so "Send event" is covered from "Send" to the end of "event".
  if (pmsm == nullptr) pmsm = macNewMarker<CStatementSourceMarker>();
  macMarkerStartAt(pmsm, ptokFirst);
  macMarkerEndAtCurrent(pmsm);
  macAddMarker(pmsm);
  return pms;
}

// Each pass needs the statement's first token to be current. Leaving the loop by break still goes
// through the block end check at the bottom; only a missing current token returns without it.
void macParseBlockBody(CMacroStatementBlock *pmsb, CExceptionContext &ec) {
  for (;;) {
    CMacroToken *ptok = macCurrentToken(ec);
    if (ptok == nullptr) return;
    if (ptok->mtk_iKind == '}' || ptok->mtk_iKind == TID_END) break;
    // Taken now because the parse below moves the current token on; both the first word and the
    // offset behind it are needed if the statement fails.
    const CString strFirst = macLastTokenText();
    const INDEX iStart = macOffsetAfter();
    const INDEX iFirstKind = ptok->mtk_iKind;
    CExceptionContext ecStatement(&ec);
    CMacroStatement *pms = macParseStatement(pmsb, ecStatement, ptok);
    if (!ecStatement.HasException()) {
      // Here the first token is the whole statement, so it is read past before Parse is called.
      if (iFirstKind == TID_LINE_END || iFirstKind == TID_COMMENT) macNextToken(ecStatement);
      if (pms != nullptr && !ecStatement.HasException()) pms->Parse(ecStatement);
    }
    if (CMacroException *pmex = macGetMacroException(ecStatement)) {
      const INDEX iError = pmex->GetErrorIndex();
      CString strCut = macSourceText(iStart, macOffsetAfterError());
      CString strStatement;
      // An existing object means that the keyword was accepted and its Parse failed: "Wait )" is
      // kept as statement "Wait" with the rest ")". A null one means the line was not recognised,
      // so "x 5" is kept whole as the rest, with an empty statement name.
      if (pms != nullptr) {
        macDeleteSegment(pms);
        strStatement = strFirst;
      } else {
        strCut = strFirst + strCut;
      }
      ecStatement.ClearException();
      // A context of its own, so a failure while skipping can be told from the error just handled.
      // Such a failure ends the loop, but only after the error statement has been added.
      CExceptionContext ecSkip(&ec);
      macSkipLineEndOrComment(ecSkip);
      macMakeRoomForOne(pmsb->mp_cStatements);
      pmsb->mp_cStatements.Add(macNewSegment<CMacroStatementError>(strStatement.ConstData(),
                                                                 macTrimmedText(strCut).ConstData(), iError));
      if (ecSkip.HasException()) break;
      continue;
    }
    // A scanner failure inside a statement keeps what was made of it.
    ecStatement.ClearException();
    if (pms != nullptr) {
      macMakeRoomForOne(pmsb->mp_cStatements);
      pmsb->mp_cStatements.Add(pms);
    }
    // Every line read must move the parse on, whatever a statement did.
    CExceptionContext ecCheck;
    // If the same token is still current, one token is read by force; otherwise the loop could run
    // forever on it. The context has no parent, and a failed read simply ends the loop.
    if (macCurrentToken(ecCheck) == ptok && iFirstKind != '}' && iFirstKind != TID_END) {
      if (macNextToken(ecCheck) == nullptr) break;
    }
  }
  macParseStatementBlock(pmsb, ec);
}

// At '}' the token after it becomes current. At any other token, such as the end of text, the
// block keeps what it has and gets one more error statement at its end.
void macParseStatementBlock(CMacroStatementBlock *pmsb, CExceptionContext &ec) {
  const INDEX iFrom = macOffsetBefore();
  CExceptionContext ecEnd(&ec);
  CMacroToken *ptok = macCurrentToken(ecEnd);
  if (ptok != nullptr) {
    if (ptok->mtk_iKind == '}') macNextToken(ecEnd);
    else macReportError(ecEnd, "'}' expected at the end of the statement block.", ptok->mtk_iLine);
  }
  CMacroException *pmex = macGetMacroException(ecEnd);
  if (pmex == nullptr) {
    // No macro error: whatever else is pending, such as a missing current token, is passed on to
    // the caller.
    ec.TakeException(ecEnd);
    return;
  }
  const INDEX iError = pmex->GetErrorIndex();
  const CString strText = macSourceText(iFrom, macOffsetAfterError());
  ecEnd.ClearException();
  CExceptionContext ecSkip(&ec);
  macSkipLineEndOrComment(ecSkip);
  pmsb->mp_cStatements.Add(macNewSegment<CMacroStatementError>("", macTrimmedText(strText).ConstData(), iError));
}

// Reads handlers of the form On, expression, do, block, one after another, until a line end or the
// end of text. The do/while runs once and serves as a common exit for errors, so that cleanup and
// recovery happen in one place below it.
void macParseOnHandler(CMacroStatementBlock *pmsb, CExceptionContext &ec) {
  for (;;) {
    CMacroToken *ptok = macCurrentToken(ec);
    if (ptok == nullptr) return;
    if (ptok->mtk_iKind == TID_END || ptok->mtk_iKind == TID_LINE_END) break;
    const INDEX iFrom = macOffsetBefore();
    CExceptionContext ecHandler(&ec);
    CBoolMacroExpression *pbme = nullptr;
    do {
      if (ptok->mtk_iKind != MKW_ON) {
        macReportError(ecHandler, "'On' in handler definition expected.", ptok->mtk_iLine);
        break;
      }
      if (macNextToken(ecHandler) == nullptr) break;
      CMacroExpression *pme = macParseExpression(ecHandler, 0);
      if (ecHandler.HasException()) {
        // The expression has not been handed to pbme yet, so the delete after the loop would not
        // reach it.
        macDeleteSegment(pme);
        break;
      }
      macParseBoolExpression(pbme, pme);
      ptok = macCurrentToken(ecHandler);
      if (ptok == nullptr) break;
      if (ptok->mtk_iKind != MKW_DO) {
        macReportError(ecHandler, "'do' expected after boolean expression.", ptok->mtk_iLine);
        break;
      }
      if (!macNextTokenIs('{')) {
        macReportError(ecHandler, "statement block missing for an event hadler.", macCurrentLine());
        break;
      }
      COnHandler *poh = macNewSegment<COnHandler>();
      poh->oh_pbmeExpression = pbme;
      // The handler holds the expression from here on; without this reset the delete below would
      // destroy it under the handler.
      pbme = nullptr;
      // Added before its block is parsed, so the handler stays in the list even if that parse
      // leaves an exception.
      pmsb->mp_cOnHandlers.Add(poh);
      poh->oh_pmsStatementBlock->Parse(ecHandler);
    } while (FALSE);
    macDeleteSegment(pbme);
    CMacroException *pmex = macGetMacroException(ecHandler);
    if (pmex == nullptr) {
      // A failure that is not a macro error gives up without the line end skip; with nothing
      // pending the loop tries the next handler.
      if (ecHandler.HasException()) return;
      continue;
    }
    const INDEX iError = pmex->GetErrorIndex();
    ecHandler.ClearException();
    CExceptionContext ecCurrent;
    CMacroToken *ptokNow = macCurrentToken(ecCurrent);
    // When the parse stopped at an opening brace, the kept text ends just before it; otherwise it
    // ends where the error region does.
    const INDEX iTo = (ptokNow != nullptr && ptokNow->mtk_iKind == '{') ? macOffsetBefore() : macOffsetAfterError();
    const CString strText = macSourceText(iFrom, iTo);
    CExceptionContext ecSkip(&ec);
    macSkipLineEndOrComment(ecSkip);
    COnHandlerError *pohe = macNewSegment<COnHandlerError>();
    pohe->ms_strRestOfLine = macTrimmedText(strText);
    pohe->ms_iMacroError = iError;
    pmsb->mp_cOnHandlers.Add(pohe);
    break;
  }
  CExceptionContext ecEnd(&ec);
  macSkipLineEnd(ecEnd);
  ec.TakeException(ecEnd);
}
