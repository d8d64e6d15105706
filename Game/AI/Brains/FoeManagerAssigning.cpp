// Assigning foes: which candidate may replace the current foe and how soon,
// the reflex delay of a first foe that was only seen, taking a foe, and
// what damage, touches, hunts and kills do.
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerMeasures.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/World/Scripting/StateManager.h"
#include <algorithm>
#include <cmath>

namespace {

// Two foes that came near replace each other at most this often.
constexpr FLOAT NEAR_FOE_REPLACE_PERIOD = 2.0f;
// Players with this cheat flag are never taken as foes.
constexpr ULONG FOE_REFUSING_CHEAT_FLAG = 0x08UL;

BOOL IsPlayerBrain(CBrainEntity *pbr) { return dynamic_cast<CPlayerBrainEntity *>(pbr) != nullptr; }

}  // namespace

FLOAT CFoeManagerEntity::GetReflexDelay(void) {
  const CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr) return 0.0f;
  // Values that are not finite count as 0, so the delay always ends.
  const FLOAT fMin = std::isfinite(pen->en_fReflexMin) ? pen->en_fReflexMin : 0.0f;
  const FLOAT fMax = std::isfinite(pen->en_fReflexMax) ? pen->en_fReflexMax : 0.0f;
  FLOAT fDelay = fMin + (fMax - fMin) * mthRndF();
  if (!std::isfinite(fDelay) || fDelay < 0.0f) fDelay = 0.0f;
  const CGameInfoEntity *pgie = wldGetGameInfo();
  FLOAT fMultiplier = pgie != nullptr ? pgie->en_dpDifficulty.dif_fInitialDelayMultiplier : 1.0f;
  if (!std::isfinite(fMultiplier)) fMultiplier = 0.0f;
  fDelay *= fMultiplier;
  return std::isfinite(fDelay) && fDelay > 0.0f ? fDelay : 0.0f;
}

void CFoeManagerEntity::AssignFoe(const Handle<CEntity> &henCandidate, FoeHostility fh, FLOAT fAutoLosePeriod) {
  CBrainEntity *pbrCandidate = dynamic_cast<CBrainEntity *>(henCandidate.Get());
  if (pbrCandidate == nullptr || IsDisabled()) return;
  if (CODEGUARD_CHECK(fh < FH_LIGHT || fh > FH_LAST)) return;
  // A period that is not finite counts as 0.
  if (!std::isfinite(fAutoLosePeriod)) fAutoLosePeriod = 0.0f;
  CEntity *penFoe = en_henFoe.Get();
  if (penFoe == pbrCandidate) {
    en_fhFoeHostility = std::max(en_fhFoeHostility, fh);
    en_fAutoLoseFoePeriod = fAutoLosePeriod;
    return;
  }
  if (IsPlayerBrain(pbrCandidate)) {
    if (en_bCantAssignPlayerAsFoe) return;
    const CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(pbrCandidate->GetPuppet());
    if (ppup != nullptr && (ppup->en_ulCheatFlags & FOE_REFUSING_CHEAT_FLAG)) return;
  } else if (en_bCantAssignNonPlayerAsFoe) {
    return;
  }
  // An evil puppet fighting a monster turns on whoever damages it, unless
  // its foe was ordered or chosen on purpose.
  const CPuppetEntity *pen = GetPuppet();
  const BOOL bStrongFoe = en_fhFoeHostility == FH_FORCED || en_fhFoeHostility == FH_HUNTING ||
                          en_fhFoeHostility == FH_AUTO_CHANGED_FOE;
  const BOOL bTakenAtOnce = pen != nullptr && pen->en_baAlignment == BA_EVIL &&
                            en_lafLastAssignedFoe == LAF_NON_PLAYER && fh == FH_DAMAGED && !bStrongFoe;
  if (!bTakenAtOnce) {
    const BOOL bAccepted = penFoe == nullptr || fh == FH_AUTO_CHANGED_FOE ||
                           (en_fhFoeHostility == FH_NEAR && fh == FH_NEAR) || en_fhFoeHostility < fh;
    if (!bAccepted) return;
    if (fh == FH_NEAR) {
      if (en_fhFoeHostility == FH_NEAR && fmSecondsSince(en_tmNearFoeAssigned) < NEAR_FOE_REPLACE_PERIOD) return;
      en_tmNearFoeAssigned = prjGetCurrentTime();
    }
  }
  const BOOL bAtOnce = penFoe != nullptr || fh > FH_SEEN;
  // A second first foe that was only seen waits for nothing: the first one
  // keeps its place and its sighting.
  if (!bAtOnce && en_henToBeFoe.Get() != nullptr) return;
  en_fhFoeHostility = fh;
  en_tmFoeLastSeenTime = prjGetCurrentTime();
  en_vFoeLastSeenPos = fmPositionOf(pbrCandidate);
  en_bFoeSeenOnLastTest = TRUE;
  en_fAutoLoseFoePeriod = fAutoLosePeriod;
  if (bAtOnce) {
    SetFoe(pbrCandidate);
    return;
  }
  en_henToBeFoe = pbrCandidate;
  en_tmAutoAssignFoe = prjGetCurrentTime() + stmDelayToTime(GetReflexDelay());
}

void CFoeManagerEntity::SetFoe(CBrainEntity *pbrFoe) {
  if (pbrFoe == nullptr) return;
  en_henFoe = pbrFoe;
  en_henToBeFoe = nullptr;
  const Handle<CEntity> henSelf(this);
  CBrainEntity *pbr = GetBrain();
  if (pbr != nullptr) pbr->OnFoeAssigned();
  // The reactions may have ended this manager or the foe.
  if (henSelf.Get() == nullptr) return;
  if (CBrainEntity *pbrStill = dynamic_cast<CBrainEntity *>(en_henFoe.Get())) pbrStill->OnBecameFoeOf(GetBrain());
  if (henSelf.Get() == nullptr) return;
  en_lafLastAssignedFoe = IsPlayerBrain(dynamic_cast<CBrainEntity *>(en_henFoe.Get())) ? LAF_PLAYER : LAF_NON_PLAYER;
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->UnregisterBrainWithoutFoe(en_henBrain);
  // Once it has a foe, a puppet perceives in the standard way.
  if (CPuppetEntity *pen = GetPuppet()) pen->en_tsCurrentThreatSensitivity = TS_STANDARD;
  en_tmFoeAssigned = prjGetCurrentTime();
  en_bScreamed = FALSE;
  SetFMState(FMS_TRACKING_CURRENT_FOE);
}

void CFoeManagerEntity::OnDamaged(const Handle<CEntity> &henDamagerBrain, SLONG slAmount) {
  // A foe taken for a stronger reason than sensing stays; damage of nothing
  // is no damage.
  if (slAmount <= 0 || IsDisabled() || (en_henFoe.Get() != nullptr && en_fhFoeHostility > FH_SENSED)) return;
  CBrainEntity *pbrDamager = dynamic_cast<CBrainEntity *>(henDamagerBrain.Get());
  CPuppetEntity *pen = GetPuppet();
  if (pbrDamager == nullptr || pen == nullptr) return;
  if (!(pupThreatTypeFlags(pen->en_tsCurrentThreatSensitivity) & TTF_DAMAGE)) return;
  // Monsters that may fight each other turn on whoever hurts them.
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr || !pwie->AreHostile(pen, pbrDamager->GetPuppet(), TRUE)) return;
  AssignFoe(henDamagerBrain, FH_DAMAGED, -1.0f);
}

// Whether the brain's puppet is one the own puppet may fight (the enemy
// rules between monsters do not count).
static BOOL IsHostileBrain(CFoeManagerEntity *pfm, const Handle<CEntity> &henBrain) {
  CBrainEntity *pbrOther = dynamic_cast<CBrainEntity *>(henBrain.Get());
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pbrOther == nullptr || pwie == nullptr) return FALSE;
  return pwie->AreHostile(pfm->GetPuppet(), pbrOther->GetPuppet(), FALSE);
}

void CFoeManagerEntity::HuntFoe(const Handle<CEntity> &henFoeBrain) {
  if (IsHostileBrain(this, henFoeBrain)) AssignFoe(henFoeBrain, FH_HUNTING, -1.0f);
}

void CFoeManagerEntity::OnTouched(const Handle<CEntity> &henToucherBrain) {
  if (IsHostileBrain(this, henToucherBrain)) AssignFoe(henToucherBrain, FH_TOUCHED, -1.0f);
}

void CFoeManagerEntity::OnKilled(CEntity *penVictimBrain) {
  if (en_fmsState != FMS_TRACKING_CURRENT_FOE) return;
  CBrainEntity *pbr = GetBrain();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pbr == nullptr) return;
  if (pwie != nullptr && pwie->IsAnyHostileLeft(en_henBrain)) {
    if (penVictimBrain != nullptr && penVictimBrain == en_henFoe.Get()) {
      pbr->OnKilledMyFoe();
    } else {
      pbr->OnKilledSomeFoe();
    }
    return;
  }
  pbr->OnAllFoesDied();
}
