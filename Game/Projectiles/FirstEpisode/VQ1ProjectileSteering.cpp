// The first-episode projectiles' steering: each kind's set-up, a target
// update every tenth of a second that picks a desired speed and turning
// rates, and a step that turns those into the body's velocities within an
// acceleration limit. The touch filters live in VQ1ProjectileTouchFilters.cpp.
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr FLOAT SPR_PI = 3.14159265358979f;
constexpr FLOAT SPR_UPDATE_PERIOD = 0.1f;
// Within this heading of the target a ball aims its pitch too (30°).
constexpr FLOAT SPR_AIM_CONE = 0.5235988f;

constexpr FLOAT SPR_BEAST_SPEED_FACTOR = 30.0f;
constexpr FLOAT SPR_FIREBALL_SPEED_FACTOR = 90.0f;
constexpr FLOAT SPR_BEAST_START_ROTATION = 3.0543263f;     // 175°/s
constexpr FLOAT SPR_FIREBALL_START_ROTATION = 3.4906588f;  // 200°/s
constexpr FLOAT SPR_BIG_START_ROTATION = 1.7453294f;       // 100°/s
constexpr FLOAT SPR_LARVA_START_ROTATION = 4.7996554f;     // 275°/s
constexpr FLOAT SPR_BEAST_ROTATION = 1.3090074f;           // 75°/s, up to half more facing the target
constexpr FLOAT SPR_LARVA_ROTATION = 1.308997f;
constexpr FLOAT SPR_FIREBALL_ROTATION = 1.9198622f;        // 110°/s
constexpr FLOAT SPR_FIREBALL_MAX_HEADING_RATE = 5.0f;
constexpr FLOAT SPR_FIREBALL_CLIMB_RATE = 6.981317f;       // 400°/s while the target is out of the cone
constexpr FLOAT SPR_LARVA_SPEED = 30.0f;
constexpr INDEX SPR_LARVA_PLASMA_REBOUNDS = 4;

// The big ball's fuse: within this squared distance it has this long to live.
constexpr FLOAT SPR_BIG_FUSE_DISTANCE_SQ = 400.0f;
constexpr FLOAT SPR_BIG_FUSE_TIME = 1.5f;

constexpr FLOAT SPR_ACCELERATION_UP = 200.0f;
constexpr FLOAT SPR_ACCELERATION_DOWN = 40.0f;
// The tail rocket's own pull downwards, on top of the world's gravity.
constexpr FLOAT SPR_LARVA_EXTRA_GRAVITY = 30.0f;

BOOL SprIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// x within [-w, w]; a limit that cannot be one allows no turn.
FLOAT SprClampRate(FLOAT x, FLOAT w) {
  w = std::isfinite(w) ? std::fabs(w) : 0.0f;
  if (!std::isfinite(x)) return 0.0f;
  return std::min(std::max(x, -w), w);
}

// The target as the projectile sees it.
struct SSprAim {
  FLOAT sa_fDistance = 0.0f;
  FLOAT sa_fHeading = 0.0f;  // 0 straight ahead
  FLOAT sa_fPitch = 0.0f;
  FLOAT sa_fFacing = 0.0f;   // 1 straight ahead, 0 straight behind
};

// FALSE when the target gives no direction (at the projectile itself, or
// at no finite point).
BOOL SprAimAt(const QuatVect &qv, const Vector3f &vTarget, SSprAim &sa) {
  const Vector3f vTo = vTarget - qv.v;
  const FLOAT fDist = Length(vTo);
  if (!(fDist > 0.0f) || !std::isfinite(fDist)) return FALSE;
  const Vector3f d = qv.q.Conjugate().Rotate(vTo / fDist);
  sa.sa_fDistance = fDist;
  sa.sa_fHeading = std::atan2(-d.x, -d.z);
  sa.sa_fPitch = std::atan2(d.y, -d.z);
  sa.sa_fFacing = (SPR_PI - std::fabs(sa.sa_fHeading)) / SPR_PI;
  return std::isfinite(sa.sa_fHeading) && std::isfinite(sa.sa_fPitch);
}

// Speed grows with the distance beyond 100 m.
FLOAT SprDistanceScale(FLOAT fDist) { return std::max(1.0f, fDist / 100.0f); }
// The random weave and the climb grow with the distance, up to 200 m.
FLOAT SprWeave(FLOAT fDist) { return std::min(4.0f, fDist / 50.0f); }
}  // namespace

void CGenericProjectileEntity::mdPostRead(void) {
  CBaseProjectileEntity::mdPostRead();
  const char *strClass = "CGenericProjectileEntity";
  en_fDesiredVelocity = gmSafeFloat(en_fDesiredVelocity, 0.0f, strClass, "en_fDesiredVelocity");
  en_fRotateSpeed = gmSafeFloat(en_fRotateSpeed, 0.0f, strClass, "en_fRotateSpeed");
  en_fGuidedMaxSpeedFactor = gmSafeFloat(en_fGuidedMaxSpeedFactor, 0.0f, strClass, "en_fGuidedMaxSpeedFactor");
  for (FLOAT *pf : {&en_vDesiredAngularVelocityEul.x, &en_vDesiredAngularVelocityEul.y,
                    &en_vDesiredAngularVelocityEul.z}) {
    *pf = gmSafeFloat(*pf, 0.0f, strClass, "en_vDesiredAngularVelocityEul");
  }
  for (FLOAT *pf : {&en_vVelocityBeforeBounce.x, &en_vVelocityBeforeBounce.y, &en_vVelocityBeforeBounce.z}) {
    *pf = gmSafeFloat(*pf, 0.0f, strClass, "en_vVelocityBeforeBounce");
  }
  en_iRebounds = gmSafeCount(en_iRebounds, strClass, "en_iRebounds");
}

VQ1ProjectileType CGenericProjectileEntity::GetVQ1Type(void) const {
  const CGenericProjectileParams *pgpp = GetGenericParams();
  if (pgpp == nullptr) return SPRT_NONE;
  const INDEX i = pgpp->gpp_sprtProjectileType;
  // Parameters made in code bypass the read repair.
  if (i < SPRT_NONE || i > SPRT_CANNON) return SPRT_NONE;
  return (VQ1ProjectileType)i;
}

void CGenericProjectileEntity::SetUpSteering(void) {
  const VQ1ProjectileType sprt = GetVQ1Type();
  if (en_pbo == nullptr) return;
  switch (sprt) {
    case SPRT_BEAST_PROJECTILE:
    case SPRT_DEMON_FIREBALL:
    case SPRT_BEAST_BIG_PROJECTILE: {
      FindSeekingTarget(en_henSeekingPuppet);
      en_pbo->as_ulFlags |= ASF_NOGRAVITY;
      en_pbo->bo_fFrictionMultiplier = 0.0f;
      if (sprt == SPRT_BEAST_PROJECTILE) {
        en_fGuidedMaxSpeedFactor = SPR_BEAST_SPEED_FACTOR;
        en_fRotateSpeed = SPR_BEAST_START_ROTATION;
      } else {
        en_fGuidedMaxSpeedFactor = SPR_FIREBALL_SPEED_FACTOR;
        en_fRotateSpeed = sprt == SPRT_DEMON_FIREBALL ? SPR_FIREBALL_START_ROTATION : SPR_BIG_START_ROTATION;
        en_bLockedOn = TRUE;
      }
      en_tmNextUpdate = tim_tmCurrentTime;
      StartStepping(0);
      break;
    }
    case SPRT_LARVA_TAIL_PROJECTILE: {
      QuatVect qv = GetPlacement();
      const Vector3f vAngles = mthQuaternionToAngles(qv.q);
      qv.q = mthAnglesToQuaternion(Vector3f(vAngles.x, 0.0f, 0.0f));
      SetPlacement(qv);
      FindSeekingTarget(en_henSeekingPuppet);
      en_pbo->bo_fFrictionMultiplier = 0.0f;
      en_pbo->as_ulFlags &= ~(ULONG)ASF_NOGRAVITY;
      en_fRotateSpeed = SPR_LARVA_START_ROTATION;
      en_tmNextUpdate = tim_tmCurrentTime;
      StartStepping(0);
      break;
    }
    case SPRT_LARVA_PLASMA:
      en_vVelocityBeforeBounce = en_pbo->GetLinearVelocity();
      en_iRebounds = SPR_LARVA_PLASMA_REBOUNDS;
      break;
    default: break;
  }
}

void CGenericProjectileEntity::StepSteering(void) {
  switch (GetVQ1Type()) {
    case SPRT_BEAST_PROJECTILE: StepBeast(); break;
    case SPRT_DEMON_FIREBALL: StepFireball(FALSE); break;
    case SPRT_BEAST_BIG_PROJECTILE: StepFireball(TRUE); break;
    case SPRT_LARVA_TAIL_PROJECTILE: StepLarvaTail(); break;
    default: break;
  }
}

namespace {
enum SprHoming { SPH_STOPPED, SPH_NOT_DUE, SPH_AIMED };

// The target update the Beast ball and the tail rocket share: without a
// body or (at the update) a target the projectile stops stepping; when an
// update is due and the target can be aimed at, the homing speed, the
// heading rate within the current rotation speed and the new rotation
// speed are taken.
SprHoming SprUpdateHoming(CGenericProjectileEntity *pen, FLOAT fSpeedFactor, FLOAT fRotation, SSprAim &sa,
                          FLOAT &fHeadingRate) {
  if (pen->en_pbo == nullptr) {
    pen->StopStepping();
    return SPH_STOPPED;
  }
  if (tim_tmCurrentTime < pen->en_tmNextUpdate) return SPH_NOT_DUE;
  pen->en_tmNextUpdate = timAddTime(pen->en_tmNextUpdate, SPR_UPDATE_PERIOD);
  CEntity *penTarget = pen->en_henSeekingPuppet.Get();
  if (penTarget == nullptr) {
    pen->StopStepping();
    return SPH_STOPPED;
  }
  if (!SprAimAt(pen->GetPlacement(), prjTargetPointOf(penTarget), sa)) return SPH_NOT_DUE;
  const FLOAT k = sa.sa_fFacing;
  pen->en_fDesiredVelocity = (0.5f + 0.5f * k) * fSpeedFactor * SprDistanceScale(sa.sa_fDistance);
  fHeadingRate = SprClampRate(sa.sa_fHeading / SPR_UPDATE_PERIOD, pen->en_fRotateSpeed);
  pen->en_fRotateSpeed = (1.0f + 0.5f * k) * fRotation;
  return SPH_AIMED;
}
}  // namespace

void CGenericProjectileEntity::StepBeast(void) {
  SSprAim sa;
  FLOAT fHeadingRate = 0.0f;
  const SprHoming sph = SprUpdateHoming(this, en_fGuidedMaxSpeedFactor, SPR_BEAST_ROTATION, sa, fHeadingRate);
  if (sph == SPH_STOPPED) return;
  if (sph == SPH_AIMED) {
    const FLOAT q = SprWeave(sa.sa_fDistance);
    FLOAT fPitchRate;
    if (std::fabs(sa.sa_fHeading) < SPR_AIM_CONE) {
      fPitchRate = SprClampRate(sa.sa_fPitch / SPR_UPDATE_PERIOD, 1.5f * en_fRotateSpeed);
      const FLOAT r1 = mthRndF();
      const FLOAT r2 = mthRndF();
      fHeadingRate += (r1 - 0.5f) * SPR_PI * q;
      fPitchRate += (r2 - 0.5f) * (SPR_PI / 2.0f) * q;
    } else {
      // It climbs while it turns.
      fPitchRate = q * SPR_PI / 4.5f;
    }
    en_vDesiredAngularVelocityEul = Vector3f(fHeadingRate, fPitchRate, 0.0f);
  }
  IntegrateSteering();
}

void CGenericProjectileEntity::StepFireball(BOOL bBig) {
  CEntity *penTarget = en_henSeekingPuppet.Get();
  if (en_pbo == nullptr || penTarget == nullptr) {
    StopStepping();
    return;
  }
  const QuatVect qvNow = GetPlacement();
  if (bBig) {
    const CBaseProjectileParams *pbp = GetParams();
    const FLOAT fLife = pbp != nullptr ? pbp->bp_fLifeTime : 0.0f;
    const FLOAT fLeft = timToSeconds(en_tmSpawnTime - tim_tmCurrentTime) + fLife;
    if (LengthSquared(penTarget->GetPlacement().v - qvNow.v) <= SPR_BIG_FUSE_DISTANCE_SQ && fLeft > SPR_BIG_FUSE_TIME) {
      ScheduleThink(SPR_BIG_FUSE_TIME, &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>);
      en_tmSpawnTime = timAddTime(tim_tmCurrentTime, SPR_BIG_FUSE_TIME - fLife);
    }
  }
  if (tim_tmCurrentTime >= en_tmNextUpdate) {
    en_tmNextUpdate = timAddTime(en_tmNextUpdate, SPR_UPDATE_PERIOD);
    SSprAim sa;
    if (SprAimAt(qvNow, prjTargetPointOf(penTarget), sa)) {
      const FLOAT k = sa.sa_fFacing;
      // It races while the target is behind it and slows facing it.
      en_fDesiredVelocity = (10.0f - 9.0f * k) * en_fGuidedMaxSpeedFactor * SprDistanceScale(sa.sa_fDistance);
      const FLOAT fHeadingRate =
        SprClampRate(sa.sa_fHeading / SPR_UPDATE_PERIOD, SPR_FIREBALL_MAX_HEADING_RATE);
      en_fRotateSpeed = (1.0f + 0.5f * k) * SPR_FIREBALL_ROTATION;
      FLOAT fPitchRate;
      if (std::fabs(sa.sa_fHeading) < SPR_AIM_CONE) {
        en_bLockedOn = TRUE;
        fPitchRate = SprClampRate(sa.sa_fPitch / SPR_UPDATE_PERIOD, 1.5f * en_fRotateSpeed);
      } else {
        if (en_bLockedOn) {
          // Losing the target levels the bank once.
          const Vector3f vAngles = mthQuaternionToAngles(qvNow.q);
          SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(vAngles.x, vAngles.y, 0.0f)), qvNow.v));
          en_bLockedOn = FALSE;
        }
        fPitchRate = SPR_FIREBALL_CLIMB_RATE;
      }
      en_vDesiredAngularVelocityEul = Vector3f(fHeadingRate, fPitchRate, 0.0f);
    }
  }
  IntegrateSteering();
}

void CGenericProjectileEntity::StepLarvaTail(void) {
  SSprAim sa;
  FLOAT fHeadingRate = 0.0f;
  const SprHoming sph = SprUpdateHoming(this, SPR_LARVA_SPEED, SPR_LARVA_ROTATION, sa, fHeadingRate);
  if (sph == SPH_STOPPED) return;
  if (sph == SPH_AIMED) {
    const FLOAT q = SprWeave(sa.sa_fDistance);
    if (std::fabs(sa.sa_fHeading) < SPR_AIM_CONE) fHeadingRate += (mthRndF() - 0.5f) * SPR_PI * q;
    en_vDesiredAngularVelocityEul = Vector3f(fHeadingRate, 0.0f, 0.0f);
  }
  // The nose is levelled again in every step.
  const FLOAT fDt = prjGetTimeStep();
  if (fDt > 0.0f) {
    const Vector3f vAngles = mthQuaternionToAngles(GetPlacement().q);
    en_vDesiredAngularVelocityEul.y = -vAngles.y / fDt;
    en_vDesiredAngularVelocityEul.z = -vAngles.z / fDt;
  }
  IntegrateSteering();
}

void CGenericProjectileEntity::IntegrateSteering(void) {
  const FLOAT fDt = prjGetTimeStep();
  if (en_pbo == nullptr || !(fDt > 0.0f) || !std::isfinite(fDt)) return;
  const Quaternion q0 = GetPlacement().q;

  // The turn happens in the projectile's own frame; rates that are no
  // numbers leave the spin as it is.
  const Vector3f vTurn = en_vDesiredAngularVelocityEul * fDt;
  if (SprIsFinite(vTurn)) {
    Quaternion q1 = q0 * mthAnglesToQuaternion(vTurn);
    q1 = Length(q1) > 0.0f ? Normalize(q1) : Quaternion::Identity();
    if (Dot(q1, q0) < 0.0f) q1 = -q1;
    const Vector3f vAngular = mthQuatToRotationVector(q1 * q0.Conjugate()) / fDt;
    if (SprIsFinite(vAngular)) en_pbo->SetAngularVelocity(vAngular);
  }

  const Vector3f vDesired = prjLaunchDirection(q0) * en_fDesiredVelocity;
  Vector3f vCurrent = en_pbo->GetLinearVelocity();
  // A body's broken velocity is not carried on.
  if (!SprIsFinite(vCurrent)) vCurrent = Vector3f(0, 0, 0);
  const FLOAT fLimit = Length(vDesired) > Length(vCurrent) ? SPR_ACCELERATION_UP : SPR_ACCELERATION_DOWN;
  Vector3f vChange = vDesired * fDt - vCurrent * fDt;
  const FLOAT fChange = Length(vChange);
  const FLOAT fMaxChange = fLimit * fDt * fDt;
  if (fChange > fMaxChange) vChange *= fMaxChange / fChange;
  Vector3f vDisplacement = vCurrent * fDt + vChange;
  if (!(en_pbo->as_ulFlags & ASF_NOGRAVITY)) {
    vDisplacement -= Vector3f(0, 1, 0) * (SPR_LARVA_EXTRA_GRAVITY * fDt * fDt);
  }
  const Vector3f vLinear = vDisplacement / fDt;
  if (SprIsFinite(vLinear)) en_pbo->SetLinearVelocity(vLinear);
}
