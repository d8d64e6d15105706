/*
 * Builds, walks, writes and deletes the entries of a program's function list and the On-handlers.
 * A function passes identifier assignment and visitors on to its block, while an On-handler passes
 * them to its condition and then its block. Writing goes through a shared CMacroSource, where
 * names, comments and kept error text are written together with a marker. Error entries write back
 * the text they kept, so a definition that failed to parse is not lost when the program text is
 * rebuilt.
 */
#include "Macro/Program/MacroFunction.h"
#include "Macro/Program/MacroSource.h"
#include "Macro/Parser/MacroParser.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

// ---- functions

CMacroFunction::CMacroFunction() : mf_idName("Main") {
  // Comment, error and blank-line entries run this constructor too, so each of them also owns an
  // empty block, and the inherited AssignIds and Accept reach it.
  mf_pmsbStatementBlock = macNewSegment<CMacroStatementBlock>(TRUE);
}

CMacroFunction::~CMacroFunction() { macDeleteOwned(mf_pmsbStatementBlock); }

CDataType *CMacroFunction::mdGetDataType(void) const { return mdTypeOf<CMacroFunction>(); }

BOOL CMacroFunction::IsExecutable(void) { return TRUE; }

void CMacroFunction::WriteText(CMacroSource &msrc) {
  msrc.WriteString("Macro ");
  // An empty name or hint is written as "?", so a newly built function has the header "Macro Main
  // ?".
  msrc.WriteMarked(macNewMarker<CMacroProgramSourceMarker>(), mf_idName.IsEmpty() ? "?" : mf_idName.GetName());
  msrc.WriteString(" ");
  CDataType *pdtHint = mf_idHintClass.IsEmpty() ? nullptr : mdFindDataType(mf_idHintClass);
  msrc.WriteMarked(macNewMarker<CThisHintSourceMarker>(pdtHint), mf_idHintClass.IsEmpty() ? "?" : mf_idHintClass.GetName());
  // Set before the block is written, and also when there is no hint, so that the class of the
  // function written before does not carry over.
  macSetCurrentHintClass(pdtHint);
  if (mf_pmsbStatementBlock == nullptr) return;
  if (mf_pmsbStatementBlock->IsError()) {
    // The kept text of a failed definition stays on the header line.
    msrc.WriteString(" ");
  } else {
    msrc.NewLine();
  }
  mf_pmsbStatementBlock->WriteText(msrc);
}

void CMacroFunction::AssignIds(void) { macAssignChildId(mf_pmsbStatementBlock); }

// A function is not a code segment: the visitor sees its block's tree but never the function
// itself.
void CMacroFunction::Accept(CMacroCodeSegmentVisitor &mcsv) { macAcceptChild(mf_pmsbStatementBlock, mcsv); }

IDENT CMacroFunction::GetName(void) { return mf_idName; }

CString CMacroFunction::mdGetName(void) { return "Function"; }

CDataType *CMacroFunctionComment::mdGetDataType(void) const { return mdTypeOf<CMacroFunctionComment>(); }
BOOL CMacroFunctionComment::IsExecutable(void) { return FALSE; }
void CMacroFunctionComment::WriteText(CMacroSource &msrc) {
  msrc.WriteMarked(macNewMarker<CCommentSourceMarker>(), mf_strCommentText.ConstData());
}
CString CMacroFunctionComment::mdGetName(void) { return "Comment"; }

CDataType *CMacroFunctionError::mdGetDataType(void) const { return mdTypeOf<CMacroFunctionError>(); }
BOOL CMacroFunctionError::IsExecutable(void) { return FALSE; }
void CMacroFunctionError::WriteText(CMacroSource &msrc) {
  msrc.WriteMarked(macNewMarker<CStatementErrorMarker>(), ms_strRestOfLine.ConstData());
}
CString CMacroFunctionError::mdGetName(void) { return "ERROR"; }

CDataType *CMacroFunctionNewLine::mdGetDataType(void) const { return mdTypeOf<CMacroFunctionNewLine>(); }
BOOL CMacroFunctionNewLine::IsExecutable(void) { return FALSE; }
// Writes nothing because RebuildText ends the line after each entry, which alone yields the blank
// line.
void CMacroFunctionNewLine::WriteText(CMacroSource &) {}
CString CMacroFunctionNewLine::mdGetName(void) { return "Blank line"; }

void macDeleteFunction(CMacroFunction *pmf) { obDeleteObject(pmf); }

// ---- On-handlers

COnHandler::COnHandler() { oh_pmsStatementBlock = macNewSegment<CMacroStatementBlock>(FALSE); }

COnHandler::~COnHandler() {
  macDeleteOwned(oh_pbmeExpression);
  macDeleteOwned(oh_pmsStatementBlock);
}

CDataType *COnHandler::mdGetDataType(void) const { return mdTypeOf<COnHandler>(); }

void COnHandler::CollectChildVariables(CMacroVariableList &aidVariables) {
  macCollectChild(oh_pbmeExpression, aidVariables);
  macCollectChild(oh_pmsStatementBlock, aidVariables);
}

// Unlike a function, a handler is a segment and is visited itself, after its condition and block,
// which keeps the walk post-order.
void COnHandler::Accept(CMacroCodeSegmentVisitor &mcsv) {
  macAcceptChild(oh_pbmeExpression, mcsv);
  macAcceptChild(oh_pmsStatementBlock, mcsv);
  mcsv.Visit(this);
}

// Covers just the children; the handler's own identifier comes from the macAssignChildId call made
// on it.
void COnHandler::AssignIds(void) {
  macAssignChildId(oh_pbmeExpression);
  macAssignChildId(oh_pmsStatementBlock);
}

void COnHandler::WriteText(CMacroSource &msrc) {
  msrc.WriteString("On ");
  msrc.WriteParenthesized(oh_pbmeExpression);
  msrc.WriteString(" do ");
  if (oh_pmsStatementBlock != nullptr) oh_pmsStatementBlock->WriteText(msrc);
}

CString COnHandler::mdGetName(void) { return "On"; }

CDataType *COnHandlerError::mdGetDataType(void) const { return mdTypeOf<COnHandlerError>(); }

BOOL COnHandlerError::IsError(void) const { return TRUE; }

// Replaces the whole "On ... do" form, since the kept text stands for the handler; the inherited
// condition and block are not written. The space separates it from what follows.
void COnHandlerError::WriteText(CMacroSource &msrc) {
  msrc.WriteMarked(macNewMarker<CStatementErrorMarker>(), ms_strRestOfLine.ConstData());
  msrc.WriteString(" ");
}

CString COnHandlerError::mdGetName(void) { return "ERROR"; }
