// Tracking the current foe: perceiving it by sense or sight, a nearer
// threat, giving it up when it is not perceived for too long or its period
// ran out, the scream once it was taken, and the end of a foe that is gone.
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerMeasures.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <algorithm>

namespace {

// An evil puppet fighting a monster returns to the players after this long.
constexpr FLOAT RETURN_TO_PLAYERS_AFTER = 20.0f;
// The foe-assigned scream comes this long after the assignment, plus up to
// SCREAM_DELAY_SPAN by the puppet's own random number; heard this far.
constexpr FLOAT SCREAM_DELAY = 0.1f;
constexpr FLOAT SCREAM_DELAY_SPAN = 0.4f;
constexpr FLOAT SCREAM_RADIUS = 50.0f;

}  // namespace

void CFoeManagerEntity::FoeSeenUpdate(void) {
  CBrainEntity *pbrFoe = dynamic_cast<CBrainEntity *>(en_henFoe.Get());
  if (pbrFoe == nullptr) return;
  en_tmFoeLastSeenTime = prjGetCurrentTime();
  en_vFoeLastSeenPos = fmPositionOf(pbrFoe);
  en_bFoeSeenOnLastTest = TRUE;
  if (CPuppetEntity *pen = GetPuppet()) pen->SetLookTarget(pbrFoe->GetPuppet());
}

void CFoeManagerEntity::TestTrackedFoe(CPuppetEntity *penFoe) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || penFoe == nullptr) return;
  const Handle<CEntity> henSelf(this);
  if (pen->en_tsCurrentThreatSensitivity == TS_INFINITE_SENSE) {
    en_tmFoeLastSeenTime = prjGetCurrentTime();
    en_vFoeLastSeenPos = fmPositionOf(penFoe);
    en_bFoeSeenOnLastTest = TRUE;
    en_fhFoeHostility = std::max(en_fhFoeHostility, FH_SEEN);
  } else if (fmDistanceBetween(pen, penFoe) < fmFiniteOrZero(en_fSenseRange)) {
    FoeSeenUpdate();
    en_fhFoeHostility = std::max(en_fhFoeHostility, FH_SENSED);
  } else {
    // Tracking looks all around, whatever the sensitivity.
    TestSightOf(penFoe);
    if (henSelf.Get() == nullptr) return;
  }
  // A hostile that came within the threat range takes over.
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CPuppetEntity *penNearest = pwie != nullptr ? pwie->GetNearestHostile(pen) : nullptr;
  if (penNearest == nullptr || penNearest->en_henBrain.IsNull() || penNearest->en_henBrain == en_henFoe) return;
  const CCharacterBehavior *pcb = pen->en_pcbCharacterBehavior.Get();
  const FLOAT fThreatRange = pcb != nullptr ? fmFiniteOrZero(pcb->cb_fThreatRange) : 0.0f;
  if (fmDistanceBetween(pen, penNearest) < fThreatRange) AssignFoe(penNearest->en_henBrain, FH_NEAR, -1.0f);
}

void CFoeManagerEntity::TrackCurrentFoe(void) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return;
  if (fmSecondsSince(en_tmFoeLastSeenTime) > pen->en_fGiveUpTime) {
    LoseFoe();
    return;
  }
  if (en_fAutoLoseFoePeriod != -1.0f && fmSecondsSince(en_tmFoeAssigned) > en_fAutoLoseFoePeriod) {
    const Handle<CEntity> henSelf(this);
    LoseFoe();
    if (henSelf.Get() != nullptr && en_henFoe.Get() == nullptr) en_fAutoLoseFoePeriod = -1.0f;
    return;
  }
  const Handle<CEntity> henSelf(this);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  const BOOL bBoss = pwie != nullptr && pwie->en_henBoss.Get() == pen;
  if (pen->en_baAlignment == BA_EVIL && !bBoss && !en_bAutoChangesFoes && en_lafLastAssignedFoe == LAF_NON_PLAYER &&
      fmSecondsSince(en_tmFoeAssigned) > RETURN_TO_PLAYERS_AFTER) {
    ChangeToNearestPlayer();
    if (henSelf.Get() == nullptr || en_fmsState != FMS_TRACKING_CURRENT_FOE) return;
  }
  CBrainEntity *pbrFoe = dynamic_cast<CBrainEntity *>(en_henFoe.Get());
  CPuppetEntity *penFoe = pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr;
  if (penFoe != nullptr && penFoe->TestFlag16()) {
    TraceLOS("'s foe manager, TrackingCurrentFoe state, trying to see foe: ", penFoe);
    TestTrackedFoe(penFoe);
    // The tests may have lost the foe, or taken another one.
    if (henSelf.Get() == nullptr || en_fmsState != FMS_TRACKING_CURRENT_FOE) return;
    if (!en_bScreamed && fmSecondsSince(en_tmFoeAssigned) > SCREAM_DELAY + SCREAM_DELAY_SPAN * pen->en_fRnd) {
      en_bScreamed = TRUE;
      aiEmitThreatSound(TST_FOE_ASSIGNED, en_henFoe, Handle<CEntity>(pen), SCREAM_RADIUS);
    }
    ScheduleFoeThink(CalculateSleepTime(), &mdMethodThunk<&CFoeManagerEntity::TrackCurrentFoe>);
    return;
  }
  // The foe is gone, as if dead.
  const Handle<CEntity> henGone = en_henFoe;
  if (pwie != nullptr && pwie->IsAnyHostileLeft(en_henBrain)) {
    pbr->OnMyFoeDied();
  } else {
    pbr->OnAllFoesDied();
  }
  // A reaction that already lost it, or took another foe, wins.
  if (henSelf.Get() != nullptr && en_henFoe == henGone) LoseFoe();
}
