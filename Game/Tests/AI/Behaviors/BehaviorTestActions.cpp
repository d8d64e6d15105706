/*
 * Gives behaviour tests actions and terms whose outcome the test fixes in advance, plus short
 * builders for the records that hold them. Each run of a test action leaves its tag in one
 * process-wide list, so a test can check which actions ran and in what order; the list carries
 * over from test to test until it is cleared. The types have to be declared through
 * tstDeclareBehaviorTestTypes before a builder creates an action, since creation looks up the data
 * type.
 */
#include "Game/Tests/AI/Behaviors/BehaviorTestActions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CDataType *CTstAction::mdGetDataType(void) const { return mdTypeOf<CTstAction>(); }
CDataType *CTstTerm::mdGetDataType(void) const { return mdTypeOf<CTstTerm>(); }

INDEX CTstAction::Execute(CEntity *) {
  // Noted before the result is answered, so a run is recorded whatever ta_iResult holds.
  tstExecutedActions().push_back(ta_idTag.GetName());
  return ta_iResult;
}

namespace {
constexpr SDeclMember _admTstAction[] = {
  MD_MEMBER(CTstAction, ta_idTag, "IDENT"),
  MD_MEMBER(CTstAction, ta_iResult, "INDEX"),
};
constexpr SDeclMember _admTstTerm[] = {MD_MEMBER(CTstTerm, tt_bTrue, "BOOL")};
constexpr SDeclRecord _adrBehaviorTestActions[] = {
  mdStruct<CTstAction>("CTstAction").Base("CBehaviorAction").Members(_admTstAction),
  mdStruct<CTstTerm>("CTstTerm").Base("CBAValidityTerm").Members(_admTstTerm),
};
}  // namespace
MD_DECLARE_BLOCK("BehaviorTestActions", "BehaviorTestActions", _adrBehaviorTestActions);

std::vector<std::string> &tstExecutedActions(void) {
  static std::vector<std::string> _astr;
  return _astr;
}

void tstDeclareBehaviorTestTypes(void) {
  // The module outlives a single test, so a later call finds it and declares just its blocks
  // again.
  if (modFindModule("BehaviorTestActions") == nullptr) mdDeclareModule("BehaviorTestActions");
  else mdDeclareModuleBlocks("BehaviorTestActions");
}

CBehaviorActionList &tstAddList(CAIMomentHandler &mh, const char *strMoment) {
  CBehaviorActionList &bal = mh.caimh_amhMomentHandlers.Push();
  bal.bal_idMoment = IDENT(strMoment);
  return bal;
}

CTstAction *tstAddAction(CBehaviorActionList &bal, const char *strTag, FLOAT fWeight, INDEX iResult) {
  CTstAction *pta = new (mdTypeOf<CTstAction>()) CTstAction;
  pta->ta_idTag = IDENT(strTag);
  pta->ba_fWeight = fWeight;
  pta->ta_iResult = iResult;
  bal.bal_abaActions.Add(pta);
  return pta;
}

CCharacterState *tstAddState(CCharacterBehavior &cb, const char *strState) {
  CCharacterState *pcs = memNewTypedObject<CCharacterState>(mdTypeOf<CCharacterState>());
  pcs->cs_idState = IDENT(strState);
  cb.cb_acsCharacterStates.Add(pcs);
  return pcs;
}

CCustomBehaviorArea *tstAddArea(CDipContentAreas &dca, const char *strArea, FLOAT fDistance) {
  CCustomBehaviorArea *pcba = memNewTypedObject<CCustomBehaviorArea>(mdTypeOf<CCustomBehaviorArea>());
  pcba->cba_idArea = IDENT(strArea);
  pcba->cba_fDistance = fDistance;
  dca.dca_ccbaCustomBehaviorAreas.Add(pcba);
  return pcba;
}
