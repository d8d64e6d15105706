#include "Game/AI/Movers/HidingSpots/OnHidingSpot.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMCOnHidingSpot::mdGetDataType(void) const { return mdTypeOf<CMCOnHidingSpot>(); }

FLOAT CMCOnHidingSpot::GetMovingPeriodOverride(FLOAT) {
  CPuppetEntity *pen = GetPuppet();
  return pen != nullptr && pen->en_mtMoveType != MT_NONE ? 0.1f : 1.0f;
}

CharacterMoverResult CMCOnHidingSpot::MoveStep(void) { return StandStillStep(); }

namespace {
constexpr SDeclRecord _adrOnHidingSpot[] = {
  mdStruct<CMCOnHidingSpot>("CMCOnHidingSpot").Base("SMoveCharacter").Display("On hiding spot"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/OnHidingSpot", _adrOnHidingSpot);
