#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/AI/Brains/BrainEntity.h"

CDataType *CMCAwayFromFoe::mdGetDataType(void) const { return mdTypeOf<CMCAwayFromFoe>(); }

CharacterMoverResult CMCAwayFromFoe::MoveStep(void) {
  const CharacterMoverResult cmr = SMoveCharacter::MoveStep();
  if (cmr != CMR_OK) return cmr;
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) return CMR_OK;
  const Vector3f vBrain = pbr->en_mcd.mcd_vBrain;
  // A foe right on the character gives no direction: the target is where it stands.
  const Vector3f vDir = aiNormalizeCapped(GetFoePosition() - vBrain);
  Vector3f vTarget = vBrain - vDir * pbr->en_asd.asd_fOuterAreaDistance;
  AdjustAltitude(vTarget);
  return MoveToPoint(vTarget, FALSE, pbr->en_mcd.mcd_bFoeSeenOnLastTest);
}
