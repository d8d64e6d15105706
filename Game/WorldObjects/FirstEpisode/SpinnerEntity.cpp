// The spinner's life: the push set up from its properties, the lift of
// falling bodies and puppets, the orbit of projectiles without gravity,
// its end (at once, or after the player's wait) and its reflection.
#include "Game/WorldObjects/FirstEpisode/SpinnerEntity.h"
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <algorithm>
#include <cmath>

CDataType *CVQ1SpinnerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1SpinnerProperties>(); }
CDataType *CVQ1SpinnerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SpinnerEntity>(); }

namespace {

// Replaces NaN and both infinities; all other values pass unchanged.
FLOAT SpnFinite(FLOAT f, FLOAT fDefault) { return std::isfinite(f) ? f : fDefault; }
// Works on each component alone, so one bad number does not wipe out the other two.
Vector3f SpnFinite(const Vector3f &v) { return Vector3f(SpnFinite(v.x, 0.0f), SpnFinite(v.y, 0.0f), SpnFinite(v.z, 0.0f)); }

// Seconds as a time span; spans that are no number or past any game count
// as none.
Time SpnSpanOf(FLOAT fSeconds) { return simSecondsToTime(fSeconds > 0.0f && fSeconds < 1e6f ? fSeconds : 0.0f); }

}  // namespace

// ---- read repairs

void CVQ1SpinnerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CVQ1SpinnerProperties";
  ep_fSpinRotationEul = gmSafeFloat(ep_fSpinRotationEul, 0.0f, strClass, "ep_fSpinRotationEul");
  ep_fSpinTime = gmSafeFloat(ep_fSpinTime, 0.0f, strClass, "ep_fSpinTime");
  ep_fUpSpeed = gmSafeFloat(ep_fUpSpeed, 0.0f, strClass, "ep_fUpSpeed");
  ep_fImpulseDuration = gmSafeFloat(ep_fImpulseDuration, 0.0f, strClass, "ep_fImpulseDuration");
}

void CVQ1SpinnerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1SpinnerEntity";
  // This velocity is added to the body's on each push, so a NaN left here would spread into the
  // body's motion and stay there.
  en_vSpeed = SpnFinite(en_vSpeed);
  en_fSpinRotationEul = gmSafeFloat(en_fSpinRotationEul, 0.0f, strClass, "en_fSpinRotationEul");
  // Falls back to the shortest wait rather than to 0, the same floor that OnCreate uses.
  en_fWaitAfterImpulse = gmSafeFloat(en_fWaitAfterImpulse, SPINNER_MIN_WAIT, strClass, "en_fWaitAfterImpulse");
  en_vCenterOfRotation = SpnFinite(en_vCenterOfRotation);
}

// ---- life

void CVQ1SpinnerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CVQ1SpinnerProperties *psp = dynamic_cast<CVQ1SpinnerProperties *>(pep);
  // Without spinner properties the members keep their defaults and stepping is not started here.
  if (psp == nullptr) return;
  en_fSpinRotationEul = SpnFinite(psp->ep_fSpinRotationEul, 0.0f);
  en_bImpulse = psp->ep_bImpulse;
  en_henSpinned = psp->ep_henSpinned;
  const FLOAT fSpinTime = SpnFinite(psp->ep_fSpinTime, 0.0f);
  if (!en_bImpulse) {
    // The push lasts the whole spin time. A time that is zero, negative or too long counts as no
    // span, so the spinner ends on its first step.
    en_tmExpire = prjGetCurrentTime() + SpnSpanOf(fSpinTime);
  } else {
    const FLOAT fImpulse = SpnFinite(psp->ep_fImpulseDuration, 0.0f);
    en_tmExpire = prjGetCurrentTime() + SpnSpanOf(fImpulse);
    // The wait is what the impulse leaves of the spin time: a spin of 3 s with an impulse of 0.5 s
    // pushes for 0.5 s and waits 2.5 s. An impulse of 3 s in a spin of 2 s would give -1, so the
    // shortest wait is taken.
    const FLOAT fWait = fSpinTime - fImpulse;
    en_fWaitAfterImpulse = fWait > 0.0f ? fWait : SPINNER_MIN_WAIT;
  }
  // Drawn in two statements because C++ does not fix the order in which arguments are evaluated;
  // the first number always goes to the pitch and the second to the heading.
  const FLOAT r1 = mthRndF();
  const FLOAT r2 = mthRndF();
  // Heading scales with a full turn (2 pi) and pitch with 30 degrees (pi / 6), both in radians.
  // The rotation keeps the length of the up vector: a speed of 10 tilted by the full 30 degrees
  // gives about 8.66 upward and 5 sideways.
  const Vector3f vTilt(r2 * 6.2831855f, r1 * 0.5235988f, 0.0f);
  en_vSpeed = mthAnglesToQuaternion(vTilt).Rotate(Vector3f(0.0f, SpnFinite(psp->ep_fUpSpeed, 0.0f), 0.0f));
  StartStepping(0);
}

void CVQ1SpinnerEntity::OnDelete(void) {
  // With the owner gone, or of another kind, there is no list to clear. The handle itself is
  // passed on, so this also runs when the caught entity no longer exists.
  if (CVQ1RezaraduPuppetEntity *penOwner = dynamic_cast<CVQ1RezaraduPuppetEntity *>(en_henOwner.Get())) {
    penOwner->RemoveSpinnedEntity(en_henSpinned);
  }
  SBaseEntity::OnDelete();
}

// Checks in order that the caught entity still exists, that the push has not expired, and only
// then pushes; a step at or after the expiry therefore adds no velocity.
void CVQ1SpinnerEntity::OnStep(void) {
  CEntity *penSpinned = en_henSpinned.Get();
  if (penSpinned == nullptr) {
    Delete();
    return;
  }
  if (prjGetCurrentTime() >= en_tmExpire) {
    if (en_bImpulse) {
      // Stepping must end here, or each later step would come back to this branch and schedule the
      // deletion again. From now on the caught entity is not looked at, but it stays on the
      // owner's list until the wait is over and the spinner is deleted.
      StopStepping();
      ScheduleThink(en_fWaitAfterImpulse, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    } else {
      Delete();
    }
    return;
  }
  // Stays FALSE for an entity that is neither projectile nor puppet, so a spinner on anything else
  // deletes itself on its first push.
  BOOL bGoesOn = FALSE;
  if (CBaseProjectileEntity *penProjectile = dynamic_cast<CBaseProjectileEntity *>(penSpinned)) {
    bGoesOn = StepProjectile(penProjectile);
  } else if (CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(penSpinned)) {
    bGoesOn = StepPuppet(penPuppet);
  }
  if (!bGoesOn) Delete();
}

BOOL CVQ1SpinnerEntity::StepProjectile(CBaseProjectileEntity *pen) {
  CBody *pbo = pen->en_pbo;
  if (pbo == nullptr) return FALSE;
  // Scales the push to the length of the step, so the gain per second does not depend on the step
  // rate. A step of 0.05 s adds en_vSpeed once; a step of 0.01 s adds a fifth of it.
  const FLOAT k = prjGetTimeStep() / SPINNER_PUSH_PERIOD;
  if (!(pbo->as_ulFlags & ASF_NOGRAVITY)) {
    pbo->SetLinearVelocity(pbo->GetLinearVelocity() + en_vSpeed * k);
    return TRUE;
  }
  // Without gravity the projectile circles the twister's axis at its own
  // horizontal speed.
  const Vector3f v = pbo->GetLinearVelocity();
  const FLOAT h = std::sqrt(v.x * v.x + v.z * v.z);
  // Too slow to steer, yet the answer is TRUE: the spinner stays and tries again on the next step.
  if (h <= SPINNER_MIN_ORBIT_SPEED) return TRUE;
  const QuatVect qvBody = pbo->GetAbsolutePlacement();
  // Taking the body's own height makes vAway purely horizontal, so the distance is measured from
  // the axis and not from a point on it.
  const Vector3f vCenter(en_vCenterOfRotation.x, qvBody.v.y, en_vCenterOfRotation.z);
  const Vector3f vAway = qvBody.v - vCenter;
  const FLOAT fDistance = std::sqrt(Dot(vAway, vAway));
  // A body exactly on the axis has no direction away from it; the zero vector avoids a division by
  // zero.
  const Vector3f d = fDistance > 0.0f ? vAway / fDistance : Vector3f(0, 0, 0);
  // signbit reads the sign alone, so the size of the angle has no effect, and a negative zero
  // counts as negative.
  const FLOAT s = std::signbit(en_fSpinRotationEul) ? -1.0f : 1.0f;
  // Turns d by a quarter turn in the horizontal plane and gives it the speed h, keeping the
  // vertical speed. For d = (1, 0, 0) and h = 10 the result is 10 along +z, or along -z when s is
  // -1.
  const Vector3f vNew(-d.z * s * h, v.y, d.x * s * h);
  pbo->SetLinearVelocity(vNew);
  // Facing where it now flies.
  const FLOAT fLength = std::sqrt(Dot(vNew, vNew));
  const Vector3f u = fLength > 0.0f ? vNew / fLength : Vector3f(0, 0, 0);
  // Rounding can leave u.y slightly beyond 1, for which asin would return NaN.
  const FLOAT fPitch = std::asin(std::clamp(u.y, -1.0f, 1.0f));
  // Heading 0 looks along -z: u = (0, 0, -1) gives atan2(0, 1) = 0, and u = (-1, 0, 0) gives a
  // quarter turn. In nearly vertical flight x and z are too small to give a direction, so 0 is
  // used.
  const FLOAT fHeading = std::fabs(u.y) > 0.99999f ? 0.0f : std::atan2(-u.x, -u.z);
  // Only the rotation changes; the position is written back as it was read.
  pbo->SetAbsolutePlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, fPitch, 0.0f)), qvBody.v));
  return TRUE;
}

// Repeats the whole release on each step, so a floor contact noted between steps does not last.
// Unlike StepProjectile it does not look at the gravity flag: a puppet always gets the lift.
BOOL CVQ1SpinnerEntity::StepPuppet(CPuppetEntity *pen) {
  CBody *pbo = pen->en_pbo;
  if (pbo == nullptr) return FALSE;
  const FLOAT k = prjGetTimeStep() / SPINNER_PUSH_PERIOD;
  // The legs let go: no drive and no brake hold the puppet down.
  if (CLinearMotionJoint *pjo = dynamic_cast<CLinearMotionJoint *>(pen->en_pjo)) {
    pjo->SetAccelForce(0.0f);
    pjo->SetBrakeForce(0.0f);
  }
  pen->en_vFloorNormal = Vector3f(1, 0, 0);
  pen->en_bTouchedFloor = FALSE;
  // A time before zero, so the last contact does not pass for a recent one.
  pen->en_tmLastFloorTouch = simSecondsToTime(-1.0);
  pbo->as_ulFlags &= ~(ULONG)ASF_STICKTOFLOOR;
  pbo->SetLinearVelocity(pbo->GetLinearVelocity() + en_vSpeed * k);
  return TRUE;
}

// ---- reflection

namespace {

#define SPP(Member, strType) MD_MEMBER(CVQ1SpinnerProperties, Member, strType)
constexpr SDeclMember _admSpinnerProperties[] = {
  SPP(ep_henSpinned, mdByIndex(0)),
  SPP(ep_fSpinRotationEul, "FLOAT"),
  SPP(ep_fSpinTime, "FLOAT"),
  SPP(ep_fUpSpeed, "FLOAT"),
  SPP(ep_bImpulse, "BOOL"),
  SPP(ep_fImpulseDuration, "FLOAT"),
};
#undef SPP

#define SPE(Member, strType) MD_MEMBER(CVQ1SpinnerEntity, Member, strType)
// Covers the running state too: the expiry, the wait and the owner and centre that the twister
// sets, none of which can be rebuilt from the properties alone.
constexpr SDeclMember _admSpinner[] = {
  SPE(en_henSpinned, mdByIndex(0)),
  SPE(en_vSpeed, "Vector3f"),
  SPE(en_fSpinRotationEul, "FLOAT"),
  SPE(en_bImpulse, "BOOL"),
  SPE(en_tmExpire, "Time"),
  SPE(en_fWaitAfterImpulse, "FLOAT"),
  SPE(en_henOwner, mdByIndex(0)),
  SPE(en_vCenterOfRotation, "Vector3f"),
};
#undef SPE

constexpr SDeclRecord _adrSpinner[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CVQ1SpinnerProperties>("CVQ1SpinnerProperties").Base("SBaseProperties").Members(_admSpinnerProperties),
  mdStruct<CVQ1SpinnerEntity>("CVQ1SpinnerEntity").Base("SBaseEntity").Members(_admSpinner),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/FirstEpisode/SpinnerEntity", _adrSpinner);
