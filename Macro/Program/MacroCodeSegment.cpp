/*
 * Gives tree nodes neutral defaults and the null-tolerant helpers through which a parent reaches
 * its children. Each walk recurses by a parent's override calling the matching helper, which calls
 * the child's virtual method in turn. A class with children must therefore override
 * CollectChildVariables, Accept and AssignIds, or its subtree is skipped.
 */
#include "Macro/Program/MacroCodeSegment.h"
#include "Macro/Program/MacroStatement.h"
#include "Macro/Program/MacroSource.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

BOOL CMacroCodeSegment::IsError(void) const { return FALSE; }

void CMacroCodeSegment::CollectVariables(CMacroVariableList &aidVariables) { CollectChildVariables(aidVariables); }

void CMacroCodeSegment::CollectChildVariables(CMacroVariableList &) {}

void CMacroCodeSegment::Accept(CMacroCodeSegmentVisitor &mcsv) { mcsv.Visit(this); }

void CMacroCodeSegment::AssignIds(void) {}

BOOL CMacroCodeSegment::Execute(BOOL) { return TRUE; }

void CMacroCodeSegment::WriteText(CMacroSource &msrc) { msrc.WriteString(" ERROR "); }

CString CMacroCodeSegment::GetTemplateText(void) { return CString(); }

void CMacroCodeSegment::Parse(CExceptionContext &) {}

CString CMacroCodeSegment::mdGetName(void) { return "ERROR"; }

void CVisitorFindStatementById::Visit(CMacroCodeSegment *pmcs) {
  if (vfs_pmsFound != nullptr || pmcs == nullptr || pmcs->mcs_iID != vfs_iID) return;
  // Every kind of segment carries an identifier, so the type is tested before the downcast; an
  // expression with the wanted identifier is no match.
  if (!mdIsDerivedFrom(pmcs->mdGetDataType(), mdTypeOf<CMacroStatement>())) return;
  vfs_pmsFound = static_cast<CMacroStatement *>(pmcs);
}

void macAssignChildId(CMacroCodeSegment *pmcs) {
  if (pmcs == nullptr) return;
  // An existing identifier is kept, yet the walk goes on below it so that newly added children get
  // theirs.
  if (pmcs->mcs_iID == -1) pmcs->mcs_iID = macNextSegmentId();
  pmcs->AssignIds();
}

void macCollectChild(CMacroCodeSegment *pmcs, CMacroVariableList &aidVariables) {
  if (pmcs != nullptr) pmcs->CollectVariables(aidVariables);
}

void macAcceptChild(CMacroCodeSegment *pmcs, CMacroCodeSegmentVisitor &mcsv) {
  if (pmcs != nullptr) pmcs->Accept(mcsv);
}

void macAddVariableName(CMacroVariableList &aidVariables, const IDENT &idName) {
  if (!idName.IsEmpty()) aidVariables.Push(idName);
}
