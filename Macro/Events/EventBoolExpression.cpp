/*
 * Builds, reads, writes and destroys the event condition of a macro; waiting for the events is
 * done elsewhere. Parse fills the list of object and event pairs from source text, and WriteText
 * turns the list back into text that Parse can read, including an empty list. Stored data in the
 * older form passes through UpgradeOldForm, which moves its single pair into the same list. The
 * condition owns the object expressions in both forms, so each must be held in one place only.
 */
#include "Macro/Events/EventBoolExpression.h"
#include "Macro/Expressions/ExpressionPrecedence.h"
#include "Macro/Expressions/ExpressionWriting.h"
#include "Macro/Parser/MacroExpressionParser.h"
#include "Macro/Program/MacroSource.h"

CEventBoolExpression::CEventBoolExpression() {
  me_iPrecedence = MEP_KEYWORD;
  ebe_aseEvents.SetAllocationStep(16);
}

CEventBoolExpression::~CEventBoolExpression() {
  macDeleteOwned(ebe_poeObject);
  // CSingleEvent has no destructor that deletes its object, so clearing the list alone would leak
  // the expressions.
  for (INDEX i = 0; i < ebe_aseEvents.Count(); i++) macDeleteOwned(ebe_aseEvents[i].se_poeObject);
  ebe_aseEvents.Clear();
}

CDataType *CEventBoolExpression::mdGetDataType(void) const { return mdTypeOf<CEventBoolExpression>(); }

void CEventBoolExpression::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(ebe_poeObject, aidVariables);
  for (INDEX i = 0; i < ebe_aseEvents.Count(); i++) macCollectChild(ebe_aseEvents[i].se_poeObject, aidVariables);
}

void CEventBoolExpression::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ebe_poeObject, mcsv);
  for (INDEX i = 0; i < ebe_aseEvents.Count(); i++) macAcceptChild(ebe_aseEvents[i].se_poeObject, mcsv);
  // The children are visited before the condition itself.
  mcsv.Visit(this);
}

// Two pairs of type EET_ALL come out as "event all(a.X, b.Y)", and an empty plain list as
// "event()".
void CEventBoolExpression::WriteText(CMacroSource &msrc) {
  const char *strKeyword = ebe_eetType == EET_ALL ? "event all" : ebe_eetType == EET_ANY ? "event any" : "event";
  msrc.WriteMarked(macNewMarker<CBoolExpressionSourceMarker>(), strKeyword);
  msrc.WriteString("(");
  for (INDEX i = 0; i < ebe_aseEvents.Count(); i++) {
    if (i > 0) msrc.WriteString(", ");
    CSingleEvent &se = ebe_aseEvents[i];
    macWriteObjectOperand(msrc, se.se_poeObject);
    msrc.WriteString(".");
    CDataType *pdtClass = se.se_poeObject != nullptr ? se.se_poeObject->GetStaticType() : nullptr;
    msrc.WriteMarked(macNewMarker<CEventSourceMarker>(pdtClass), macNameOrPlaceholder(se.se_idEvent.GetName()));
  }
  msrc.WriteString(")");
}

CString CEventBoolExpression::GetTemplateText(void) { return "event ^?.?"; }
CString CEventBoolExpression::mdGetName(void) { return "Event"; }

// Reads "(object.Event, ...)" after the keyword ("event", "any" or "all",
// whichever is current); the elements read before a failure stay.
static void ParseEventList(CExceptionContext &ec, CStaticStackArray<CSingleEvent> &aseEvents) {
  CMacroToken *ptok = macNextToken(ec);
  if (ec.HasException()) return;
  if (ptok->mtk_iKind != '(') {
    macReportError(ec, "'(' expected et the begining of event list.", macCurrentLine());
    return;
  }
  // An empty list, as the text writer writes one, reads back as empty.
  if (macNextTokenIs(')')) {
    // Steps past the ')' so that, as after a filled list, the token following the list is the
    // current one.
    macNextToken(ec);
    return;
  }
  // The test for ')' has consumed a token that belongs to the first object, so it is put back.
  macUnreadTokens(1);
  for (;;) {
    // Until the pair is pushed below, nothing else owns this expression, so each early return has
    // to delete it.
    CObjectExpression *poeObject = macParseObjectExpression(ec, FALSE);
    if (ec.HasException()) {
      macDeleteSegment(poeObject);
      return;
    }
    ptok = macNextToken(ec);
    if (ec.HasException()) {
      macDeleteSegment(poeObject);
      return;
    }
    if (ptok->mtk_iKind != '.') {
      macDeleteSegment(poeObject);
      macReportError(ec, "'.' expected after object name.", macCurrentLine());
      return;
    }
    ptok = macNextToken(ec);
    if (ec.HasException()) {
      macDeleteSegment(poeObject);
      return;
    }
    // Stays empty for '?' and for any other token that is not an identifier. Such another token is
    // not consumed but checked as a separator, so "(a.)" gives one pair without an event name,
    // which Begin skips.
    IDENT idEvent;
    if (ptok->mtk_iKind == TID_IDENTIFIER) {
      idEvent = IDENT(ptok->mtk_strText);
      CEventSourceMarker *pmsm = macNewMarker<CEventSourceMarker>(poeObject != nullptr ? poeObject->GetStaticType() : nullptr);
      // The marker must be set before the next token is read, because ptok then refers to that
      // one.
      macMarkerOverToken(pmsm, ptok);
      macAddMarker(pmsm);
      ptok = macNextToken(ec);
    } else if (ptok->mtk_iKind == '?') {
      // The placeholder the text writer puts for a missing name.
      ptok = macNextToken(ec);
    }
    // From here the list owns the expression, so the returns below must not delete it.
    CSingleEvent &se = aseEvents.Push();
    se.se_poeObject = poeObject;
    se.se_idEvent = idEvent;
    if (ec.HasException()) return;
    if (ptok->mtk_iKind == ')') {
      macNextToken(ec);
      return;
    }
    if (ptok->mtk_iKind != ',') {
      macReportError(ec, "comma or ')' expected in event list.", 0);
      return;
    }
  }
}

// Errors are collected in a context of its own and handed to macRecordOwnParseFailure. The event
// type is not set here.
void CEventBoolExpression::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseEventList(ecOwn, ebe_aseEvents);
  macRecordOwnParseFailure(ecOwn);
}

void CEventBoolExpression::UpgradeOldForm(void) {
  if (ebe_bWaitForAll) {
    ebe_eetType = EET_ALL;
    ebe_bWaitForAll = FALSE;
  }
  // Pairs already in the list win over the old form. Old data with object a, event X and the wait
  // flag becomes the list {a, X} with EET_ALL. A second call changes nothing, as the old members
  // are empty by then.
  if (ebe_aseEvents.Count() == 0 && (ebe_poeObject != nullptr || !ebe_idEvent.IsEmpty())) {
    CSingleEvent &se = ebe_aseEvents.Push();
    se.se_poeObject = ebe_poeObject;
    se.se_idEvent = ebe_idEvent;
    // Ownership has moved to the list; without this the delete below would destroy the expression
    // the list now holds.
    ebe_poeObject = nullptr;
  }
  macDeleteOwned(ebe_poeObject);
  ebe_idEvent = IDENT();
}
