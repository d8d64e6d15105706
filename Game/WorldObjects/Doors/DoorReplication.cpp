// The door over the network: the server puts its state and the animation
// it plays, with the playing time, into the replicated members; a client
// replays a changed animation, takes the state and keeps the playing time
// in step with the server's.

#include "Game/WorldObjects/Doors/DoorEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/AnimOffsetErrors.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/MatchPhysicsToAnim.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {

// The kinematic parts take the animated pose: driven toward it once, then
// moved by one step of those velocities and stopped.
void SnapKinematicParts(CMechanism *pmch) {
  phyMatchPhysicsToAnim(pmch);
  const FLOAT fStep = prjGetTimeStep();
  for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
    CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody;
    if (pbo == nullptr || (pbo->as_ulFlags & ASF_KINEMATIC) == 0) continue;
    const QuatVect &qv = pbo->GetAbsolutePlacement();
    const Vector3f vTurn = pbo->GetAngularVelocity() * fStep;
    const FLOAT fAngle = Length(vTurn);
    Quaternion q = qv.q;
    if (fAngle > 0.0f && std::isfinite(fAngle)) {
      const Vector3f vAxis = vTurn * (1.0f / fAngle);
      q = mthAxisAngleToQuaternion(vAxis.x, vAxis.y, vAxis.z, fAngle) * q;
    }
    const Vector3f v = qv.v + pbo->GetLinearVelocity() * fStep;
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) pbo->SetAbsolutePlacement(QuatVect(q, v));
  }
  pmch->ClearPartVelocities();
}

}  // namespace

void CDoorEntity::PrepareNetSync(void) {
  en_idNetCurrentAnimation = en_idCurrentAnimation;
  en_ulNetCurrentAnimFlags = en_ulCurrentAnimFlags;
  en_dsNetState = en_dsState;
  en_fNetCurrentAnimOffset =
    en_idCurrentAnimation.IsEmpty() ? 0.0f : mthMinF(GetCurrentAnimOffset(), en_fAnimLen);
  SBaseEntity::PrepareNetSync();
}

void CDoorEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  en_ulNetCurrentAnimFlags &= DOOR_ANIM_BACKWARDS;
  // A time that is no number says nothing about the animation this time.
  if (std::isfinite(en_fNetCurrentAnimOffset)) {
    if ((en_idCurrentAnimation != en_idNetCurrentAnimation || en_ulCurrentAnimFlags != en_ulNetCurrentAnimFlags) &&
        en_pre != nullptr) {
      en_fAnimLen = en_pre->GetModelInstance() != nullptr ? en_pre->GetAnimLength(en_idNetCurrentAnimation) : 0.0f;
      PlayDoorAnim(en_idNetCurrentAnimation, en_ulNetCurrentAnimFlags, en_fNetCurrentAnimOffset);
    }
    if (en_idCurrentAnimation.IsEmpty()) {
      en_fCurrentAnimOffset = 0.0f;
      en_fClientOffsetError = 0.0f;
      SetCurrentAnimOffset(0.0f);
    } else {
      en_fCurrentAnimOffset = GetCurrentAnimOffset();
      en_fClientOffsetError = en_fCurrentAnimOffset - en_fNetCurrentAnimOffset;
    }
  }
  // A state the door does not have is not taken.
  if (en_dsNetState < DS_CLOSED || en_dsNetState > DS_OPEN || en_dsNetState == en_dsState) return;
  SetState(en_dsNetState, -1.0f);
  if ((en_dsState == DS_CLOSED || en_dsState == DS_OPEN) && en_pmcMechanism != nullptr) {
    SnapKinematicParts(en_pmcMechanism);
  }
}

void CDoorEntity::CorrectClientAnimOffset(void) {
  if (en_idCurrentAnimation != en_idNetCurrentAnimation) return;
  const FLOAT fCorrection = gmCorrectAnimOffsetError(en_fClientOffsetError);
  // An ignored error changes nothing.
  if (fCorrection == 0.0f) return;
  en_fCurrentAnimOffset = GetCurrentAnimOffset() + fCorrection;
  SetCurrentAnimOffset(en_fCurrentAnimOffset);
}
