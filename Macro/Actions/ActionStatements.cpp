/*
 * Gives the acting statements their text form and reads it back, and passes visitors and variable
 * lists on to their child expressions. Every Parse opens its own exception context below the
 * caller's and ends in macEndStatementParse on success and on failure alike, so the parsing steps
 * may simply return at the first error. Those steps share one token stream with one current token,
 * and each relies on the token the step before it left current. WriteText and Parse have to change
 * together, because the text one writes is the text the other reads. A statement owns the
 * expression it stores and deletes it in its destructor.
 */
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ExpressionWriting.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Parser/MacroExpressionParser.h"
#include "Macro/Program/MacroSource.h"
#include "Macro/Statements/StatementParsing.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"

// ---- Wait

CMacroStatementWait::~CMacroStatementWait() { macDeleteOwned(ms_pbmeExpression); }
CDataType *CMacroStatementWait::mdGetDataType(void) const { return mdTypeOf<CMacroStatementWait>(); }
void CMacroStatementWait::CollectVariables(CMacroVariableList &aidVariables) { CollectChildVariables(aidVariables); }
void CMacroStatementWait::CollectChildVariables(CMacroVariableList &aidVariables) { macCollectChild(ms_pbmeExpression, aidVariables); }

void CMacroStatementWait::Accept(CMacroCodeSegmentVisitor &mcsv) {
  // The condition is visited before the statement itself, so a visitor has already seen the child
  // when it reaches the parent. The other Accept methods that descend keep the same order.
  macAcceptChild(ms_pbmeExpression, mcsv);
  mcsv.Visit(this);
}

void CMacroStatementWait::AssignIds(void) { macAssignChildId(ms_pbmeExpression); }

void CMacroStatementWait::WriteText(CMacroSource &msrc) {
  msrc.WriteString("Wait ");
  macWriteBoolOperand(msrc, ms_pbmeExpression);
}

CString CMacroStatementWait::GetTemplateText(void) { return "Wait ^?"; }
CString CMacroStatementWait::mdGetName(void) { return "Wait"; }

static void ParseWaitParts(CMacroStatementWait *pmsw, CExceptionContext &ec) {
  // The expression is read in general form first, and macParseBoolExpression then fills the typed
  // field from it. A failed read returns before that, so ms_pbmeExpression keeps the value it had.
  CMacroExpression *pme = macParseNextExpression(ec);
  if (ec.HasException()) return;
  macParseBoolExpression(pmsw->ms_pbmeExpression, pme);
  macExpectLineEnd(ec, "end of line expected after the wait statement.");
}

void CMacroStatementWait::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  // The early returns in ParseWaitParts all come back here, so macEndStatementParse sees ecOwn
  // whether it holds an exception or not. Keep the returns in the helper: a return placed in this
  // body would skip that call.
  ParseWaitParts(this, ecOwn);
  macEndStatementParse(ecOwn);
}

// ---- Shared by Send event, Run and Action: "object.Name"

// Reads the object (entered with the token before it current) and the '.'
// after it, then makes the name's token current. False with the exception
// pending.
static BOOL ParseObjectAndDot(CExceptionContext &ec, CObjectExpression *&poeObject) {
  CObjectExpression *poe = macParseObjectExpression(ec, FALSE);
  if (ec.HasException()) {
    // The expression parser may hand back a partly built object together with an exception. No
    // statement holds it yet, so it has to be deleted here.
    macDeleteSegment(poe);
    return FALSE;
  }
  // poeObject is the statement's own field, so from here the statement owns the object. The
  // failures below return without deleting it, and a delete there would free it a second time in
  // the destructor.
  poeObject = poe;
  CMacroToken *ptok = macNextToken(ec);
  if (ec.HasException()) return FALSE;
  if (ptok->mtk_iKind != '.') {
    macReportError(ec, "'.' expected after object name.", macCurrentLine());
    return FALSE;
  }
  macNextToken(ec);
  return !ec.HasException();
}

// ---- Send event

CMacroStatementNotify::~CMacroStatementNotify() { macDeleteOwned(ms_poeEventSender); }
CDataType *CMacroStatementNotify::mdGetDataType(void) const { return mdTypeOf<CMacroStatementNotify>(); }
void CMacroStatementNotify::CollectVariables(CMacroVariableList &aidVariables) { CollectChildVariables(aidVariables); }
void CMacroStatementNotify::CollectChildVariables(CMacroVariableList &aidVariables) { macCollectChild(ms_poeEventSender, aidVariables); }

void CMacroStatementNotify::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ms_poeEventSender, mcsv);
  mcsv.Visit(this);
}

void CMacroStatementNotify::WriteText(CMacroSource &msrc) {
  msrc.WriteString("Send event ");
  macWriteObjectOperand(msrc, ms_poeEventSender);
  msrc.WriteString(".");
  // The marker carries the sender's static type along with the event name. Without a sender the
  // type is null, and the marker and the name are still written.
  CDataType *pdtSender = ms_poeEventSender != nullptr ? ms_poeEventSender->GetStaticType() : nullptr;
  msrc.WriteMarked(macNewMarker<CEventSourceMarker>(pdtSender), macNameOrPlaceholder(ms_idEvent.GetName()));
}

CString CMacroStatementNotify::GetTemplateText(void) { return "Send event ^?.?"; }
CString CMacroStatementNotify::mdGetName(void) { return "Send event"; }

static void ParseNotifyParts(CMacroStatementNotify *pmsn, CExceptionContext &ec) {
  if (!ParseObjectAndDot(ec, pmsn->ms_poeEventSender)) return;
  // macReadNameToken takes the name from the current token and does not move past it, which is why
  // macNextToken follows before the line end is checked. For "Send event door.Opened" the current
  // token goes from the keyword to door, '.', Opened and then the line end.
  if (!macReadNameToken(ec, pmsn->ms_idEvent, "Event name expected after '.'.")) return;
  macNextToken(ec);
  if (ec.HasException()) return;
  macExpectLineEnd(ec, "end of line expected after the send event statement.");
}

void CMacroStatementNotify::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseNotifyParts(this, ecOwn);
  macEndStatementParse(ecOwn);
}

// ---- Print

CMacroStatementPrint::~CMacroStatementPrint() { macDeleteOwned(ms_poeValue); }
CDataType *CMacroStatementPrint::mdGetDataType(void) const { return mdTypeOf<CMacroStatementPrint>(); }
void CMacroStatementPrint::CollectVariables(CMacroVariableList &) {}
void CMacroStatementPrint::Accept(CMacroCodeSegmentVisitor &mcsv) { mcsv.Visit(this); }

void CMacroStatementPrint::WriteText(CMacroSource &msrc) {
  msrc.WriteString("Print ");
  macWriteObjectOperand(msrc, ms_poeValue);
}

CString CMacroStatementPrint::GetTemplateText(void) { return "Print ?"; }
CString CMacroStatementPrint::mdGetName(void) { return "Print"; }

void CMacroStatementPrint::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  CMacroExpression *pme = macParseNextExpression(ecOwn);
  // The value is converted only after a clean read, so on an exception ms_poeValue stays as it was
  // and only the closing call below runs.
  if (!ecOwn.HasException()) {
    macParseObjectExpressionChecked(ms_poeValue, pme);
    macSkipLineEnd(ecOwn);
  }
  macEndStatementParse(ecOwn);
}

void CMacroStatementPrint::UpgradeAfterRead(void) {
  // Data that already stores an expression has no text, and returning here keeps its ms_poeValue
  // from being deleted.
  if (ms_strText.IsEmpty()) return;
  macDeleteOwned(ms_poeValue);
  ms_poeValue = macNewSegment<CStringConstObjectExpression>(ms_strText);
  // Clearing the text makes a second call do nothing. With "Hello" stored, the first call leaves a
  // string constant "Hello" in ms_poeValue and an empty ms_strText.
  ms_strText.Clear();
}

// ---- Run and RunAsync

CMacroStatementRunMacro::CMacroStatementRunMacro() : ms_idFunction("Main") {}
CMacroStatementRunMacro::~CMacroStatementRunMacro() { macDeleteOwned(ms_poeObject); }
CDataType *CMacroStatementRunMacro::mdGetDataType(void) const { return mdTypeOf<CMacroStatementRunMacro>(); }
void CMacroStatementRunMacro::CollectVariables(CMacroVariableList &aidVariables) { CollectChildVariables(aidVariables); }
void CMacroStatementRunMacro::CollectChildVariables(CMacroVariableList &aidVariables) { macCollectChild(ms_poeObject, aidVariables); }

void CMacroStatementRunMacro::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ms_poeObject, mcsv);
  mcsv.Visit(this);
}

void CMacroStatementRunMacro::WriteText(CMacroSource &msrc) {
  // The keyword comes from a virtual method, so RunAsync uses this same writer. With "each" set,
  // an object door and the function Main, the two classes write "Run each door.Main" and "RunAsync
  // each door.Main".
  msrc.WriteString(GetKeyword());
  if (ms_bRunOnEach) msrc.WriteString(" each");
  msrc.WriteString(" ");
  macWriteObjectOperand(msrc, ms_poeObject);
  msrc.WriteString(".");
  msrc.WriteMarked(macNewMarker<CMacroProgramSourceMarker>(), macNameOrPlaceholder(ms_idFunction.GetName()));
}

// The template begins with the space after the keyword and leaves the keyword out, since the async
// subclass inherits this text but has another keyword.
CString CMacroStatementRunMacro::GetTemplateText(void) { return " ^?.?"; }
CString CMacroStatementRunMacro::mdGetName(void) { return GetKeyword(); }
CString CMacroStatementRunMacro::GetKeyword(void) { return "Run"; }

static void ParseRunParts(CMacroStatementRunMacro *pmsr, CExceptionContext &ec) {
  // "Run each" is read with the keyword; "RunAsync each" is read here, so
  // that every statement the writer writes reads back.
  CMacroToken *ptok = macCurrentToken(ec);
  if (ec.HasException()) return;
  if (ptok->mtk_iKind != MKW_EACH) {
    if (macNextTokenIs(MKW_EACH)) {
      pmsr->ms_bRunOnEach = TRUE;
    } else {
      // macNextTokenIs moves on to the token it tests, even when the answer is no. In "RunAsync
      // door.Main" it stops on door, and ParseObjectAndDot must be entered one token earlier, so
      // the keyword is made current again. When "each" is found it stays current, as it is then
      // the token before the object.
      macUnreadTokens(1);
    }
  }
  if (!ParseObjectAndDot(ec, pmsr->ms_poeObject)) return;
  if (!macReadNameToken(ec, pmsr->ms_idFunction, "Function name expected after '.'.")) return;
  macNextToken(ec);
  if (ec.HasException()) return;
  macExpectLineEnd(ec, "end of line expected after the run statement.");
}

void CMacroStatementRunMacro::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseRunParts(this, ecOwn);
  macEndStatementParse(ecOwn);
}

// Parsing, writing and visiting are inherited. The data type still has to be overridden, or this
// statement would report itself as a plain Run.
CDataType *CMacroStatementRunAsyncMacro::mdGetDataType(void) const { return mdTypeOf<CMacroStatementRunAsyncMacro>(); }
CString CMacroStatementRunAsyncMacro::GetKeyword(void) { return "RunAsync"; }

// ---- Action and ActionAsync

CObjectActionStatement::CObjectActionStatement() { ms_cmvFunctionArguments.SetAllocationStep(16); }
CObjectActionStatement::~CObjectActionStatement() { macDeleteOwned(ms_poeObject); }
CDataType *CObjectActionStatement::mdGetDataType(void) const { return mdTypeOf<CObjectActionStatement>(); }
void CObjectActionStatement::CollectVariables(CMacroVariableList &aidVariables) { CollectChildVariables(aidVariables); }

// The arguments are literals: a variable argument is not collected.
void CObjectActionStatement::CollectChildVariables(CMacroVariableList &aidVariables) { macCollectChild(ms_poeObject, aidVariables); }

void CObjectActionStatement::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ms_poeObject, mcsv);
  mcsv.Visit(this);
}

void CObjectActionStatement::WriteText(CMacroSource &msrc) {
  msrc.WriteString(GetKeyword());
  msrc.WriteString(" ");
  CDataType *pdtObject = nullptr;
  // A missing object is a valid state here and means a global function, so neither a placeholder
  // nor a '.' is written. The result, such as "Action Foo()", is the form ParseActionTarget
  // recognizes by the '(' right after the name.
  if (ms_poeObject != nullptr) {
    ms_poeObject->WriteText(msrc);
    msrc.WriteString(".");
    pdtObject = ms_poeObject->GetStaticType();
  }
  msrc.WriteMarked(macNewMarker<CFunctionSourceMarker>(pdtObject), macNameOrPlaceholder(ms_idFunction.GetName()));
  msrc.WriteString("(");
  macWriteArguments(msrc, ms_cmvFunctionArguments);
  msrc.WriteString(")");
}

CString CObjectActionStatement::GetTemplateText(void) { return " ^?.?()"; }
CString CObjectActionStatement::mdGetName(void) { return GetKeyword(); }
CString CObjectActionStatement::GetKeyword(void) { return "Action"; }

// An action may call a global function: a name (or '?') directly followed
// by '(' has no object and no '.'. Leaves the name's token current.
static BOOL ParseActionTarget(CObjectActionStatement *pmsa, CExceptionContext &ec) {
  CMacroToken *ptok = macNextToken(ec);
  if (ec.HasException()) return FALSE;
  if (ptok->mtk_iKind == TID_IDENTIFIER || ptok->mtk_iKind == '?') {
    // The peek moves one token on, so one token is unread whatever the answer. For "Action Foo("
    // this makes Foo current again, ready for macReadNameToken, and ms_poeObject is left alone.
    const BOOL bGlobal = macNextTokenIs('(');
    macUnreadTokens(1);
    if (bGlobal) return TRUE;
  }
  // The first token belongs to an object expression, so it is given back too. For "Action
  // door.Open()" the peek saw '.', door became current again, and this step returns to the
  // keyword, where ParseObjectAndDot expects to start.
  macUnreadTokens(1);
  return ParseObjectAndDot(ec, pmsa->ms_poeObject);
}

static void ParseActionParts(CObjectActionStatement *pmsa, CExceptionContext &ec) {
  if (!ParseActionTarget(pmsa, ec)) return;
  if (!macReadNameToken(ec, pmsa->ms_idFunction, "Function name expected after '.'.")) return;
  macNextToken(ec);
  if (ec.HasException() || !macExpectToken(ec, '(', "argument list expected after action name.")) return;
  // The argument list is entered with the token after '(' current and has to leave the closing ')'
  // current for the check below. In "Open()" that token is already the ')'.
  macNextToken(ec);
  if (ec.HasException()) return;
  macParseArgumentList(ec, pmsa->ms_cmvFunctionArguments);
  if (ec.HasException() || !macExpectToken(ec, ')', "')' expected after action argument list.")) return;
  macNextToken(ec);
  if (ec.HasException()) return;
  macExpectLineEnd(ec, "end of line expected after action argument list.");
}

void CObjectActionStatement::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseActionParts(this, ecOwn);
  macEndStatementParse(ecOwn);
}

void CObjectActionStatement::UpgradeAfterRead(void) {
  for (INDEX i = 0; i < ms_astrInputs.Count(); i++) {
    // Each old input string becomes one string argument, in the same order and after the arguments
    // already in the list. Clearing the inputs afterwards keeps a repeated call from adding them
    // twice.
    ms_cmvFunctionArguments.Add(macNewSegment<CMacroVariantString>(ms_astrInputs[i]));
  }
  ms_astrInputs.Clear();
}

CDataType *CObjectActionAsyncStatement::mdGetDataType(void) const { return mdTypeOf<CObjectActionAsyncStatement>(); }
CString CObjectActionAsyncStatement::GetKeyword(void) { return "ActionAsync"; }

// ---- Assignment

CVarAssignmentStatement::~CVarAssignmentStatement() { macDeleteOwned(ms_poeValue); }
CDataType *CVarAssignmentStatement::mdGetDataType(void) const { return mdTypeOf<CVarAssignmentStatement>(); }
void CVarAssignmentStatement::CollectVariables(CMacroVariableList &aidVariables) { macAddVariableName(aidVariables, ms_idVar); }

void CVarAssignmentStatement::Accept(CMacroCodeSegmentVisitor &mcsv) {
  // Visitors do reach the assigned value, although CollectVariables lists only the variable's own
  // name.
  macAcceptChild(ms_poeValue, mcsv);
  mcsv.Visit(this);
}

void CVarAssignmentStatement::WriteText(CMacroSource &msrc) {
  msrc.WriteString(macNameOrPlaceholder(ms_idVar.GetName()));
  msrc.WriteString("=");
  macWriteObjectOperand(msrc, ms_poeValue);
}

CString CVarAssignmentStatement::GetTemplateText(void) { return "^?=?"; }
CString CVarAssignmentStatement::mdGetName(void) { return "Var ="; }

// Entered with the '=' current, or with the '?' of a placeholder name.
static void ParseAssignmentParts(CVarAssignmentStatement *pmsa, CExceptionContext &ec) {
  CMacroToken *ptok = macCurrentToken(ec);
  if (ec.HasException()) return;
  // A placeholder name still has its '=' ahead, while a real name was consumed together with it.
  // Both paths leave '=' current, so the expression read below starts at the value.
  if (ptok->mtk_iKind == '?') {
    macNextToken(ec);
    if (ec.HasException() || !macExpectToken(ec, '=', "'=' expected after variable name.")) return;
  }
  CMacroExpression *pme = macParseNextExpression(ec);
  if (ec.HasException()) return;
  macParseObjectExpressionChecked(pmsa->ms_poeValue, pme);
  // A variable the editor knows takes the value's type as its hint.
  if (pmsa->ms_poeValue != nullptr && !pmsa->ms_idVar.IsEmpty() && macVariableIsKnown(pmsa->ms_idVar)) {
    // The hint is passed on by type name. A value whose static type is null leaves the variable's
    // present hint unchanged.
    CDataType *pdtValue = pmsa->ms_poeValue->GetStaticType();
    if (pdtValue != nullptr) macSetHintedVariableType(pmsa->ms_idVar, pdtValue->GetName());
  }
  macSkipLineEnd(ec);
}

void CVarAssignmentStatement::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseAssignmentParts(this, ecOwn);
  macEndStatementParse(ecOwn);
}

// ---- Type hint

CDataType *CVarTypeHintStatement::mdGetDataType(void) const { return mdTypeOf<CVarTypeHintStatement>(); }
void CVarTypeHintStatement::CollectVariables(CMacroVariableList &aidVariables) { macAddVariableName(aidVariables, ms_idVar); }
void CVarTypeHintStatement::Accept(CMacroCodeSegmentVisitor &mcsv) { mcsv.Visit(this); }

void CVarTypeHintStatement::WriteText(CMacroSource &msrc) {
  if (ms_bGlobal) msrc.WriteString("global ");
  msrc.WriteString("var ");
  msrc.WriteString(macNameOrPlaceholder(ms_idTypeName.GetName()));
  msrc.WriteString(" ");
  msrc.WriteString(macNameOrPlaceholder(ms_idVar.GetName()));
}

CString CVarTypeHintStatement::GetTemplateText(void) { return "var ^? ?"; }
CString CVarTypeHintStatement::mdGetName(void) { return "Var Type Hint"; }

// Entered with "var" or "global" current.
static void ParseTypeHintParts(CVarTypeHintStatement *pmsh, CExceptionContext &ec) {
  CMacroToken *ptok = macCurrentToken(ec);
  if (ec.HasException()) return;
  if (ptok->mtk_iKind == MKW_GLOBAL) {
    pmsh->ms_bGlobal = TRUE;
    macNextToken(ec);
    // After "global" the word "var" is required and becomes current, so both forms continue from
    // the same token below.
    if (ec.HasException() || !macExpectToken(ec, MKW_VAR, "'var' expected after 'global'.")) return;
  }
  macNextToken(ec);
  if (ec.HasException() || !macReadNameToken(ec, pmsh->ms_idTypeName, "data type name expected after 'var'.")) return;
  CDataType *pdtType = nullptr;
  // An empty type name skips the lookup and leaves pdtType null. The variable name is still read,
  // but no type is recorded for it further down.
  if (!pmsh->ms_idTypeName.IsEmpty()) {
    pdtType = mdFindDataType(pmsh->ms_idTypeName);
    if (pdtType == nullptr) {
      macReportError(ec, CString::PrintF("%1 is an unknown data type.", pmsh->ms_idTypeName.GetName()), macCurrentLine());
      return;
    }
  }
  macNextToken(ec);
  if (ec.HasException() || !macReadNameToken(ec, pmsh->ms_idVar, "variable name expected after data type.")) return;
  if (!pmsh->ms_idVar.IsEmpty()) {
    // The token is fetched again because ptok still refers to the statement's first token, and the
    // marker has to lie over the variable's name. This must come before the macNextToken that
    // moves past the name.
    ptok = macCurrentToken(ec);
    // An unknown variable gets a marker but raises no exception, so parsing goes on. The test
    // comes before the registration below, so it reflects what was known before this declaration.
    if (!macVariableIsKnown(pmsh->ms_idVar)) {
      CErrorVarSourceMarker *pmsm = macNewMarker<CErrorVarSourceMarker>(pmsh->ms_idVar);
      macMarkerOverToken(pmsm, ptok);
      macAddMarker(pmsm);
    }
    if (pdtType != nullptr) {
      // The variable is added to the hinted ones first, then given its type twice: by name as the
      // hint and as the resolved data type. Both come from the same lookup, so they agree.
      macAddHintedVariable(pmsh->ms_idVar);
      macSetHintedVariableType(pmsh->ms_idVar, pmsh->ms_idTypeName);
      macSetVariableType(pmsh->ms_idVar, pdtType);
    }
  }
  macNextToken(ec);
  if (!ec.HasException()) macSkipLineEnd(ec);
}

void CVarTypeHintStatement::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseTypeHintParts(this, ecOwn);
  macEndStatementParse(ecOwn);
}
