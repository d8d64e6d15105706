// The prop over the network: how urgently it is sent, what the server puts
// into its replicated members and how a client follows them. Resting props
// rewrite nothing, so that they send nothing.

#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// Beyond this distance to every player the priority is the lowest.
constexpr FLOAT prop_fPriorityRange = 200.0f;
constexpr FLOAT prop_fPriorityScale = 5.0f;
// Asleep, a prop is sent this many times less urgently.
constexpr FLOAT prop_fSleepingPriorityDivisor = 10.0f;
// The sums of squared differences past which a state counts as changed:
// awake, then asleep (where even a small drift must reach the clients).
constexpr FLOAT prop_fAwakePlacementEpsilon = 0.0001f;
// Compared with a squared length, so 1e-10 stands for a velocity change of 1e-5.
constexpr FLOAT prop_fAwakeVelocityEpsilon = 1e-10f;
// Used only when a client applies a resting state; PrepareNetSync copies a resting state without
// any threshold. As a distance it is 1e-5, against 0.01 for an awake prop.
constexpr FLOAT prop_fAsleepPlacementEpsilon = 1e-10f;
constexpr FLOAT prop_fAsleepVelocityEpsilon = 1e-16f;

// Adds rotation and position differences into one number without a square root, so thresholds must
// be squares too. A shift of 0.02 along one axis gives 0.0004 and passes the awake threshold of
// 0.0001; a shift of 0.005 gives 0.000025 and does not.
FLOAT PropPlacementDifference2(const QuatVect &qvA, const QuatVect &qvB) {
  const FLOAT dqx = qvA.q.x - qvB.q.x, dqy = qvA.q.y - qvB.q.y, dqz = qvA.q.z - qvB.q.z, dqw = qvA.q.w - qvB.q.w;
  const Vector3f dv = qvA.v - qvB.v;
  return dqx * dqx + dqy * dqy + dqz * dqz + dqw * dqw + Dot(dv, dv);
}

// Every component has to be finite, since a single bad one would spoil the whole placement handed
// to the mechanism.
BOOL PropIsFinitePlacement(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

BOOL PropIsFiniteVector(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One active body is enough to make the whole mechanism awake. Parts without a body are skipped,
// and a mechanism without parts counts as asleep.
BOOL PropIsAwake(const CMechanism *pmch) {
  for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
    const CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody;
    if (pbo != nullptr && (pbo->as_ulFlags & ASF_ACTIVE)) return TRUE;
  }
  return FALSE;
}

}  // namespace

FLOAT CPropEntity::GetNetworkPriority(void) const {
  QuatVect qvThis;
  GetPlacement(qvThis);
  // Stays at 1 when no player is found, which gives the highest priority.
  FLOAT fDistance = 1.0f;
  if (CPlayerPuppetEntity *ppup = GetClosestPlayerPuppet(qvThis.v, 3e38f)) {
    QuatVect qvPlayer;
    ppup->GetPlacement(qvPlayer);
    fDistance = Length(qvPlayer.v - qvThis.v);
  }
  // A distance that is no number counts as the farthest.
  fDistance = std::isfinite(fDistance) ? std::clamp(fDistance, 1.0f, prop_fPriorityRange) : prop_fPriorityRange;
  // The 0.01 keeps the result above zero at full range: distance 1 gives 0.995 + 0.01, times 5, or
  // 5.025, and distance 200 gives 0.05.
  FLOAT fPriority = (1.0f - fDistance / prop_fPriorityRange + 0.01f) * prop_fPriorityScale;
  // A prop without a mechanism keeps the priority from its distance. One whose mechanism has no
  // first body returns zero.
  if (en_hmcMechanism.Get() != nullptr) {
    const CBody *pbo = GetFirstBody();
    if (pbo == nullptr) return 0.0f;
    if (!(pbo->as_ulFlags & ASF_ACTIVE)) fPriority /= prop_fSleepingPriorityDivisor;
  }
  return fPriority;
}

void CPropEntity::PrepareNetSync(void) {
  SBaseEntity::PrepareNetSync();
  if (const CMechanism *pmch = en_hmcMechanism.Get()) {
    en_bNetActive = PropIsAwake(pmch);
    const QuatVect qvNow = pmch->GetPlacement();
    const Vector3f vNow = pmch->GetVelocity();
    // At rest the exact state is copied, so the final pose is not left up to a threshold away from
    // the real one. While nothing moves, the copy writes equal values.
    if (!en_bNetActive) {
      en_qvNetPlacement = qvNow;
      en_vNetVelocity = vNow;
    } else {
      // The comparison is with the last stored placement, not with the previous call, so slow
      // drift adds up. At 0.004 a call, two calls give 0.000064 and store nothing; the third gives
      // 0.000144 and is stored.
      if (PropPlacementDifference2(qvNow, en_qvNetPlacement) > prop_fAwakePlacementEpsilon) en_qvNetPlacement = qvNow;
      const Vector3f dv = vNow - en_vNetVelocity;
      if (Dot(dv, dv) > prop_fAwakeVelocityEpsilon) en_vNetVelocity = vNow;
    }
  }
  const CModelRenderable *pmr = en_hre.Get();
  en_bHidden = pmr != nullptr && pmr->IsHidden();
}

// Received fields are cut to known values first, then the mechanism is moved, then the model is
// changed, and visibility comes last because it needs the final renderable.
void CPropEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  en_pfFlags &= PRF_MASK_DEFINED;
  en_ulCurrentObjectManipulationFlags &= PROP_OMF_MASK_DEFINED;
  en_estShadows = propSafeShadowType(en_estShadows);
  CMechanism *pmch = en_hmcMechanism.Get();
  // A placement or velocity that is no number moves nothing this time.
  const BOOL bPlacementUsable = PropIsFinitePlacement(en_qvNetPlacement);
  const BOOL bVelocityUsable = PropIsFiniteVector(en_vNetVelocity);
  // While the prop is carried, the received placement and velocity do not touch the mechanism.
  if (pmch != nullptr && !(en_pfFlags & PRF_CARRIED)) {
    QuatVect qvNet = en_qvNetPlacement;
    if (bPlacementUsable) {
      const FLOAT fLength2 = Dot(qvNet.q, qvNet.q);
      // A rotation of length zero cannot be normalized and becomes the identity; (0, 0, 0, 2)
      // becomes (0, 0, 0, 1).
      qvNet.q = fLength2 > 0.0f ? Normalize(qvNet.q) : Quaternion::Identity();
      en_qvNetPlacement = qvNet;
    }
    const FLOAT fPlacementEpsilon = en_bNetActive ? prop_fAwakePlacementEpsilon : prop_fAsleepPlacementEpsilon;
    const FLOAT fVelocityEpsilon = en_bNetActive ? prop_fAwakeVelocityEpsilon : prop_fAsleepVelocityEpsilon;
    // Waking comes before the moves and sleeping after them, so a prop coming to rest first takes
    // its last placement and velocity.
    if (en_bNetActive) WakeUp();
    if (bPlacementUsable && PropPlacementDifference2(pmch->GetPlacement(), qvNet) > fPlacementEpsilon) {
      pmch->SetPlacement(qvNet);
    }
    const Vector3f dv = pmch->GetVelocity() - en_vNetVelocity;
    if (bVelocityUsable && Dot(dv, dv) > fVelocityEpsilon) pmch->SetLinearVelocity(en_vNetVelocity);
    if (!en_bNetActive) GoToSleep();
  }

  CModelRenderable *pmr = en_hre.Get();
  // The renderable's own configuration shows what is displayed now, so ChangeToModel runs only
  // when the received model differs from it.
  if (pmr != nullptr && pmr->GetModelConfiguration() != en_pmcCurrentModel.Get()) {
    if (CModelConfiguration *pmcNet = en_pmcCurrentModel.Get()) {
      ChangeToModel(pmcNet);
    } else {
      HideRenderable();
      DeleteMechanism();
      en_pmcCurrentModel = nullptr;
    }
  }
  // Fetched again, since the pointer read before the model change may no longer be the current
  // renderable.
  pmr = en_hre.Get();
  if (pmr == nullptr) return;
  if (pmr->IsHidden() && !en_bHidden) {
    pmr->Show();
  } else if (!pmr->IsHidden() && en_bHidden) {
    pmr->Hide();
  }
}

void CPropEntity::AdjustBaseline(CEntity *penBaseline, ULONG ulFlags) {
  SBaseEntity::AdjustBaseline(penBaseline, ulFlags);
  CPropEntity *penProp = dynamic_cast<CPropEntity *>(penBaseline);
  // Only the server side goes on, and only for a carried prop. Giving the baseline the current
  // placement and velocity means a comparison against it finds no difference in these two members.
  if (penProp == nullptr || netIsClient() || !(en_pfFlags & PRF_CARRIED)) return;
  penProp->en_qvNetPlacement = en_qvNetPlacement;
  penProp->en_vNetVelocity = en_vNetVelocity;
}

void CPropEntity::ScriptAdjustBaseline(INDEX, const Handle<CPropEntity> &henBaseline) {
  AdjustBaseline(henBaseline.Get(), 0);
}
