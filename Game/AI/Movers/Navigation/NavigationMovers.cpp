#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMNavigationMovingType::mdGetDataType(void) const { return mdTypeOf<CMNavigationMovingType>(); }
CDataType *CMCDontMove::mdGetDataType(void) const { return mdTypeOf<CMCDontMove>(); }

FLOAT CMNavigationMovingType::GetMovingPeriodOverride(FLOAT fDistance) {
  const FLOAT fOverride = SMoveCharacter::GetMovingPeriodOverride(fDistance);
  return fOverride >= 0.0f ? fOverride : 0.5f;
}

CharacterMoverResult CMNavigationMovingType::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  return CMR_NAVIGATION_FAILED;
}

CharacterMoverResult SMoveCharacter::StandStillStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CPuppetEntity *pen = GetPuppet();
  if (pen != nullptr && pen->en_mtMoveType != MT_NONE) pen->StopMoving();
  return CMR_OK;
}

CharacterMoverResult CMCDontMove::MoveStep(void) { return StandStillStep(); }

namespace {
constexpr SDeclRecord _adrNavigationMovers[] = {
  mdStruct<CMNavigationMovingType>("CMNavigationMovingType").Base("SMoveCharacter").Display("Navigation moving"),
  mdStruct<CMCDontMove>("CMCDontMove").Base("SMoveCharacter").Display("Don't move"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/NavigationMovers", _adrNavigationMovers);
