#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

CDataType *CBANoAction::mdGetDataType(void) const { return mdTypeOf<CBANoAction>(); }
CDataType *CBADefaultAction::mdGetDataType(void) const { return mdTypeOf<CBADefaultAction>(); }
CDataType *CBAList::mdGetDataType(void) const { return mdTypeOf<CBAList>(); }
CDataType *SBAList::mdGetDataType(void) const { return mdTypeOf<SBAList>(); }
CDataType *CBAAnimation::mdGetDataType(void) const { return mdTypeOf<CBAAnimation>(); }
CDataType *CBAWait::mdGetDataType(void) const { return mdTypeOf<CBAWait>(); }

INDEX CBANoAction::Execute(CEntity *) { return 1; }
INDEX CBADefaultAction::Execute(CEntity *) { return 0; }
INDEX CBAList::Execute(CEntity *) { return 0; }

INDEX SBAList::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  CGBActionListBehaviorProperties *pep = new (mdTypeOf<CGBActionListBehaviorProperties>())
    CGBActionListBehaviorProperties;
  pep->ep_henBrain = pbr;
  pep->ep_pbalActionList = this;
  CEntity *pen = pep->CreateEntity();
  obDeleteObject(pep);
  CBehaviorEntity *penBehavior = dynamic_cast<CBehaviorEntity *>(pen);
  if (penBehavior == nullptr) {
    if (pen != nullptr) pen->Delete();
    return 0;
  }
  // The list behaviour decides itself whether the puppet keeps moving.
  pbr->RunGenericBehavior(penBehavior, FALSE);
  return 1;
}

INDEX CBAAnimation::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  CGBAAnimationBehaviorProperties *pep = new (mdTypeOf<CGBAAnimationBehaviorProperties>())
    CGBAAnimationBehaviorProperties;
  pep->ep_henBrain = pbr;
  pep->ep_idAnimation = baa_idAnimation;
  pbr->SetState(BS_PREPARED_FOR_GENERIC_BEHAVIOR);
  return aiStartGenericBehavior(pbr, pep, baa_bMoveDuringAnimation, TRUE);
}

CString CBAAnimation::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + " (" + aiQuoted(baa_idAnimation) + ")";
}

FLOAT CBAWait::DrawPeriod(void) const {
  const FLOAT fPeriod = baw_fMinPeriod + (baw_fMaxPeriod - baw_fMinPeriod) * (FLOAT)aiActionDraw();
  return std::isfinite(fPeriod) ? fPeriod : 0.0f;
}

INDEX CBAWait::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  CGBAWaitBehaviorProperties *pep = new (mdTypeOf<CGBAWaitBehaviorProperties>()) CGBAWaitBehaviorProperties;
  pep->ep_henBrain = pbr;
  pep->ep_fPeriod = DrawPeriod();
  pbr->SetState(BS_PREPARED_FOR_GENERIC_BEHAVIOR);
  return aiStartGenericBehavior(pbr, pep, baw_bMoveDuringWait, TRUE);
}

CString CBAWait::GetNameText(void) {
  return CString("Wait ") + aiNumberText(baw_fMinPeriod) + "," + aiNumberText(baw_fMaxPeriod);
}

namespace {
constexpr SDeclMember _admAnimation[] = {
  MD_MEMBER(CBAAnimation, baa_idAnimation, "IDENT").Display("Term/Animation"),
  MD_MEMBER(CBAAnimation, baa_bMoveDuringAnimation, "BOOL").Display("Move during animation"),
};
constexpr SDeclMember _admWait[] = {
  MD_MEMBER(CBAWait, baw_bMoveDuringWait, "BOOL").Display("Move during wait"),
  MD_MEMBER(CBAWait, baw_fMinPeriod, "FLOAT").Display("Min wait period"),
  MD_MEMBER(CBAWait, baw_fMaxPeriod, "FLOAT").Display("Max wait period"),
};
constexpr SDeclRecord _adrFlow[] = {
  mdStruct<CBANoAction>("CBANoAction").Base("CBehaviorAction").Display("Do nothing"),
  mdStruct<CBADefaultAction>("CBADefaultAction").Base("CBehaviorAction").Display("Pass on handling"),
  mdStruct<CBAList>("CBAList").Base("CBehaviorAction"),
  mdStruct<SBAList>("SBAList").Base("CBAList").Display("List of actions"),
  mdStruct<CBAAnimation>("CBAAnimation").Base("CBehaviorAction").Display("Animation").Members(_admAnimation),
  mdStruct<CBAWait>("CBAWait").Base("CBehaviorAction").Display("Wait").Members(_admWait),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BAFlow", _adrFlow);
