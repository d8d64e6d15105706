// The boss's attacks: the decision every few seconds, the volley of five
// wind blasts sweeping across the foe, and the three twisters thrown where
// the foe stands or is going.
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Cannons/BallisticLaunch.h"
#include "Game/WorldObjects/FirstEpisode/TwisterEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Projectiles/Bullets/BulletRay.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <cmath>

namespace {

// FireWind's constants depend on this count: its quarter steps reach the last muzzle point at
// index 4, and its angles run from 30 down to -10 degrees. Another count needs other steps there.
constexpr INDEX WIND_BLASTS = 5;
constexpr FLOAT DEGREE = 0.017453294f;

// Local forward is -Z. LookAlong uses the same convention, so Forward(LookAlong(d)) gives d back,
// apart from rounding and nearly vertical directions.
Vector3f Forward(const Quaternion &q) { return q.Rotate(Vector3f(0, 0, -1)); }

// A zero, infinite or NaN length gives the zero vector, so a caller can test the result or add it
// as no offset at all.
Vector3f UnitOrZero(const Vector3f &v) {
  const FLOAT fLength = std::sqrt(LengthSquared(v));
  return fLength > 0.0f && std::isfinite(fLength) ? v / fLength : Vector3f(0, 0, 0);
}

// The rotation that looks along the unit direction, without banking.
Quaternion LookAlong(const Vector3f &d) {
  // Close to vertical, x and z are too small to give a steady heading, so 0 is used. Elsewhere
  // zero heading looks along -Z, and d = (-1, 0, 0) gives atan2(1, 0), 90 degrees.
  const FLOAT fHeading = std::fabs(d.y) > 0.99999f ? 0.0f : std::atan2(-d.x, -d.z);
  // Rounding can leave a unit vector's y slightly beyond 1, for which asin would return NaN.
  const FLOAT fPitch = std::asin(std::clamp(d.y, -1.0f, 1.0f));
  return mthAnglesToQuaternion(Vector3f(fHeading, fPitch, 0.0f));
}

// The direction turned about the world's up axis; a positive angle raises
// the heading.
Vector3f TurnAboutUp(const Vector3f &d, FLOAT fAngle) {
  // Turning (0, 0, -1) by 90 degrees, with c = 0 and s = 1, gives (-1, 0, 0), the direction whose
  // heading is 90 degrees. Height and length are kept.
  const FLOAT c = std::cos(fAngle), s = std::sin(fAngle);
  return Vector3f(d.x * c + d.z * s, d.y, -d.x * s + d.z * c);
}

}  // namespace

// Null both when there is no foe brain and when that brain has no puppet, so callers check the
// result before using it.
CPuppetEntity *CVQ1RezaraduPuppetEntity::GetCurrentFoePuppet(void) {
  CBrainEntity *pbrFoe = GetFoeBrain();
  return pbrFoe != nullptr ? pbrFoe->GetPuppet() : nullptr;
}

// OnStep calls this once en_tmNextFireTime has passed. It either postpones the decision or starts
// the firing animation and schedules the shot that belongs to it; the shots themselves are made in
// FireWind and FireTwister.
void CVQ1RezaraduPuppetEntity::DecideAttack(void) {
  if (netIsClient()) return;
  CPuppetEntity *penFoe = GetCurrentFoePuppet();
  // The fire time is left as it was, so the decision is tried again on the next step.
  if (penFoe == nullptr) return;
  const Time tmNow = prjGetCurrentTime();
  const Vector3f vToFoe = penFoe->GetPlacement().v - GetPlacement().v;
  // The comparison is written negated so that a NaN distance counts as out of range. A foe too far
  // away or out of sight is looked for again in a quarter of a second.
  if (!(LengthSquared(vToFoe) <= REZARADU_RANGE * REZARADU_RANGE) || !SeesFoe(LRP_LOOK)) {
    en_tmNextFireTime = tmNow + simSecondsToTime(0.25);
    return;
  }
  // Gives 4 to about 5.33 seconds. The lower end equals the twister's delay below, which matters
  // because ScheduleStep cancels whatever is still pending: a shorter gap could drop a throw
  // before it happens.
  en_tmNextFireTime = tmNow + simSecondsToTime((mthRndF() / 3.0f + 1.0f) * 4.0f);
  if (tmNow >= en_tmWindNextFire) {
    // Without a fire time OnStep makes no decision, so nothing interrupts the volley. GoToIdle
    // sets the time again after the last blast.
    en_tmNextFireTime = REZARADU_NO_TIME;
    PlayWindBlastFiringEffects();
    en_iWind = 0;
    ScheduleStep(1.8f, &mdMethodThunk<&CVQ1RezaraduPuppetEntity::FireWind>);
  } else {
    PlayTwisterFiringEffects();
    ScheduleStep(4.0f, &mdMethodThunk<&CVQ1RezaraduPuppetEntity::FireTwister>);
  }
}

// Fires one blast per call and schedules itself every 0.1 seconds until the volley is complete.
// en_iWind carries the position in the volley from one call to the next.
void CVQ1RezaraduPuppetEntity::FireWind(void) {
  const FLOAT s = rzdFinite(en_fCurrentSize);
  // A count from a script or a file is kept within the volley.
  const INDEX i = std::clamp<INDEX>(en_iWind, 0, WIND_BLASTS - 1);
  const QuatVect qvBoss = GetPlacement();
  const Vector3f vA = Vector3f(-0.44f, 0.7f, -0.94f) * s;
  const Vector3f vB = Vector3f(0.64f, 0.37f, -0.52f) * s;
  Vector3f vOrigin = qvBoss.v + vA + (vB - vA) * (0.25f * (FLOAT)i);
  const Vector3f vForward = Forward(qvBoss.q);
  CPuppetEntity *penFoe = GetCurrentFoePuppet();
  const Vector3f vAim = penFoe != nullptr ? penFoe->GetPlacement().v : qvBoss.v + vForward * 10.0f;
  Vector3f d = UnitOrZero(vAim - vOrigin);
  // UnitOrZero returns a length of either one or zero, so this catches an aim point lying on the
  // origin or not finite, and the blast then goes straight ahead.
  if (LengthSquared(d) <= 0.01f) d = vForward;
  // The five blasts are turned by 30, 20, 10, 0 and -10 degrees from the line to the foe, so the
  // fourth, i = 3, flies straight at it.
  d = TurnAboutUp(d, (30.0f - 10.0f * (FLOAT)i) * DEGREE);
  const Quaternion qBlast = LookAlong(d);

  if (!netIsClient()) {
    CLOSRequest lrq;
    CastBulletRay(this, vOrigin, lrq);
    CEntity *penHit = dynamic_cast<CEntity *>(lrq.lrq_henHitEntity.Get());
    // When the ray meets an entity, the blast starts half a unit short of the hit point, and the
    // entity is handed over as the one hit immediately.
    if (penHit != nullptr) vOrigin = lrq.lrq_vHitPoint - lrq.lrq_vDirection * 0.5f;
    // Without its parameters (a missing file) the blast is not made.
    if (en_pgppWindProjectileParams.Get() != nullptr) {
      CGenericProjectileProperties *pgpp =
        new (mdTypeOf<CGenericProjectileProperties>()) CGenericProjectileProperties;
      pgpp->ep_pgppProjectileParams = en_pgppWindProjectileParams;
      pgpp->bpp_fFireingPower = 1.0f;
      pgpp->bpp_fLaunchVelocity = 50.0f;
      pgpp->bpp_henImmediatellyHit = penHit;
      pgpp->SetPlacement(QuatVect(qBlast, vOrigin));
      pgpp->bpp_diInflictor = GetIdentity();
      pgpp->bpp_idDamageInflictorWeapon = IDENT();
      pgpp->CreateEntity();
      // The properties were allocated only for this one creation and are released here.
      obDeleteObject(pgpp);
    }
  }

  // Counting goes on from the clamped index, so a stored value of 9 becomes 4, fires the last
  // blast and ends the volley.
  en_iWind = i + 1;
  if (en_iWind < WIND_BLASTS) {
    ScheduleStep(0.1f, &mdMethodThunk<&CVQ1RezaraduPuppetEntity::FireWind>);
    return;
  }
  // Wind is due again in 10 to 20 seconds; decisions made before then choose the twisters.
  en_tmWindNextFire = prjGetCurrentTime() + simSecondsToTime(mthRndF() * 10.0f + 10.0f);
  ScheduleStep(1.95f, &mdMethodThunk<&CVQ1RezaraduPuppetEntity::GoToIdle>);
}

// Places three twisters by how the foe moves: around a standing foe, or at and ahead of a moving
// one. The foe is fetched anew because it may have changed or gone in the seconds since the
// decision.
void CVQ1RezaraduPuppetEntity::FireTwister(void) {
  CPuppetEntity *penFoe = GetCurrentFoePuppet();
  if (penFoe == nullptr) return;
  const QuatVect qvFoe = penFoe->GetPlacement();
  const Vector3f vBoss = GetPlacement().v;
  Vector3f v;
  penFoe->GetLinearVelocity(v);
  // A speed of 0.1 or less counts as standing, and so does a NaN velocity.
  if (!(LengthSquared(v) > 0.01f)) {
    const Vector3f u = UnitOrZero(vBoss - qvFoe.v);
    // The first twister lands 5 to 15 units from the foe on the boss's side. The other two use the
    // foe's own axes: one 15 to 20 units to its left and up to 10 units ahead or behind, one as
    // far to its right and 20 units behind.
    SpawnTwister(penFoe, u * (mthRndF() * 10.0f + 5.0f));
    const FLOAT fLeft = mthRndF() * 5.0f + 15.0f;
    const FLOAT fAlong = (mthRndF() - 0.5f) * 20.0f;
    SpawnTwister(penFoe, qvFoe.q.Rotate(Vector3f(-fLeft, 0.0f, fAlong)));
    SpawnTwister(penFoe, qvFoe.q.Rotate(Vector3f(mthRndF() * 5.0f + 15.0f, 0.0f, 20.0f)));
    return;
  }
  const FLOAT fSpeed = std::sqrt(LengthSquared(v));
  // The speed used for the lead is capped at 15, so with 2 to 3 seconds of lead the predicted
  // point is at most 45 units away. A foe at speed 30 has its velocity halved.
  if (fSpeed > 15.0f) v = v * (15.0f / fSpeed);
  const Vector3f vAhead = v * (mthRndF() + 2.0f);
  const Vector3f w = UnitOrZero(qvFoe.v - vBoss);
  // w points from the boss to the foe, so subtracting it puts this twister 15 to 20 units short of
  // the predicted point, on the boss's side. The next one goes to where the foe is now.
  SpawnTwister(penFoe, vAhead - w * (mthRndF() * 5.0f + 15.0f));
  SpawnTwister(penFoe, Vector3f(0, 0, 0));
  const FLOAT fSide = mthRndF() * 5.0f + 5.0f;
  SpawnTwister(penFoe, vAhead + Vector3f(fSide, 0.0f, -15.0f - mthRndF() * 5.0f));
}

// The offset is added to the foe's position at the moment of the call. The launch point is fixed
// to the boss, turning with it and scaling with its current size.
void CVQ1RezaraduPuppetEntity::SpawnTwister(CPuppetEntity *penFoe, const Vector3f &vOffset) {
  if (penFoe == nullptr || netIsClient()) return;
  const FLOAT s = rzdFinite(en_fCurrentSize);
  const QuatVect qvBoss = GetPlacement();
  const Vector3f vOrigin = qvBoss.v + qvBoss.q.Rotate(Vector3f(-0.04f, 0.91f, -1.06f) * s);
  const Vector3f vTarget = rzdTwisterTarget(penFoe->GetPlacement().v + vOffset, vOrigin);
  SBallisticLaunch bl;
  // No arc reaches the point: no twister.
  if (!SolveBallisticLaunch(vOrigin, 1.0f, vTarget, Vector3f(0, 0, 0), 0.0f, qvBoss.q, bl)) return;
  // The solver's correction is added to the boss's heading. Pitch and bank are zero, so the
  // twister leaves level at the solved speed.
  const FLOAT fHeading = rzdWrapAngle(mthQuaternionToAngles(qvBoss.q).x + bl.bl_fHeadingCorrection);
  const Quaternion q = mthAnglesToQuaternion(Vector3f(fHeading, 0.0f, 0.0f));
  CVQ1TwisterProperties *ptp = new (mdTypeOf<CVQ1TwisterProperties>()) CVQ1TwisterProperties;
  ptp->SetPlacement(QuatVect(q, vOrigin));
  ptp->ep_vVelocity = Forward(q) * bl.bl_fSpeed;
  // The size grows with the boss: a fifth of its size plus 3 to 13, so a boss of size 20 throws
  // twisters of 7 to 17. The stretch below repeats the value on all three axes.
  ptp->ep_fSize = mthRndF() * 10.0f + s / 5.0f + 3.0f;
  ptp->ep_fLifeTime = mthRndF() * 5.0f + 15.0f;
  ptp->ep_iSpinDirection = mthRndF() > 0.5f ? 1 : -1;
  ptp->ep_vStretch = Vector3f(ptp->ep_fSize, ptp->ep_fSize, ptp->ep_fSize);
  CVQ1TwisterEntity *penTwister = dynamic_cast<CVQ1TwisterEntity *>(ptp->CreateEntity());
  obDeleteObject(ptp);
  // The owner is a member of the created entity, so it can only be set once CreateEntity has
  // returned one.
  if (penTwister != nullptr) penTwister->en_henOwner = this;
}

// The string passed to RelayToClients is the name this method is declared under in the reflection
// records, so a rename has to change both. When the relay returns false nothing is played here.
void CVQ1RezaraduPuppetEntity::PlayWindBlastFiringEffects(void) {
  if (!RelayToClients("PlayWindBlastFiringEffects")) return;
  PlayBossAnimation("FireProjectiles", en_fAnimLerpTime, FALSE);
  PlayBossSound("BlastFire");
}

void CVQ1RezaraduPuppetEntity::PlayTwisterFiringEffects(void) {
  if (!RelayToClients("PlayTwisterFiringEffects")) return;
  // The fade is not given: the state opens at once.
  PlayBossAnimation("FireTwisters", 0.0f, FALSE);
  PlayBossSound("Fire");
}
