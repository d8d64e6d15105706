// The brain's side of movers: the clone it owns, why it was chosen, and
// the moving step. The moving types' own steps come with them; until then a
// step moves nothing and asks for the next one a second later.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/Project/ProjectGame.h"

CBrainEntity::~CBrainEntity() {
  aiDeleteMover(en_hmcCharacterMover);
  en_hmcCharacterMover = nullptr;
}

FLOAT CBrainEntity::MovingStep(void) { return 1.0f; }

void CBrainEntity::StopMover(void) {
  aiDeleteMover(en_hmcCharacterMover);
  en_hmcCharacterMover = nullptr;
  en_iMoverOrigin = MO_NONE;
  en_fMoverDuration = -1.0f;
  en_mrMoverReason = MR_NONE;
  en_idAreaForLastMover = IDENT();
}

void CBrainEntity::SetMover(const SMoveCharacter *pmcTemplate, MoverReason mr) {
  StopMover();
  en_hmcCharacterMover = aiCloneMover(pmcTemplate);
  en_iMoverOrigin = en_hmcCharacterMover != nullptr ? MO_DEFAULT : MO_NONE;
  en_mrMoverReason = en_hmcCharacterMover != nullptr ? mr : MR_NONE;
  en_tmMoverStarted = prjGetCurrentTime();
}

void CBrainEntity::SetForcedMover(const SMoveCharacter *pmcTemplate, FLOAT fAutoOffTime) {
  SetMover(pmcTemplate, MR_FORCED);
  if (en_hmcCharacterMover != nullptr) en_hmcCharacterMover->mc_fAutoOffTime = fAutoOffTime;
}

void CBrainEntity::SetTemporaryMover(const SMoveCharacter *pmcTemplate, FLOAT fDuration) {
  StopMover();
  en_hmcCharacterMover = aiCloneMover(pmcTemplate);
  en_iMoverOrigin = MO_TEMPORARY;
  en_fMoverDuration = fDuration;
  en_tmMoverStarted = prjGetCurrentTime();
}

BOOL CBrainEntity::ReportWallHitToMover(void) {
  return en_hmcCharacterMover != nullptr ? en_hmcCharacterMover->OnWallHit() : TRUE;
}
