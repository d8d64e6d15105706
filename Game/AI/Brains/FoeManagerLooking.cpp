// Looking for a foe: one candidate per run, sensed or seen as the puppet's
// sensitivity allows, the pending foe of the reflex delay, the sleep between
// runs that shortens as hostiles come near, and the outcomes of the
// line-of-sight tests of both states.
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerMeasures.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Physics/Rays/LOSRequest.h"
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
// The inverse of a distance is limited so that no distance gives a
// direction that is not a number.
constexpr FLOAT INVERSE_DISTANCE_LIMIT = 3e38f;
// A tracked foe that is not seen is given up after this long, unless hunted.
constexpr FLOAT FOE_NOT_SEEN_TOO_LONG = 60.0f;
constexpr FLOAT DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

// The negative Z axis of the rotation: where an entity faces.
Vector3f ForwardOf(const Quaternion &q) {
  const Vector3f v(-2.0f * (q.x * q.z + q.y * q.w), 2.0f * (q.x * q.w - q.y * q.z),
                   2.0f * (q.x * q.x + q.y * q.y) - 1.0f);
  const FLOAT fLength = Length(v);
  return fLength > 0.0f ? v * (1.0f / fLength) : v;
}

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

void CFoeManagerEntity::TraceLOS(const char *strText, const CPuppetEntity *penOther) {
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idFoeManagerLOS)) return;
  const CPuppetEntity *pen = GetPuppet();
  CString strLine = pen != nullptr ? CString(pen->en_idPuppet.GetName()) : CString();
  strLine += strText;
  if (penOther != nullptr) strLine += penOther->en_idPuppet.GetName();
  strLine += "\n";
  conLogText(LL_TRACE, strLine);
}

void CFoeManagerEntity::TestSightOf(CPuppetEntity *penTarget) {
  CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || penTarget == nullptr) return;
  static const IDENT idSees("character_sees_character");
  CLOSRequest lrq;
  lrq.lrq_henToNotify = this;
  lrq.TestEntities(Handle<CBaseEntity>(pen), Handle<CBaseEntity>(penTarget), LRP_LOOK, idSees, IDENT());
}

void CFoeManagerEntity::TestCandidate(CBrainEntity *pbrCandidate) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  if (pbr == nullptr || pen == nullptr || pbrCandidate == nullptr) return;
  const QuatVect qvBrain = pbr->GetPlacement();
  const Vector3f vToCandidate = fmPositionOf(pbrCandidate) - qvBrain.v;
  const FLOAT fDistance = Length(vToCandidate);
  if (!(fDistance < fmFiniteOrZero(en_fActiveRange))) return;
  const ULONG ulFlags = pupThreatTypeFlags(pen->en_tsCurrentThreatSensitivity);
  if (pen->en_tsCurrentThreatSensitivity == TS_INFINITE_SENSE) {
    AssignFoe(pbrCandidate, FH_SEEN, -1.0f);
    return;
  }
  const FLOAT fSense = fmFiniteOrZero(en_fSenseRange);
  if ((ulFlags & TTF_SENSE) && fSense > 0.0f && fDistance < fSense) {
    AssignFoe(pbrCandidate, FH_SENSED, -1.0f);
    return;
  }
  if (!(ulFlags & TTF_SIGHT)) return;
  const FLOAT fInverse = fDistance > 0.0f ? std::min(1.0f / fDistance, INVERSE_DISTANCE_LIMIT) : INVERSE_DISTANCE_LIMIT;
  const Vector3f vDirection = vToCandidate * fInverse;
  const FLOAT fCosHalfFOV = std::cos(pbr->GetFieldOfView() * 0.5f * DEGREES_TO_RADIANS);
  // The edge of the field of view is still in it.
  if (!(Dot(ForwardOf(qvBrain.q), vDirection) >= fCosHalfFOV) || !(pbr->GetActiveRange() > fDistance)) return;
  CPuppetEntity *penCandidate = pbrCandidate->GetPuppet();
  if (penCandidate == nullptr) return;
  TraceLOS("'s foe manager, LookingForAFoe state, trying to see foe: ", penCandidate);
  TestSightOf(penCandidate);
}

void CFoeManagerEntity::OnFoeSeen(CLOSRequest &lrq) {
  if (en_henFoe.Get() != nullptr) FoeSeenUpdate();
  if (en_fmsState == FMS_LOOKING_FOR_FOE) {
    CPuppetEntity *penSeen = dynamic_cast<CPuppetEntity *>(lrq.lrq_henToEntity.Get());
    if (penSeen == nullptr) return;
    TraceLOS("'s foe manager, LookingForAFoe state, foe seen, assigning foe: ", penSeen);
    AssignFoe(penSeen->en_henBrain, FH_SEEN, -1.0f);
  } else if (en_fmsState == FMS_TRACKING_CURRENT_FOE) {
    if (en_henFoe.Get() == nullptr) {
      LoseFoe();
      return;
    }
    CBrainEntity *pbrFoe = dynamic_cast<CBrainEntity *>(en_henFoe.Get());
    TraceLOS("'s foe manager, TrackingCurrentFoe state, can see foe: ", pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr);
  }
}

void CFoeManagerEntity::OnFoeNotSeen(CLOSRequest &) {
  en_bFoeSeenOnLastTest = FALSE;
  if (CPuppetEntity *pen = GetPuppet()) pen->SetLookTarget(nullptr);
  if (en_fmsState == FMS_LOOKING_FOR_FOE) {
    TraceLOS("'s foe manager, LookingForAFoe state, can't see possible foe");
  } else if (en_fmsState == FMS_TRACKING_CURRENT_FOE) {
    TraceLOS("'s foe manager, TrackingCurrentFoe state, can't see current foe");
    if (fmSecondsSince(en_tmFoeLastSeenTime) > FOE_NOT_SEEN_TOO_LONG && en_fhFoeHostility != FH_HUNTING) {
      TraceLOS("'s foe manager, TrackingCurrentFoe state, foe is not seen for too long, foe lost");
      LoseFoe();
    }
  }
}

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
