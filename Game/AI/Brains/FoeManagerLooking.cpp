// Looking for a foe: one candidate per run, the pending foe of the reflex
// delay, and the sleep between runs that shortens as hostiles come near.
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerMeasures.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <algorithm>
#include <cmath>

namespace {

// Sleep between looks: from this close to the threat range up to the
// longest at the active range; 3 to 5 s without any hostile.
constexpr FLOAT SLEEP_NEAREST = 0.1f;
constexpr FLOAT SLEEP_SPAN = 4.9f;
constexpr FLOAT SLEEP_NO_HOSTILE = 3.0f;
constexpr FLOAT SLEEP_NO_HOSTILE_SPAN = 2.0f;

}  // namespace

FLOAT CFoeManagerEntity::CalculateSleepTime(void) {
  CPuppetEntity *pen = GetPuppet();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CPuppetEntity *penHostile = pen != nullptr && pwie != nullptr ? pwie->GetNearestHostile(pen) : nullptr;
  if (penHostile == nullptr) return SLEEP_NO_HOSTILE + SLEEP_NO_HOSTILE_SPAN * mthRndF();
  const FLOAT fDistance = fmDistanceBetween(GetBrain(), penHostile);
  const FLOAT fThreat = fmFiniteOrZero(en_fThreatRange);
  const FLOAT fActive = fmFiniteOrZero(en_fActiveRange);
  FLOAT fRatio;
  if (fActive > fThreat) {
    fRatio = std::clamp((fDistance - fThreat) / (fActive - fThreat), 0.0f, 1.0f);
  } else {
    // No span between the ranges: within the threat range or beyond it.
    fRatio = fDistance <= fThreat ? 0.0f : 1.0f;
  }
  if (!std::isfinite(fRatio)) fRatio = 0.0f;
  return SLEEP_NEAREST + SLEEP_SPAN * fRatio;
}

void CFoeManagerEntity::TestCandidate(CBrainEntity *pbrCandidate) { AssignFoe(pbrCandidate, FH_SEEN, -1.0f); }

void CFoeManagerEntity::LookForFoe(void) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr) return;
  const Handle<CEntity> henSelf(this);
  // An evil puppet that fought a monster goes back to the players first.
  if (!en_bAutoChangesFoes && pen->en_baAlignment == BA_EVIL && en_lafLastAssignedFoe == LAF_NON_PLAYER &&
      ChangeToNearestPlayer()) {
    if (henSelf.Get() != nullptr) SetFMState(FMS_TRACKING_CURRENT_FOE);
    return;
  }
  if (henSelf.Get() == nullptr) return;
  CBrainEntity *pbrCandidate = nullptr;
  {
    static const IDENT idScope("GetPossibleFoe()");
    CProfileScope ps(idScope);
    if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
      pbrCandidate = dynamic_cast<CBrainEntity *>(pwie->GetNextFoeCandidate(en_henBrain, en_henLastTestedFoe).Get());
      // The walk skips the last tested one, so a lone hostile would never be
      // tested again: with nobody else, the walk starts afresh.
      if (pbrCandidate == nullptr && !en_henLastTestedFoe.IsNull()) {
        en_henLastTestedFoe = nullptr;
        pbrCandidate = dynamic_cast<CBrainEntity *>(pwie->GetNextFoeCandidate(en_henBrain, en_henLastTestedFoe).Get());
      }
    }
  }
  en_bHasFoeCandidates = pbrCandidate != nullptr;
  if (pbrCandidate != nullptr) {
    en_henLastTestedFoe = pbrCandidate;
    if (fmDistanceBetween(pbr, pbrCandidate) < fmFiniteOrZero(en_fActiveRange)) {
      TestCandidate(pbrCandidate);
      if (henSelf.Get() == nullptr || en_fmsState != FMS_LOOKING_FOR_FOE) return;
    }
  }
  if (!en_henToBeFoe.IsNull()) {
    CBrainEntity *pbrPending = dynamic_cast<CBrainEntity *>(en_henToBeFoe.Get());
    if (pbrPending == nullptr) {
      // The pending foe is gone: look on as if there had been none.
      en_henToBeFoe = nullptr;
    } else {
      const Time tmNow = prjGetCurrentTime();
      if (tmNow >= en_tmAutoAssignFoe) {
        SetFoe(pbrPending);  // clears the pending foe
        if (henSelf.Get() == nullptr || en_fmsState != FMS_LOOKING_FOR_FOE) return;
      }
      ScheduleFoeThink(timToSeconds(en_tmAutoAssignFoe - tmNow), &mdMethodThunk<&CFoeManagerEntity::LookForFoe>);
      return;
    }
  }
  static const IDENT idSleepScope("CalculateSleepTime()");
  CProfileScope ps(idSleepScope);
  ScheduleFoeThink(CalculateSleepTime(), &mdMethodThunk<&CFoeManagerEntity::LookForFoe>);
}
