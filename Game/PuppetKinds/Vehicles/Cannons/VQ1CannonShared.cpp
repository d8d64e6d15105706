/*
 * Holds the cannon logic that needs no state of its own: callers pass in their pitch, speed,
 * active flag and adjuster, some by reference to be changed. A shot runs through a filter of
 * possible players, a test of range, cone and sight, a choice of elevation, a stepped rise of the
 * barrel and finally the creation of the ball. The rest ties the cannon to its model, mechanism,
 * brain and events.
 */
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonShared.h"
#include "Game/PuppetKinds/Vehicles/Cannons/BallisticLaunch.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Weapons/AmmoTypes.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityParamsObtain.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT CANNON_5_DEGREES = 0.08726647f;
constexpr FLOAT CANNON_10_DEGREES = 0.17453294f;
constexpr FLOAT CANNON_MIN_LOB = 0.017453294f;    // 1 degree
constexpr FLOAT CANNON_MAX_LOB = 1.0471976f;      // 60 degrees
constexpr FLOAT CANNON_PITCH_SPEED = 0.7853982f;  // 45 degrees a second
// Just below the largest FLOAT, so the reciprocal of a minute distance stays finite.
constexpr FLOAT CANNON_MAX_RECIPROCAL = 3e38f;
constexpr FLOAT CANNON_NEAREST_SEEN = 0.01f;

}  // namespace

FLOAT vq1CannonRadians(FLOAT fDegrees) { return fDegrees * 3.1415927f * 0.0055555557f; }

// Fractions are cut off, so 0.5 gives 0, and a value that is no number gives 0 too. The limit is
// applied in DOUBLE because a FLOAT would round 2147483647 up to a value that no longer fits.
SLONG vq1CannonHealth(FLOAT fHealth) {
  if (!(fHealth > 0.0f)) return 0;
  return (SLONG)std::min((DOUBLE)fHealth, 2147483647.0);
}

// With ranges 50 and 150 m and a 20 degree maximum, a level target at 30 m gets 5 degrees and one
// at 100 m gets 0 + 20 * 50 / 100 = 10. One at 150 m seen 25 degrees up gets 25 + 10 + 20 = 55. A
// target that is not finite gives NAN, which AimAt takes as no elevation.
FLOAT vq1CannonLobPitch(const Vector3f &vToTarget, FLOAT fClose, FLOAT fFar, FLOAT fMaxPitch) {
  if (!std::isfinite(vToTarget.x) || !std::isfinite(vToTarget.y) || !std::isfinite(vToTarget.z)) return NAN;
  const FLOAT fDistance = Length(vToTarget);
  // A target on the cannon itself has no elevation: the reciprocal is capped
  // instead of dividing by zero.
  const FLOAT fOoDistance = fDistance > 0.0f ? std::min(1.0f / fDistance, CANNON_MAX_RECIPROCAL) : CANNON_MAX_RECIPROCAL;
  // Rounding can push the ratio slightly past 1, where asin would give no number.
  const FLOAT fSine = std::clamp(vToTarget.y * fOoDistance, -1.0f, 1.0f);
  const FLOAT fAbove = std::asin(fSine);
  // Below the cannon the ball drops onto it anyway.
  if (fAbove < 0.0f) return CANNON_5_DEGREES;
  if (fDistance > fClose) {
    // The lift grows past the far range on purpose; the band limits it.
    const FLOAT fSpan = fFar - fClose;
    // Equal or reversed ranges get the full lift, which avoids a division by zero or a negative
    // lift.
    const FLOAT fLift = fSpan > 0.0f ? fMaxPitch * (fDistance - fClose) / fSpan : fMaxPitch;
    const FLOAT fPitch = fAbove < fMaxPitch ? fAbove + fLift : fAbove + CANNON_10_DEGREES + fLift;
    return std::clamp(fPitch, CANNON_MIN_LOB, CANNON_MAX_LOB);
  }
  return fAbove + CANNON_5_DEGREES;
}

// Equal pitches give the positive speed, not 0: vq1StepCannonPitch then arrives in its next step
// and the shot is fired, while 0 would count as a resting barrel.
FLOAT vq1CannonPitchSpeed(FLOAT fDesired, FLOAT fCurrent) {
  return std::signbit(fDesired - fCurrent) ? -CANNON_PITCH_SPEED : CANNON_PITCH_SPEED;
}

// TRUE comes once per aiming, in the step that arrives. At 45 degrees a second and 0.1 s steps, a
// rise from 0 to 10 goes 4.5, 9, then 13.5, which is set back to 10.
BOOL vq1StepCannonPitch(FLOAT &fPitch, FLOAT &fSpeed, FLOAT fDesired, FLOAT fDt) {
  if (fSpeed == 0.0f) return FALSE;
  fPitch += fSpeed * fDt;
  const BOOL bReached = fSpeed > 0.0f ? fPitch >= fDesired : fPitch <= fDesired;
  if (!bReached) return FALSE;
  fPitch = fDesired;
  fSpeed = 0.0f;
  return TRUE;
}

BOOL vq1IsCannonPrey(CPlayerPuppetEntity *ppup) {
  if (ppup == nullptr || !ppup->TestFlag16()) return FALSE;
  return !ppup->IsInvisible();
}

// Without a game info or a puppet in the slot the result is null, so callers can simply loop over
// the slots.
CPlayerPuppetEntity *vq1CannonPreyInSlot(INDEX iSlot) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  CPlayerPuppetEntity *ppup = pgie != nullptr ? pgie->GetPlayerPuppet(iSlot) : nullptr;
  return vq1IsCannonPrey(ppup) ? ppup : nullptr;
}

// The cheap tests of distance and heading come first, and the line of sight is requested only for
// a player who passes both. The cone limits the heading alone; height counts only through the
// distance.
BOOL vq1CannonSees(CPuppetEntity *penCannon, CPuppetEntity *penPlayer, FLOAT fBarrelHeading, FLOAT fFar,
                   FLOAT fViewAngle) {
  if (penCannon == nullptr || penPlayer == nullptr) return FALSE;
  const Vector3f vToPlayer = penPlayer->GetPlacement().v - penCannon->GetPlacement().v;
  const FLOAT fDistance = Length(vToPlayer);
  // Written so that a distance that is no number is not seen either.
  if (!(fDistance <= fFar && fDistance >= CANNON_NEAREST_SEEN)) return FALSE;
  const Vector3f vDir = vToPlayer / fDistance;
  // Straight above or below there is no usable heading, so 0 stands in, as in HeadingInFrame.
  const FLOAT fHeading = std::fabs(vDir.y) > 0.99999f ? 0.0f : std::atan2(-vDir.x, -vDir.z);
  // Wrapping makes 179 and -179 degrees 2 apart, which is within a 2.5 degree view angle.
  if (!(std::fabs(mthWrapAngle(fBarrelHeading - fHeading)) <= fViewAngle)) return FALSE;
  static const IDENT idSees("character_sees_character");
  CLOSRequest lrq;
  lrq.TestEntities(Handle<CBaseEntity>(penCannon), Handle<CBaseEntity>(penPlayer), LRP_LOOK, idSees, IDENT());
  return lrq.lrq_bIsEntitySeen;
}

// FALSE means that no ball was made: no cannon, no solution, a client, or a failed creation. The
// target counts as still, so there is no lead and the heading correction goes unused.
BOOL vq1FireCannonball(CPuppetEntity *penCannon, const Vector3f &vTarget, FLOAT fPitch) {
  if (penCannon == nullptr) return FALSE;
  const Vector3f vLaunch = penCannon->GetOriginPlacement(1).v;
  SBallisticLaunch bl;
  if (!SolveBallisticLaunch(vLaunch, 0.0f, vTarget, Vector3f(0, 0, 0), fPitch, penCannon->GetPlacement().q, bl)) {
    return FALSE;
  }
  // Taken from the launch point to the target, not from the barrel, so the ball flies at the
  // target even if the sweep stopped a little to one side.
  const FLOAT fHeading = std::atan2(vLaunch.x - vTarget.x, vLaunch.z - vTarget.z);
  const QuatVect qvShot(mthAnglesToQuaternion(Vector3f(fHeading, fPitch, 0.0f)), vLaunch);
  if (netIsClient()) return FALSE;
  // A temporary record that describes the ball: all fields are set before CreateEntity uses them,
  // and the record is deleted here afterwards.
  CGenericProjectileProperties *pgpp = new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
  pgpp->ep_pgppProjectileParams = resObtainEntityParams(VQ1_CANNONBALL_PARAMS_FILE);
  pgpp->bpp_fLaunchVelocity = bl.bl_fSpeed;
  pgpp->bpp_fFireingPower = 1.0f;
  pgpp->SetPlacement(qvShot);
  pgpp->bpp_diInflictor = penCannon->GetIdentity();
  CEntity *penBall = pgpp->CreateEntity();
  obDeleteObject(pgpp);
  return penBall != nullptr;
}

// The caller owns the result and gives it back through vq1FreeCannonAdjuster. Without a cannon or
// a model the adjuster is still made, but is attached to nothing.
CSpineAdjuster *vq1NewCannonAdjuster(CPuppetEntity *penCannon, const SCannonBone *acb, INDEX ctBones) {
  CSpineAdjuster *psa = new (mdTypeOf<CSpineAdjuster>()) CSpineAdjuster;
  for (INDEX i = 0; i < ctBones; i++) psa->AddBone(IDENT(acb[i].cb_strBone), acb[i].cb_mTransform);
  // Adding it ages the model's queue, so the pose takes it at once.
  if (CModelRenderable *pmr = penCannon != nullptr ? penCannon->GetModelRenderable() : nullptr) {
    pmr->AddMotionHandler(psa);
  }
  return psa;
}

// The model must let go of the adjuster before it is deleted, or it would keep a dangling pointer.
// The caller's pointer is cleared, so a repeated call returns at once.
void vq1FreeCannonAdjuster(CPuppetEntity *penCannon, CSpineAdjuster *&psa) {
  if (psa == nullptr) return;
  if (CModelRenderable *pmr = penCannon != nullptr ? penCannon->GetModelRenderable() : nullptr) {
    pmr->RemoveMotionHandler(psa);
  }
  memDeleteTypedObject(psa, psa->mdGetDataType());
  psa = nullptr;
}

void vq1HaltCannon(CPuppetEntity *penCannon) {
  if (CMechanism *pmch = penCannon != nullptr ? penCannon->GetMechanism() : nullptr) pmch->ClearPartVelocities();
}

// Only a real change counts as handled; activating an active cannon returns 0. Pitch speed and
// target are untouched, so a cannon stopped while aiming goes on raising its barrel once
// activated. penCannon must not be null here.
INDEX vq1HandleCannonEvent(CPuppetEntity *penCannon, BOOL &bActive, const CEntityEvent &ee) {
  if (!bActive && ee.ee_iEventID == EEID_ACTIVATE) {
    bActive = TRUE;
    if (!penCannon->IsStepping()) penCannon->StartStepping(0);
    return 1;
  }
  if (bActive && ee.ee_iEventID == EEID_DEACTIVATE) {
    bActive = FALSE;
    if (penCannon->IsStepping()) penCannon->StopStepping();
    vq1HaltCannon(penCannon);
    return 1;
  }
  return 0;
}

// Must be called again whenever a new brain is made, since the setting belongs to the brain and
// not to the cannon. Without a brain nothing happens.
void vq1DisableCannonBrain(CPuppetEntity *penCannon) {
  if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(penCannon->en_henBrain.Get())) {
    pbr->SetExecutionAbilities(EAF_NONE);
  }
}
