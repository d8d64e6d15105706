// A puppet operated by a player's brain: the operator's look and relative
// move become the puppet's desired tempo and look each step.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

// A puppet that does not move in 3D turns the vector by heading alone. Looking 60 degrees up
// therefore keeps a forward move of 1 at full length along the ground, where the full rotation
// would leave 0.5 of it horizontal.
Vector3f CPuppetEntity::RotateByAngles(const Vector3f &vAngles, const Vector3f &v) {
  Vector3f vTurn = vAngles;
  if (!MovesIn3D()) vTurn = Vector3f(vAngles.x, 0.0f, 0.0f);
  return mthAnglesToMatrix(vTurn) * v;
}

// Uses the named attachment of the model when there is one. Its matrix is orthonormalized first,
// because a placement holds only a rotation and a position, and scale in the matrix would spoil
// the rotation.
QuatVect CPuppetEntity::GetAimOrigin(void) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp != nullptr && en_pre != nullptr && !ppp->pp_pbpBody.pbp_idAimOriginAttachment.IsEmpty()) {
    return mthMatrixToPlacement(pfxOrthonormalized(en_pre->GetBoneAbsoluteMatrix(ppp->pp_pbpBody.pbp_idAimOriginAttachment)));
  }
  // Not the view: seen from a third-person camera that would be the camera.
  return GetOriginPlacement(1);
}

// Walks the riders and the ride recursively and adds each puppet once. With rider A operated on
// ride B that also carries C, A adds itself, goes up to B, and B adds C, so the list becomes A, B,
// C.
void CPuppetEntity::CollectRideGroup(CStaticStackArray<Handle<CEntity>> &ahen, IDENT idSeat) {
  const Handle<CEntity> henThis(this);
  // Riders lead to their ride and the ride leads back to its riders, so this test is what ends the
  // recursion.
  for (INDEX i = 0; i < ahen.Count(); i++) {
    if (ahen[i] == henThis) return;
  }
  ahen.Push() = henThis;
  // Only the first call comes without a seat. A puppet that is not riding, or whose seat has no
  // name, stops here as a group of one. The seat name is then passed along but not compared with
  // the seats of the others.
  if (idSeat.IsEmpty()) {
    if (en_henRide.Get() != nullptr && en_rsRidingState == RS_RIDING) idSeat = en_idSeat;
    if (idSeat.IsEmpty()) return;
  }
  for (INDEX i = 0; i < en_eaRiders.Count(); i++) {
    CPuppetEntity *ppuRider = dynamic_cast<CPuppetEntity *>(en_eaRiders[i].Get());
    if (ppuRider != nullptr && ppuRider->en_rsRidingState == RS_RIDING) ppuRider->CollectRideGroup(ahen, idSeat);
  }
  if (CPuppetEntity *ppuRide = dynamic_cast<CPuppetEntity *>(en_henRide.Get())) ppuRide->CollectRideGroup(ahen, idSeat);
}

// True for the puppet the brain operates and for those CollectRideGroup reaches from it, so an
// operated rider also makes its ride count as operated.
BOOL CPuppetEntity::IsOperatedBy(CEntity *penOperator) {
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(penOperator);
  CPuppetEntity *ppuOperated = pbr != nullptr ? dynamic_cast<CPuppetEntity *>(pbr->en_henPuppet.Get()) : nullptr;
  if (ppuOperated == nullptr) return FALSE;
  CStaticStackArray<Handle<CEntity>> ahenGroup;
  ppuOperated->CollectRideGroup(ahenGroup, IDENT());
  const Handle<CEntity> henThis(this);
  for (INDEX i = 0; i < ahenGroup.Count(); i++) {
    if (ahenGroup[i] == henThis) return TRUE;
  }
  return FALSE;
}

void CPuppetEntity::OnTeleported(void) {
  CBrainEntity *pbrOperator = dynamic_cast<CBrainEntity *>(en_henOperator.Get());
  if (pbrOperator != nullptr) pbrOperator->OnPuppetTeleported();
  CBrainEntity *pbr = GetBrain();
  // The operator may also be the puppet's own brain, and must then be told only once.
  if (pbr != nullptr && pbr != pbrOperator) pbr->OnPuppetTeleported();
}

// Turns the operator's move into a tempo, corrects, caps and scales it, then applies it with the
// look. In third person the look is first bent towards the point under the camera's aim.
void CPuppetEntity::ApplyOperatorControl(void) {
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henOperator.Get());
  if (pbr == nullptr || pbr->en_henPuppet.Get() == nullptr) return;
  const Vector3f vLook = pbr->en_vOperatorLookDirEul;
  const Vector3f vRelMove = pbr->en_vOperatorRelMove;
  Vector3f vTempo = RotateByAngles(vLook, vRelMove) * GetOperatorSpeedMultiplier();

  // The client's prediction ran ahead or behind; the correction pulls the
  // tempo back. A ride carries its riders, so they need none.
  if (en_henRide.Get() == nullptr) {
    const FLOAT fMaxSpeed = GetMaxSpeed();
    const FLOAT fStep = prjGetTimeStep();
    Vector3f vCorrection(0, 0, 0);
    if (fMaxSpeed > 0.0f && fStep > 0.0f) {
      // Dividing by the distance covered in one step at full speed turns the correction into a
      // tempo. With a step of 0.05, a top speed of 10 and a correction of 0.25, the tempo changes
      // by 0.5.
      vCorrection = pbr->en_vPredictedVelocityCorrection * (1.0f / (fStep * fMaxSpeed));
      vCorrection.y = 0.0f;
    }
    // Small corrections of 0.1 or less are dropped, so that they do not make the movement jitter.
    if (Length(vCorrection) > 0.1f) vTempo -= vCorrection;
    // Cleared even when it was too small to use, so that one correction is neither applied twice
    // nor summed up over steps.
    pbr->en_vPredictedVelocityCorrection = Vector3f(0, 0, 0);
  }

  // Caps the horizontal length at 1 and keeps its direction: (3, 4) has length 5 and becomes (0.6,
  // 0.8). Shorter tempos stay as they are, so slow movement remains possible.
  const FLOAT fHorizontal = std::sqrt(vTempo.x * vTempo.x + vTempo.z * vTempo.z);
  if (fHorizontal > 1.0f) {
    vTempo.x /= fHorizontal;
    vTempo.z /= fHorizontal;
  }
  vTempo.y = std::min(vTempo.y, 1.0f);
  vTempo *= GetOperatorSpeedMultiplier();
  const Vector3f vFactor = GetSpeedFactor();
  vTempo = Vector3f(vTempo.x * vFactor.x, vTempo.y * vFactor.y, vTempo.z * vFactor.z);

  const BOOL bApplyMove = (en_ulPuppetExecutionAbilities & PEAF_APPLY_OPERATOR_MOVE) != 0;
  if (!UsesThirdPersonView()) {
    if (bApplyMove) {
      ApplyOperatorMove(vLook, vRelMove, vTempo);
    } else {
      // Without the ability to apply the move the puppet still looks where the operator does.
      SetDesiredLookDirEul(vLook);
    }
    return;
  }

  // Third person: the ray from the camera decides what the player aims at.
  const Vector3f vCamera = GetThirdPersonViewPlacement().v;
  const Vector3f vOrigin = GetAimOrigin().v;
  const FLOAT fH = vLook.x;
  const FLOAT fP = vLook.y;
  // Heading 0 and pitch 0 look along -z, and a growing heading turns towards -x, which is left.
  // Roll is not used.
  const Vector3f vDir = Normalize(Vector3f(-std::cos(fP) * std::sin(fH), std::sin(fP), -std::cos(fP) * std::cos(fH)));
  // The ray starts beyond the puppet so that the puppet never hides the aim.
  const Vector3f vStart = vCamera + vDir * (1.5f * Length(vCamera - vOrigin));
  CCollisionRayCaster crc;
  crc.SetRay(vStart, vDir);
  crc.SetMaxDistance(3e38f);
  crc.SetRayType(CCollisionCategory("camera_aim_ray"));
  crc.SetThickRayType(CCollisionCategory("camera_aim_ray"));
  CHull *phlHit = crc.CastRay() ? crc.GetHitObject() : nullptr;
  // A hit on a hull without an owner is treated as a miss.
  if (phlHit != nullptr && phlHit->GetOwner() != nullptr) {
    en_vOperatorAimPoint = crc.GetHitPoint();
    en_fLast3rdPersonCameraHitDistance = Length(en_vOperatorAimPoint - vCamera);
  } else {
    // Looking at the sky keeps the aim as far as the last thing hit.
    FLOAT fDistance = en_fLast3rdPersonCameraHitDistance;
    if (CPuppetParams *ppp = en_pppPuppetParams.Get()) fDistance = std::max(fDistance, ppp->pp_cCameras.pp_fMinMissAimDistance);
    en_vOperatorAimPoint = vStart + vDir * fDistance;
  }
  // Camera and aim origin are apart, so the pitch is measured again from the aim origin: a point
  // 10 higher at a distance of 20 gives asin(0.5), or 30 degrees. The heading stays that of the
  // look.
  const Vector3f vToAim = en_vOperatorAimPoint - vOrigin;
  const FLOAT fLength = Length(vToAim);
  // An aim point on the origin would divide by zero. The huge factor times a zero height gives
  // pitch 0 instead, and the clamp below keeps asin within its domain.
  const FLOAT fInverse = fLength > 1.0f / 3e38f ? 1.0f / fLength : 3e38f;
  const FLOAT fSinPitch = std::clamp(vToAim.y * fInverse, -1.0f, 1.0f);
  const Vector3f vAim(fH, std::asin(fSinPitch), 0.0f);
  if (bApplyMove) {
    ApplyOperatorMove(vAim, vRelMove, vTempo);
  } else {
    SetDesiredLookDirEul(vAim);
  }
}

