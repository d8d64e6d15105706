// Movers that do not move the puppet: don't-move stops it, the dummy leaves
// it to its patrol or script.
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

CDataType *CMCDontMove::mdGetDataType(void) const { return mdTypeOf<CMCDontMove>(); }
CDataType *CMCDummy::mdGetDataType(void) const { return mdTypeOf<CMCDummy>(); }

CharacterMoverResult SMoveCharacter::StandStillStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CPuppetEntity *pen = GetPuppet();
  if (pen != nullptr && pen->en_mtMoveType != MT_NONE) pen->StopMoving();
  return CMR_OK;
}

CharacterMoverResult CMCDontMove::MoveStep(void) { return StandStillStep(); }

CharacterMoverResult CMCDummy::MoveStep(void) {
  if (CPuppetEntity *pen = GetPuppet()) pen->en_bLookAhead = !mc_bLookAtFoe;
  return CMR_OK;
}
