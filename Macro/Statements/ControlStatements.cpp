/*
 * Parses, writes back and walks the trees of the steering statements; their Proceed and Execute
 * methods run the same fields later. Parsing moves along the current token and stores each part in
 * the statement as soon as it is read, so a parse that fails halfway leaves a tree whose remaining
 * parts are null. WriteText turns a tree back into macro text, while Accept, the collecting
 * methods and AssignIds go through its children. AssignIds also gives each block its statement as
 * parent, the link a Break climbs to find its loop, so it has to run before the tree is executed.
 */
#include "Macro/Statements/ControlStatements.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ExpressionWriting.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Parser/MacroExpressionParser.h"
#include "Macro/Statements/StatementParsing.h"
#include "Macro/Program/MacroSource.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"

// ---- If

CDataType *CMacroStatementIfClause::mdGetDataType(void) const { return mdTypeOf<CMacroStatementIfClause>(); }

// An else clause has a condition to release too, the constant made in ParseIfParts. Either part
// can be null when the parse stopped early.
CMacroStatementIfClause::~CMacroStatementIfClause() {
  macDeleteOwned(ifc_pbmeCondition);
  macDeleteOwned(ifc_pmsStatementBlock);
}

// Room for clauses is requested in steps of 16.
CMacroStatementIf::CMacroStatementIf() { if_cifcClauses.SetAllocationStep(16); }

// The single pair and the clause list are both released. They never own the same objects, because
// UpgradeAfterRead nulls the pair when it moves it into the list.
CMacroStatementIf::~CMacroStatementIf() {
  macDeleteOwned(if_pbmeCondition);
  macDeleteOwned(if_pmsStatementBlock);
  if_cifcClauses.DeleteAll();
  macDeleteOwned(if_pifcElseClause);
}

CDataType *CMacroStatementIf::mdGetDataType(void) const { return mdTypeOf<CMacroStatementIf>(); }

void CMacroStatementIf::CollectVariables(CMacroVariableList &aidVariables) { CollectChildVariables(aidVariables); }

// A clause is not a code segment, so the If reaches through it to the condition and the block. The
// else clause contributes its block only, as its condition is a constant and names no variable.
void CMacroStatementIf::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(if_pbmeCondition, aidVariables);
  macCollectChild(if_pmsStatementBlock, aidVariables);
  for (INDEX i = 0; i < if_cifcClauses.Count(); i++) {
    CMacroStatementIfClause *pifc = if_cifcClauses[i];
    if (pifc == nullptr) continue;
    macCollectChild(pifc->ifc_pbmeCondition, aidVariables);
    macCollectChild(pifc->ifc_pmsStatementBlock, aidVariables);
  }
  if (if_pifcElseClause != nullptr) macCollectChild(if_pifcElseClause->ifc_pmsStatementBlock, aidVariables);
}

// The If is visited last, after its conditions and blocks, so a visitor meets the parts before the
// whole. Clauses are not visited themselves.
void CMacroStatementIf::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(if_pbmeCondition, mcsv);
  macAcceptChild(if_pmsStatementBlock, mcsv);
  for (INDEX i = 0; i < if_cifcClauses.Count(); i++) {
    CMacroStatementIfClause *pifc = if_cifcClauses[i];
    if (pifc == nullptr) continue;
    macAcceptChild(pifc->ifc_pbmeCondition, mcsv);
    macAcceptChild(pifc->ifc_pmsStatementBlock, mcsv);
  }
  if (if_pifcElseClause != nullptr) macAcceptChild(if_pifcElseClause->ifc_pmsStatementBlock, mcsv);
  mcsv.Visit(this);
}

// The else clause's condition (a constant) gets no identifier.
void CMacroStatementIf::AssignIds(void) {
  macAssignChildId(if_pbmeCondition);
  macAssignBlockIds(if_pmsStatementBlock, this);
  for (INDEX i = 0; i < if_cifcClauses.Count(); i++) {
    CMacroStatementIfClause *pifc = if_cifcClauses[i];
    if (pifc == nullptr) continue;
    macAssignChildId(pifc->ifc_pbmeCondition);
    // The parent is the If and not the clause. A Break inside this block therefore climbs from the
    // block to the If and on to whatever encloses it.
    macAssignBlockIds(pifc->ifc_pmsStatementBlock, this);
  }
  if (if_pifcElseClause != nullptr) macAssignBlockIds(if_pifcElseClause->ifc_pmsStatementBlock, this);
}

// Only the clause list is written, so data in the single-clause form has to pass through
// UpgradeAfterRead first. Clauses a and b with an else block come out as "If a {...} else If b
// {...} else {...}". The flag and not the index decides on the separator: with a null entry at
// index 0, the clause at index 1 still starts with a plain "If ".
void CMacroStatementIf::WriteText(CMacroSource &msrc) {
  BOOL bFirst = TRUE;
  for (INDEX i = 0; i < if_cifcClauses.Count(); i++) {
    CMacroStatementIfClause *pifc = if_cifcClauses[i];
    if (pifc == nullptr) continue;
    if (!bFirst) msrc.WriteString(" else ");
    bFirst = FALSE;
    msrc.WriteString("If ");
    macWriteBoolOperand(msrc, pifc->ifc_pbmeCondition);
    msrc.WriteString(" ");
    macWriteBlock(msrc, pifc->ifc_pmsStatementBlock);
  }
  if (bFirst) {
    // No clause at all (a condition that failed to parse): written as a
    // clause whose condition and block are missing, which reads back.
    msrc.WriteString("If ");
    macWriteBoolOperand(msrc, nullptr);
    msrc.WriteString(" ");
    macWriteBlock(msrc, nullptr);
    return;
  }
  if (if_pifcElseClause != nullptr) {
    msrc.WriteString(" else ");
    macWriteBlock(msrc, if_pifcElseClause->ifc_pmsStatementBlock);
  }
}

CString CMacroStatementIf::GetTemplateText(void) { return "If (^?) {\n  }\n"; }
CString CMacroStatementIf::mdGetName(void) { return "If"; }

// One clause: entered with "If" current, leaves the token after its block
// current. The clause joins the list as soon as it exists, so what was
// parsed stays when the rest fails.
static void ParseIfClause(CMacroStatementIf *pmsi, CExceptionContext &ec) {
  // The expression starts behind the current token, so "If" needs no skipping here. When it fails,
  // no clause is added, and a first clause failing this way leaves the empty list that WriteText
  // provides for.
  CMacroExpression *pme = macParseNextExpression(ec);
  if (ec.HasException()) return;
  CMacroStatementIfClause *pifc = macNewSegment<CMacroStatementIfClause>();
  pmsi->if_cifcClauses.Add(pifc);
  macParseBoolExpression(pifc->ifc_pbmeCondition, pme);
  // Without a '{' this stays null and the error is reported, but the clause is already in the list
  // and keeps its condition.
  pifc->ifc_pmsStatementBlock = macParseStatementOwnBlock(ec, "statement block missing for an 'if' statement.");
}

// Reads "If a {...} else If b {...} else {...}" in three rounds: clause a before the loop, clause
// b through the "else If" branch, then the else clause, which ends the loop because nothing may
// follow it.
static void ParseIfParts(CMacroStatementIf *pmsi, CExceptionContext &ec) {
  ParseIfClause(pmsi, ec);
  for (;;) {
    if (ec.HasException()) return;
    CMacroToken *ptok = macCurrentToken(ec);
    // A line end is a token of its own, so "else" continues the If only when it directly follows
    // the closing brace. On the next line it is not seen here.
    if (ec.HasException() || ptok->mtk_iKind != MKW_ELSE) break;
    ptok = macNextToken(ec);
    if (ec.HasException()) return;
    if (ptok->mtk_iKind == MKW_IF) {
      ParseIfClause(pmsi, ec);
      continue;
    }
    CMacroStatementIfClause *pifc = macNewSegment<CMacroStatementIfClause>();
    // Proceed never evaluates this condition; it takes the else block once the conditions of the
    // other clauses have failed.
    pifc->ifc_pbmeCondition = macNewSegment<CTrueMacroExpression>();
    // Attached before the block is parsed, so the If owns the clause even when the block turns out
    // to be missing.
    pmsi->if_pifcElseClause = pifc;
    pifc->ifc_pmsStatementBlock = macParseStatementOwnBlock(ec, "statement block missing for an 'if' statement.");
    break;
  }
  if (!ec.HasException()) macSkipLineEnd(ec);
}

// The parts report into a context of this statement's own, which macEndStatementParse receives
// whether they succeeded or not. For and Foreach follow the same pattern.
void CMacroStatementIf::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseIfParts(this, ecOwn);
  macEndStatementParse(ecOwn);
}

// Does nothing once there is a clause, so a second call or data in the newer form is left alone.
// With both old fields null it still adds one clause, whose missing condition makes Proceed pass
// over it.
void CMacroStatementIf::UpgradeAfterRead(void) {
  if (if_cifcClauses.Count() > 0) return;
  CMacroStatementIfClause *pifc = macNewSegment<CMacroStatementIfClause>();
  pifc->ifc_pbmeCondition = if_pbmeCondition;
  pifc->ifc_pmsStatementBlock = if_pmsStatementBlock;
  // The clause owns both now. Left set, they would be deleted twice, once by the clause and once
  // by the If.
  if_pbmeCondition = nullptr;
  if_pmsStatementBlock = nullptr;
  if_cifcClauses.Add(pifc);
}

// ---- For

CMacroStatementFor::~CMacroStatementFor() {
  macDeleteOwned(ms_poeInitializer);
  macDeleteOwned(ms_pbmeCondition);
  macDeleteOwned(ms_poeStepper);
  macDeleteOwned(ms_pmsStatementBlock);
}

CDataType *CMacroStatementFor::mdGetDataType(void) const { return mdTypeOf<CMacroStatementFor>(); }

void CMacroStatementFor::CollectVariables(CMacroVariableList &aidVariables) { CollectChildVariables(aidVariables); }

void CMacroStatementFor::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(ms_poeInitializer, aidVariables);
  macCollectChild(ms_pbmeCondition, aidVariables);
  macCollectChild(ms_poeStepper, aidVariables);
  macCollectChild(ms_pmsStatementBlock, aidVariables);
}

// Follows the order of the text, with the stepper before the block, although at run time the
// stepper is evaluated after the block has ended.
void CMacroStatementFor::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ms_poeInitializer, mcsv);
  macAcceptChild(ms_pbmeCondition, mcsv);
  macAcceptChild(ms_poeStepper, mcsv);
  macAcceptChild(ms_pmsStatementBlock, mcsv);
  mcsv.Visit(this);
}

void CMacroStatementFor::AssignIds(void) {
  macAssignChildId(ms_poeInitializer);
  macAssignChildId(ms_pbmeCondition);
  macAssignChildId(ms_poeStepper);
  macAssignBlockIds(ms_pmsStatementBlock, this);
}

// Both semicolons and the brackets are written even when a part is null, since ParseForParts
// insists on them.
void CMacroStatementFor::WriteText(CMacroSource &msrc) {
  msrc.WriteString("for (");
  macWriteObjectOperand(msrc, ms_poeInitializer);
  msrc.WriteString("; ");
  macWriteBoolOperand(msrc, ms_pbmeCondition);
  msrc.WriteString("; ");
  macWriteObjectOperand(msrc, ms_poeStepper);
  msrc.WriteString(") ");
  macWriteBlock(msrc, ms_pmsStatementBlock);
}

CString CMacroStatementFor::GetTemplateText(void) { return "for (^?; ?; ?) {\n  }\n"; }
CString CMacroStatementFor::mdGetName(void) { return "for"; }
// Break climbs the parents until one answers TRUE here, then goes on behind that statement.
BOOL CMacroStatementFor::IsLoop(void) { return TRUE; }

// Entered with the keyword current. For "for (a; b; c) {...}" each expression starts behind the
// current '(' or ';' and stops at the next separator, which is checked but not skipped. A missing
// second ';' thus leaves a and b stored, with the stepper and the block null.
static void ParseForParts(CMacroStatementFor *pmsf, CExceptionContext &ec) {
  macNextToken(ec);
  if (ec.HasException() || !macExpectToken(ec, '(', "open brace expected after 'For'.")) return;
  CMacroExpression *pme = macParseNextExpression(ec);
  if (ec.HasException()) return;
  macParseObjectExpressionChecked(pmsf->ms_poeInitializer, pme);
  if (!macExpectToken(ec, ';', "';' expected after 'For' initialization expression.")) return;
  pme = macParseNextExpression(ec);
  if (ec.HasException()) return;
  macParseBoolExpression(pmsf->ms_pbmeCondition, pme);
  if (!macExpectToken(ec, ';', "';' expected after 'For' condition expression.")) return;
  pme = macParseNextExpression(ec);
  if (ec.HasException()) return;
  macParseObjectExpressionChecked(pmsf->ms_poeStepper, pme);
  if (!macExpectToken(ec, ')', "Closed bracket expected after 'For' stepper expression.")) return;
  // The check leaves ')' current, but macParseStatementOwnBlock looks for '{' at the current
  // token, so one step is needed first.
  macNextToken(ec);
  if (ec.HasException()) return;
  pmsf->ms_pmsStatementBlock = macParseStatementOwnBlock(ec, "statement block missing for a 'for' statement.");
  if (!ec.HasException()) macSkipLineEnd(ec);
}

void CMacroStatementFor::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseForParts(this, ecOwn);
  macEndStatementParse(ecOwn);
}

// ---- Foreach

CMacroStatementForeach::~CMacroStatementForeach() { macDeleteOwned(ms_pmsStatementBlock); }
CDataType *CMacroStatementForeach::mdGetDataType(void) const { return mdTypeOf<CMacroStatementForeach>(); }

// The two variable names are not collected: only the block's.
void CMacroStatementForeach::CollectVariables(CMacroVariableList &aidVariables) { CollectChildVariables(aidVariables); }
void CMacroStatementForeach::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(ms_pmsStatementBlock, aidVariables);
}

// The iterator and group are plain names held by the statement, not segments, so the block is the
// only child to visit.
void CMacroStatementForeach::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(ms_pmsStatementBlock, mcsv);
  mcsv.Visit(this);
}

void CMacroStatementForeach::AssignIds(void) { macAssignBlockIds(ms_pmsStatementBlock, this); }

void CMacroStatementForeach::WriteText(CMacroSource &msrc) {
  msrc.WriteString("foreach ");
  msrc.WriteString(macNameOrPlaceholder(ms_idIteratorVar.GetName()));
  msrc.WriteString(" in ");
  msrc.WriteString(macNameOrPlaceholder(ms_idGroupVar.GetName()));
  msrc.WriteString(" ");
  macWriteBlock(msrc, ms_pmsStatementBlock);
}

CString CMacroStatementForeach::GetTemplateText(void) { return "Foreach ^? in ? {\n  }\n"; }
CString CMacroStatementForeach::mdGetName(void) { return "foreach"; }
BOOL CMacroStatementForeach::IsLoop(void) { return TRUE; }

// A variable name (or '?' for none) at the current token; a name the parse
// context does not know gets an error-variable marker.
static BOOL ReadVariableName(CExceptionContext &ec, IDENT &idName, const char *strMessage) {
  if (!macReadNameToken(ec, idName, strMessage)) return FALSE;
  // An unknown name only gets a marker and parsing goes on, as the variable need not be known yet.
  // An empty name, read from '?', gets none.
  if (!idName.IsEmpty() && !macVariableIsKnown(idName)) {
    CErrorVarSourceMarker *pmsm = macNewMarker<CErrorVarSourceMarker>(idName);
    macMarkerOverToken(pmsm, macCurrentToken(ec));
    macAddMarker(pmsm);
  }
  return TRUE;
}

// Each reader leaves its token current, so every part of "foreach a in b {...}" is preceded by a
// step to the next token.
static void ParseForeachParts(CMacroStatementForeach *pmsf, CExceptionContext &ec) {
  macNextToken(ec);
  if (ec.HasException() || !ReadVariableName(ec, pmsf->ms_idIteratorVar, "name of the iterator var expected after 'foreach'.")) return;
  macNextToken(ec);
  if (ec.HasException() || !macExpectToken(ec, MKW_IN, "'in' expected after 'foreach' iterator.")) return;
  macNextToken(ec);
  if (ec.HasException() || !ReadVariableName(ec, pmsf->ms_idGroupVar, "name of the group var expected after 'in'.")) return;
  // A group of a known element type types the iterator too.
  if (!pmsf->ms_idIteratorVar.IsEmpty() && !pmsf->ms_idGroupVar.IsEmpty()) {
    // This comes before the block is parsed so that the iterator already has its type there. If b
    // is known to hold elements of type T, a becomes a T; without a known group or element type, a
    // is left as it was.
    CDataType *pdtGroup = macVariableType(pmsf->ms_idGroupVar);
    CDataType *pdtElement = pdtGroup != nullptr ? mdGetElementType(pdtGroup) : nullptr;
    if (pdtElement != nullptr) {
      macAddHintedVariable(pmsf->ms_idIteratorVar);
      macSetHintedVariableType(pmsf->ms_idIteratorVar, pdtElement->GetName());
      macSetVariableType(pmsf->ms_idIteratorVar, pdtElement);
    }
  }
  macNextToken(ec);
  if (ec.HasException()) return;
  pmsf->ms_pmsStatementBlock = macParseStatementOwnBlock(ec, "statement block missing for a 'foreach' statement.");
  if (!ec.HasException()) macSkipLineEnd(ec);
}

void CMacroStatementForeach::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseForeachParts(this, ecOwn);
  macEndStatementParse(ecOwn);
}

// ---- Break and the thread exits

void CMacroKeywordStatement::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  CMacroToken *ptok = macNextToken(ecOwn);
  if (!ecOwn.HasException() && ptok->mtk_iKind == TID_LINE_END) macNextToken(ecOwn);
  macEndStatementParse(ecOwn);
}

CDataType *CMacroStatementBreak::mdGetDataType(void) const { return mdTypeOf<CMacroStatementBreak>(); }
// No line end is written, because the enclosing block adds one after each statement; the template
// text brings its own.
void CMacroStatementBreak::WriteText(CMacroSource &msrc) { msrc.WriteString("Break"); }
CString CMacroStatementBreak::GetTemplateText(void) { return "Break\n"; }
CString CMacroStatementBreak::mdGetName(void) { return "Break"; }

CDataType *CMacroStatementExitThread::mdGetDataType(void) const { return mdTypeOf<CMacroStatementExitThread>(); }
void CMacroStatementExitThread::WriteText(CMacroSource &msrc) { msrc.WriteString("ExitThread"); }
CString CMacroStatementExitThread::GetTemplateText(void) { return "ExitThread\n"; }
CString CMacroStatementExitThread::mdGetName(void) { return "ExitThread"; }

CDataType *CMacroStatementExitAllThreads::mdGetDataType(void) const { return mdTypeOf<CMacroStatementExitAllThreads>(); }
void CMacroStatementExitAllThreads::WriteText(CMacroSource &msrc) { msrc.WriteString("ExitAllThreads"); }
CString CMacroStatementExitAllThreads::GetTemplateText(void) { return "ExitAllThreads\n"; }
CString CMacroStatementExitAllThreads::mdGetName(void) { return "ExitAllThreads"; }
