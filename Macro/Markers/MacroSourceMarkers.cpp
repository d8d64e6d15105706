/*
 * Answers an editor's questions about a marked region of macro text: its kind, its hint and what
 * may be typed there. GetCompletionEntries makes a list and lets the virtual GetCompletions fill
 * it; the default fills it with templates of the class that GetCompletionType names. Other kinds
 * go to one of the list functions, with the class they stored or with the source that owns them.
 * Those functions only add, so each GetCompletions empties the list first.
 */
#include "Macro/Markers/MacroSourceMarkers.h"
#include "Macro/Program/MacroSource.h"
#include "Macro/Program/MacroStatement.h"
#include "Macro/Program/MacroExpression.h"
#include "Macro/Parser/MacroParser.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

INDEX CMacroSourceMarker::GetKind(void) { return msm_iKind; }

// Null means no templates; a kind that offers classes of one base overrides only this method.
CDataType *CMacroSourceMarker::GetCompletionType(void) { return nullptr; }

CMacroCompletionList CMacroSourceMarker::GetCompletionEntries(void) {
  CMacroCompletionList amci;
  amci.SetAllocationStep(16);
  GetCompletions(amci);
  return amci;
}

void CMacroSourceMarker::GetCompletions(CMacroCompletionList &amci) {
  amci.PopAll();
  CDataType *pdt = GetCompletionType();
  if (pdt != nullptr) macListTemplates(pdt, amci);
}

IDENT CMacroSourceMarker::GetHint(void) { return IDENT(); }

void CCommentSourceMarker::GetCompletions(CMacroCompletionList &amci) { amci.PopAll(); }

CDataType *CStatementSourceMarker::GetCompletionType(void) { return mdTypeOf<CMacroStatement>(); }

CDataType *CBoolExpressionSourceMarker::GetCompletionType(void) { return mdTypeOf<CBoolMacroExpression>(); }

void CStringSourceMarker::GetCompletions(CMacroCompletionList &amci) { amci.PopAll(); }

CMacroCompletionList CStringSourceMarker::GetCompletionEntries(void) {
  CMacroCompletionList amci;
  amci.SetAllocationStep(16);
  return amci;
}

// The kind is worked out at each call because the editor's selection changes while the marker
// stays. Error markers inherit this, so a selected variable is reported as selected for them too.
INDEX CVarSourceMarker::GetKind(void) {
  CMacroProgramEditInterface *pmpei = msm_pmsrcOwner != nullptr ? msm_pmsrcOwner->GetEditInterface() : nullptr;
  if (pmpei != nullptr && pmpei->mpei_pespSelection != nullptr && !pmpei->mpei_pespSelection->IsSelectionEmpty() &&
      pmpei->IsVariableSelected(vsm_idVar)) {
    return MSMK_SELECTEDVAR;
  }
  return msm_iKind;
}

void CVarSourceMarker::GetCompletions(CMacroCompletionList &amci) {
  amci.PopAll();
  // The names come from the owning source, so a marker not yet added to one offers nothing.
  if (msm_pmsrcOwner != nullptr) macListObjectCompletions(*msm_pmsrcOwner, amci);
}

IDENT CVarSourceMarker::GetHint(void) { return vsm_idVar; }

void CFunctionSourceMarker::GetCompletions(CMacroCompletionList &amci) {
  amci.PopAll();
  macListMemberFunctions(fsm_pdtClass, amci);
}

void CMacroProgramSourceMarker::GetCompletions(CMacroCompletionList &amci) {
  amci.PopAll();
  if (msm_pmsrcOwner != nullptr) macListFunctionNames(msm_pmsrcOwner->GetProgram(), amci);
}

void CEventSourceMarker::GetCompletions(CMacroCompletionList &amci) {
  amci.PopAll();
  macListEventCompletions(esm_pdtClass, amci);
}

void CThisHintSourceMarker::GetCompletions(CMacroCompletionList &amci) {
  amci.PopAll();
  // The stored class comes first because it still holds after the parse; the current hint class is
  // only the fallback.
  macListMemberFunctions(thsm_pdtClass != nullptr ? thsm_pdtClass : macGetCurrentHintClass(), amci);
}

void CObjectExpressionSourceMarker::GetCompletions(CMacroCompletionList &amci) {
  amci.PopAll();
  if (msm_pmsrcOwner != nullptr) macListObjectCompletions(*msm_pmsrcOwner, amci);
}

IDENT CObjectExpressionSourceMarker::GetHint(void) { return IDENT("?"); }

void CStatementErrorMarker::GetCompletions(CMacroCompletionList &amci) { amci.PopAll(); }
