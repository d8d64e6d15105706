// The movement switches scripts reach: moving abilities and alignment by
// their shown names, the altitude limit and the local move's phases.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>

namespace {
// The ability flag shown with the text (letter case ignored); 0 for none.
ULONG FindMoveAbility(const CString &strAbility) {
  SLONG slValue = 0;
  if (!mdFindEnumValueByText(IDENT("MoveAbilities"), strAbility.ConstData(), slValue)) return 0;
  return (ULONG)slValue;
}
}  // namespace

void CPuppetEntity::EnableMovingAbility(const CString &strAbility) {
  const ULONG ulFlag = FindMoveAbility(strAbility);
  if (ulFlag == 0) {
    conError("Invalid ability name (\"%1\") provided to macEnableMovingAbility().\n", strAbility);
    return;
  }
  en_maMoveAbilities |= ulFlag;
}

void CPuppetEntity::DisableMovingAbility(const CString &strAbility) {
  const ULONG ulFlag = FindMoveAbility(strAbility);
  if (ulFlag == 0) {
    conError("Invalid ability name (\"%1\") provided to macDisableMovingAbility().\n", strAbility);
    return;
  }
  en_maMoveAbilities &= ~ulFlag;
}

void CPuppetEntity::SetAlignment(const CString &strAligment) {
  SLONG slValue = 0;
  if (!mdFindEnumValueByText(IDENT("EBrainAligment"), strAligment.ConstData(), slValue)) return;
  StoreAlignment((EBrainAligment)slValue);
}

void CPuppetEntity::SetMaxAltitude(FLOAT fMaxAltitude) {
  if (!std::isfinite(fMaxAltitude)) return;
  en_fMaxAltitude = fMaxAltitude;
}

void CPuppetEntity::BeforeLocalMove(void) { BeginLocalMoveWait(); }
void CPuppetEntity::DuringLocalMove(void) { DoLocalMove(); }
void CPuppetEntity::AfterLocalMove(void) { EndLocalMoveWait(); }
void CPuppetEntity::AfterLocalMoveFinished(void) { FinishLocalMove(); }

FLOAT CPuppetEntity::GetFallHeight(void) { return -1.0f; }
