// Carrying and throwing: each step the joint's hold point follows the
// puppet's look, drawn closer while a throw charges; a throw lets the
// object go and pushes it along the look.
#include "Game/Puppet/Grabbing/PuppetGrabbingSupport.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/PlacementLerp.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/ManipulatorJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <algorithm>

namespace {

// The hold point never rises above this pitch (75 degrees), so a carried
// object does not hover over the head.
constexpr FLOAT GRAB_MAX_HOLD_PITCH = 1.308997f;

}  // namespace

// Runs once per step and also advances the carrying state. A grab that has no joint yet is taken
// first, then broken states are released, and only then is the joint given its new target and
// limits.
void CPuppetEntity::UpdateCarriedObject(void) {
  if (en_hjoCarrying.Get() == nullptr && en_henCarrying.Get() != nullptr) TakeObject();
  if (CBody *pbo = en_hboCarrying.Get()) pbo->WakeUp();
  // A joint whose body or entity has gone has nothing left to hold, so it is deleted here. The
  // handles resolve to null by themselves, but the joint does not go with them.
  if ((en_hboCarrying.Get() == nullptr || en_henCarrying.Get() == nullptr) && en_hjoCarrying.Get() != nullptr) {
    ReleaseCarriedObject();
  }
  const CBody *pboFloor = en_hboFloor.Get();
  // Standing on the carried object would let the puppet lift itself, so the object is let go with
  // a charge of 0, which still gives it the minimum throw velocity. The joint handle is then null,
  // and the cast below ends the step.
  if (pboFloor != nullptr && en_henCarrying.Get() != nullptr && pboFloor->as_penOwner == en_henCarrying.Get()) {
    ThrowCarriedObject(0.0f);
  }
  CManipulatorJoint *pjo = dynamic_cast<CManipulatorJoint *>(en_hjoCarrying.Get());
  CBaseEntity *penCarried = grbCarriedEntity(this);
  if (pjo == nullptr || penCarried == nullptr) return;
  const CObjectManipulationParams *pomp = GetObjectManipulationParams();
  if (pomp == nullptr) return;

  Vector3f vAngles = grbLookAngles(this);
  // Only the upper end is limited, so looking straight down still lowers the object all the way.
  vAngles.y = std::min(vAngles.y, GRAB_MAX_HOLD_PITCH);
  const Vector3f vDir = grbLookDirection(vAngles.x, vAngles.y);

  FLOAT fDistance = GRAB_HOLD_DISTANCE;
  BOOL bThrowDue = FALSE;
  // While the button is held, the charge is taken off the distance: 0.25 puts the hold point at
  // 1.75, and a full charge of 1 at 1.0. The throw fires by itself only when the ratio is exactly
  // 1.
  if (en_ubLastSeenFireButtonStates & 1) {
    const FLOAT fCharge = GetThrowPowerRatio();
    fDistance = GRAB_HOLD_DISTANCE - fCharge;
    bThrowDue = fCharge == 1.0f;
  }
  const QuatVect qvHold(mthAnglesToQuaternion(vAngles), GetOriginPlacement(0).v + vDir * fDistance);
  // The joint was attached with the puppet's body as its first side, so the hold point has to be
  // expressed in that body's frame. Without a body it stays in world space.
  const QuatVect qvFrame = en_pbo != nullptr ? en_pbo->GetAbsolutePlacement() : QuatVect::Identity();
  QuatVect qvInSrc = asRelativePlacement(qvFrame, qvHold);
  qvInSrc.q = mthNormalizeOrIdentity(qvInSrc.q);

  const FLOAT fMass = penCarried->GetMechanismMass();
  const BOOL bHeavy = grbIsHeavy(fMass, pomp->omp_fMaxCarryingMass);
  const FLOAT fForce = pomp->omp_fMaxCarryingMass * GRAB_FORCE_PER_CARRYING_MASS;
  QuatVect qvInDst = en_qvGrabRel;
  // A zero offset pulls the body's origin to the hold point, which centres the object. Heavy
  // objects and those with the flag keep hanging from the point where they were grabbed. The
  // rotation part of the grab is kept in both cases.
  if (!bHeavy && !(penCarried->GetObjectManipulationFlags() & OMF_DISABLE_CENTERING)) qvInDst.v = Vector3f(0, 0, 0);
  pjo->jo_fMaxForce = fForce;
  // With no torque a heavy object is dragged by its grab point and is not turned to follow the
  // look.
  pjo->jo_fMaxTorque = bHeavy ? 0.0f : fForce;
  pjo->SetAnchors(qvInSrc, qvInDst);

  if (!bThrowDue) return;
  // The held button must come up before it fires or charges again.
  if (CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(en_henOperator.Get())) {
    pbr->en_ubMustReleaseButtons = 255;
  }
  // Has to stay last, since the release inside it deletes the joint that pjo points to.
  ThrowCarriedObject(1.0f);
}

void CPuppetEntity::ThrowCarriedObject(FLOAT fCharge) {
  const CObjectManipulationParams *pomp = GetObjectManipulationParams();
  CBaseEntity *penCarried = grbCarriedEntity(this);
  // A copy, because ReleaseCarriedObject clears en_hboCarrying and the body is still needed for
  // the push.
  const Handle<CBody> hbo = en_hboCarrying;
  const CBody *pbo = hbo.Get();
  if (pomp == nullptr || penCarried == nullptr || pbo == nullptr) return;
  const FLOAT fMass = penCarried->GetMechanismMass();
  const BOOL bAtGrabPoint =
      grbIsHeavy(fMass, pomp->omp_fMaxCarryingMass) || (penCarried->GetObjectManipulationFlags() & OMF_DISABLE_CENTERING);
  const QuatVect &qvBody = pbo->GetAbsolutePlacement();
  // Matches the anchor used while carrying: a centred object is pushed at its body's origin, one
  // held by its grab point is pushed there and may start to spin.
  const Vector3f vPoint = bAtGrabPoint ? qvBody.TransformPoint(en_qvGrabRel.v) : qvBody.v;
  // What the release may run (scripts, hooks) is done with before the push.
  const FLOAT fMaxImpulse = pomp->omp_fMaxThrowVelocityMass * pomp->omp_fMaxThrowVelocity;
  const FLOAT fSpeed = pomp->omp_fMinThrowVelocity + (pomp->omp_fMaxThrowVelocity - pomp->omp_fMinThrowVelocity) * fCharge;
  ReleaseCarriedObject();
  // Resolved again through the handle, since the events and hooks of the release may have deleted
  // the body.
  CBody *pboThrown = hbo.Get();
  if (pboThrown == nullptr) return;
  const Vector3f vAngles = grbLookAngles(this);
  const Vector3f vDir = grbLookDirection(vAngles.x, vAngles.y);
  // The impulse is speed times mass, up to a cap that slows heavy objects. With velocities 5 to 15
  // and a charge of 0.5 the speed is 10, so a mass of 20 asks for 200; with
  // omp_fMaxThrowVelocityMass at 10 the cap is 150, and the object gains only 7.5.
  pboThrown->AddImpulseAtPoint(vPoint, vDir * std::min(fMaxImpulse, fSpeed * fMass));
  OnObjectThrow();
}
