// A seeking projectile: the stuck check, the search of the hostile puppets
// in a cone ahead, the lead on the chosen target, the turn towards it at a
// rate that grows with the firing power, the model turned along the flight,
// and the debug display of the search.
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr FLOAT PRJ_SEEK_DEG_TO_RAD = 3.14159265358979f / 180.0f;
// Below this speed there is no direction to turn.
constexpr FLOAT PRJ_SEEK_MIN_SPEED = 1.2e-7f;

BOOL SeekIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3f SeekTargetVelocity(CEntity *pen) {
  Vector3f v(0, 0, 0);
  if (CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(pen)) pbe->GetLinearVelocity(v);
  return v;
}

// The radius the projectile turns on at that speed; 0 when it cannot turn.
FLOAT SeekTurningRadius(FLOAT fSpeed, const CBaseProjectileParams &bp) {
  if (!(bp.bp_fSeekingAngularVelocity > 0.0f)) return 0.0f;
  return fSpeed / (bp.bp_fSeekingAngularVelocity * PRJ_SEEK_DEG_TO_RAD);
}

// The X axis of a rotation.
Vector3f SeekAxisX(const Quaternion &q) {
  return Vector3f(1 - 2 * q.y * q.y - 2 * q.z * q.z, 2 * q.x * q.y + 2 * q.z * q.w, 2 * q.x * q.z - 2 * q.y * q.w);
}
Vector3f SeekAxisY(const Quaternion &q) {
  return Vector3f(2 * q.x * q.y - 2 * q.z * q.w, 1 - 2 * q.x * q.x - 2 * q.z * q.z, 2 * q.y * q.z + 2 * q.x * q.w);
}

// v turned by the angle about the unit axis (Rodrigues).
Vector3f SeekRotateAbout(const Vector3f &v, const Vector3f &vAxis, FLOAT fAngle) {
  const FLOAT c = std::cos(fAngle), s = std::sin(fAngle);
  return v * c + Cross(vAxis, v) * s + vAxis * (Dot(vAxis, v) * (1.0f - c));
}

// Turns the model along the flight: upright for an upward projectile, else
// keeping its roll. A direction the basis cannot be built from leaves it.
void SeekOrientModel(CModelRenderable *pmr, const QuatVect &qvNow, const Vector3f &vVelocity, BOOL bUpward) {
  const Vector3f n = prjSafeNormalize(vVelocity);
  const Vector3f U = SeekAxisY(qvNow.q);
  Vector3f X, Y, Z;
  if (bUpward) {
    if (std::fabs(U.y) > 0.99f) return;
    const Vector3f W(0, 1, 0);
    X = prjSafeNormalize(Cross(n, W));
    Y = W;
    Z = -prjSafeNormalize(Cross(W, X));
  } else {
    X = prjSafeNormalize(Cross(n, U));
    Y = prjSafeNormalize(Cross(X, n));
    Z = -n;
  }
  // Flying along the up axis: no basis.
  if (LengthSquared(X) < 0.5f || LengthSquared(Z) < 0.5f) return;
  const Quaternion q = mthMatrixToQuaternion(Matrix33f::FromColumns(X, Y, Z));
  pmr->SetAbsolutePlacement(QuatVect(q, qvNow.v));
}
}  // namespace

Vector3f prjTargetPointOf(CEntity *pen) {
  if (CPuppetEntity *ppup = dynamic_cast<CPuppetEntity *>(pen)) return ppup->GetTargetPoint(1);
  return pen->GetPlacement().v;
}

void CBaseProjectileEntity::StepSeeking(void) {
  const CBaseProjectileParams *pbp = GetParams();
  if (pbp == nullptr) return;
  const QuatVect qvNow = GetPlacement();
  const Vector3f vPos = qvNow.v;

  // Stuck: it has not flown its share of the launch speed since the last check.
  if (timToSeconds(tim_tmCurrentTime - en_tmLastMovedCheck) > pbp->bp_fSeekMovedCheckPeriod) {
    const FLOAT fMoved = Length(vPos - en_vLastMovedCheckPosition);
    if (pbp->bp_fSeekMovedCheckPeriod * en_fLaunchVelocity * pbp->bp_fSeekMovedCheckDistanceRatio > fMoved) {
      ScheduleThink(0.0f, &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>);
      return;
    }
    en_vLastMovedCheckPosition = vPos;
    en_tmLastMovedCheck = tim_tmCurrentTime;
  }

  CPuppetEntity *ppupTarget = dynamic_cast<CPuppetEntity *>(en_henSeekingPuppet.Get());
  if (ppupTarget != nullptr && !(ppupTarget->en_pnfNetFlags & PNF_ALIVE)) en_bTargetMissed = TRUE;
  if (en_bTargetMissed && !pbp->bp_bSeekMoreTimes) return;

  CEntity *penTarget = en_henSeekingPuppet.Get();
  const BOOL bAlive = penTarget != nullptr && (ppupTarget == nullptr || (ppupTarget->en_pnfNetFlags & PNF_ALIVE));
  if (!bAlive) {
    const FLOAT fSinceSeek = timToSeconds(tim_tmCurrentTime - en_tmLastSeekTime);
    if (fSinceSeek < 0.0f || pbp->bp_fSeekFrequency > fSinceSeek) return;
    en_tmLastSeekTime = tim_tmCurrentTime;
    Handle<CEntity> henFound;
    FindSeekingTarget(henFound);
    if (henFound.Get() != nullptr) en_henSeekingPuppet = henFound;
    // A dead former target that still exists stays the target.
    penTarget = en_henSeekingPuppet.Get();
    if (penTarget == nullptr) return;
  }

  const FLOAT fSpeed = Length(en_vLastDesiredVelocty);
  if (!(fSpeed > PRJ_SEEK_MIN_SPEED)) return;
  const Vector3f vDir = en_vLastDesiredVelocty / fSpeed;

  // A rate of 0 or less does not turn at all.
  FLOAT fMaxTurn = 0.0f;
  if (pbp->bp_fSeekingAngularVelocity > 0.0f) {
    const FLOAT fPowerRatio =
      pbp->bp_fMinPowerSeekingRatio + (1.0f - pbp->bp_fMinPowerSeekingRatio) * en_fFireingPower;
    fMaxTurn = std::max(0.0f, pbp->bp_fSeekingAngularVelocity * PRJ_SEEK_DEG_TO_RAD * prjGetTimeStep() * fPowerRatio);
  }

  // The lead: the fraction of the way the target moves while the projectile
  // flies to it.
  const Vector3f vTarget = prjTargetPointOf(penTarget);
  const Vector3f vTargetVelocity = SeekTargetVelocity(penTarget);
  const FLOAT fTime = Length(vPos - vTarget) / fSpeed;
  const Vector3f vAim = vTarget + vTargetVelocity * (fTime * pbp->bp_fSeekPredictionRatio);
  const Vector3f vToAim = vAim - vPos;
  const FLOAT fAimDist = Length(vToAim);
  if (!std::isfinite(fAimDist)) return;
  if (pbp->bp_fStopSeekingDistance > fAimDist) {
    en_bTargetMissed = TRUE;
    return;
  }
  // Aiming at where it already is gives no direction.
  if (!(fAimDist > 0.0f)) return;
  const Vector3f vAimDir = vToAim / fAimDist;

  const FLOAT fCos = Dot(vDir, vAimDir);
  if (fCos < 0.0f) {
    // Flown past a target it had been facing.
    if (en_bBeenLookingTowardsTarget) {
      en_bTargetMissed = TRUE;
      return;
    }
  } else {
    en_bBeenLookingTowardsTarget = TRUE;
  }

  Vector3f vNew = en_vLastDesiredVelocty;
  if (fCos > std::cos(fMaxTurn)) {
    vNew = vAimDir * fSpeed;
  } else if (fMaxTurn > 0.0f) {
    Vector3f vAxis = prjSafeNormalize(Cross(vDir, vAimDir));
    // Straight behind: every side is as short, take any.
    if (LengthSquared(vAxis) < 0.5f) {
      Vector3f vB;
      mthMakePerpendicularVectors(vDir, vAxis, vB);
    }
    vNew = SeekRotateAbout(en_vLastDesiredVelocty, vAxis, fMaxTurn);
  }
  if (!SeekIsFinite(vNew)) return;
  SetLinearVelocity(vNew);
  en_vLastDesiredVelocty = vNew;

  if (en_pre != nullptr) SeekOrientModel(en_pre, qvNow, vNew, pbp->bp_bUpwardProjectile);
}

void CBaseProjectileEntity::FindSeekingTarget(Handle<CEntity> &henTarget) {
  henTarget = Handle<CEntity>();
  const CBaseProjectileParams *pbp = GetParams();
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pbp == nullptr || pwie == nullptr) return;
  const QuatVect qvNow = GetPlacement();
  const Vector3f vP = qvNow.v;
  Vector3f vVelocity;
  GetLinearVelocity(vVelocity);
  const Vector3f vHeading = prjSafeNormalize(vVelocity);
  const Vector3f X = SeekAxisX(qvNow.q);
  const FLOAT fConeCos = en_fSeekingConeCos;
  const FLOAT fMaxDist = pbp->bp_fSeekingMaxDistance;
  const FLOAT fRatio = pbp->bp_fSeekingAngVSDistRatio;
  const FLOAT R = SeekTurningRadius(Length(vVelocity), *pbp);
  const BOOL bCircles = pbp->bp_fSeekingAngularVelocity > 0.0f;
  const Vector3f vLeft = vP - X * R, vRight = vP + X * R;

  // Hostility depends only on the two alignments: each is asked once.
  const EBrainAligment baOwn = (EBrainAligment)en_diInflictor.di_iAlignment;
  constexpr INDEX ctKnown = BA_HATE_ALL + 1;
  SBYTE asbHostile[ctKnown] = {-1, -1, -1, -1, -1};

  FLOAT fBest = 0.0f;
  CEntity *penBest = nullptr;
  const CDynamicContainer<CPuppetEntity> &cen = pwie->en_cenPuppetsInExisting;
  const INDEX ct = cen.Count();
  for (INDEX i = 0; i < ct; i++) {
    CPuppetEntity *ppup = cen[i];
    if (ppup == nullptr) continue;
    const EBrainAligment ba = ppup->en_baAlignment;
    BOOL bHostile;
    if ((ULONG)ba < (ULONG)ctKnown) {
      if (asbHostile[ba] < 0) asbHostile[ba] = pwie->AreAlignmentsHostile(baOwn, ba) ? 1 : 0;
      bHostile = asbHostile[ba];
    } else {
      bHostile = pwie->AreAlignmentsHostile(baOwn, ba);
    }
    if (!bHostile) continue;

    CEntity *penRide = ppup->en_henRide.Get();
    CEntity *penCandidate = penRide != nullptr ? penRide : ppup;
    const Vector3f T = penRide != nullptr ? prjTargetPointOf(penRide) : ppup->GetTargetPoint(1);
    const Vector3f vTo = T - vP;
    const FLOAT fDist = Length(vTo);
    if (!(fDist <= fMaxDist)) continue;
    const FLOAT fCosA = Dot(vHeading, vTo) / fDist;
    if (!(fCosA >= fConeCos)) continue;
    // It cannot turn tightly enough to reach what lies inside its circles.
    if (bCircles && (Length(vLeft - T) < R || Length(vRight - T) < R)) continue;

    const FLOAT fAngleScore = std::clamp((fCosA - fConeCos) / (1.0f - fConeCos), 0.0f, 1.0f);
    const FLOAT fDistScore = std::clamp((fMaxDist - fDist) / fMaxDist, 0.0f, 1.0f);
    const FLOAT fScore = (1.0f - fRatio) * fAngleScore + fRatio * fDistScore;
    if (fScore > fBest) {
      fBest = fScore;
      penBest = penCandidate;
    }
  }
  if (penBest != nullptr) henTarget = Handle<CEntity>(penBest);
}

void CBaseProjectileEntity::UpdateSeekingDebugInfo(void) {
  const CMetaHandle mh(this, mdGetDataType());
  static const char *const _astrNames[] = {"Stop seeking dist", "Max seek dist", "Target", "NA area left",
                                           "NA area right"};
  for (const char *strName : _astrNames) dbgRemoveDebugObjects(mh, IDENT(), dbg_idGuidedProjectile, strName);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  const Handle<CEntity> henMe(this);
  if (pwie != nullptr) pwie->UnregisterMeFromTranslucent3DRendering(henMe);
  if (en_bTargetMissed) return;
  const CBaseProjectileParams *pbp = GetParams();
  if (pbp == nullptr) return;
  const Vector3f vP = GetPlacement().v;
  if (CEntity *penTarget = en_henSeekingPuppet.Get()) {
    dbgAddDebugVector(mh, dbg_idGuidedProjectile, "Target", vP, penTarget->GetPlacement().v - vP, 0xFFFF0000UL, 0.015f);
    dbgGetDebugViewPointEx(mh, IDENT(), dbg_idGuidedProjectile, "Stop seeking dist", vP, 0xFFFF0000UL,
                           pbp->bp_fStopSeekingDistance);
  } else {
    dbgGetDebugViewPointEx(mh, IDENT(), dbg_idGuidedProjectile, "Max seek dist", vP, 0xFFFFFF00UL,
                           pbp->bp_fSeekingMaxDistance);
    if (pwie != nullptr) pwie->RegisterMeForTranslucent3DRendering(henMe);
  }
}

void CBaseProjectileEntity::RenderDebugTranslucent3D(void) { RenderDebug(); }

void CBaseProjectileEntity::RenderDebug(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CBaseProjectileParams *pbp = GetParams();
  if (pgd == nullptr || pbp == nullptr) return;
  const QuatVect qvNow = GetPlacement();
  const Vector3f vP = qvNow.v;
  const Vector3f vDir = prjSafeNormalize(en_vLastDesiredVelocty);
  if (LengthSquared(vDir) < 0.5f) return;
  const BOOL bSearched = en_tmLastSeekTime == tim_tmCurrentTime;
  const Matrix34f mSaved = pgd->gd_mObject;
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->EnableDepthTest();
  pgd->DisableDepthWrite();

  // The debug cone stands along +y with its tip at +y: that axis points
  // back at the projectile, and the cone opens along the flight.
  const FLOAT fLength = pbp->bp_fSeekingMaxDistance;
  const FLOAT fRadius = std::tan(pbp->bp_fSeekingConeDeg * PRJ_SEEK_DEG_TO_RAD) * fLength;
  if (std::isfinite(fRadius) && fRadius > 0.0f && fLength > 0.0f) {
    const Matrix34f mCone(mthMakeBasisFromAxisY(-vDir), vP + vDir * (fLength * 0.5f));
    pgd->SetObjectPlacement(mSaved * mCone);
    gfxDrawShape(SGfxShape{GFX_SHAPE_CONE, Vector3f(2.0f * fRadius, fLength, 2.0f * fRadius)},
                 bSearched ? 0x400000FFUL : 0x4000FFFFUL, TRUE);
  }

  // The circles it turns on, at both sides in the plane of its X axis and
  // the flight.
  const FLOAT R = SeekTurningRadius(Length(en_vLastDesiredVelocty), *pbp);
  const Vector3f X = SeekAxisX(qvNow.q);
  if (R > 0.0f && std::isfinite(R)) {
    pgd->SetObjectPlacement(mSaved);
    const COLOR col = bSearched ? 0x40FF0000UL : 0x40FF7F3FUL;
    const FLOAT fFull = 2.0f * 3.14159265358979f;
    gfuFillSector(vP - X * R, X, vDir, R, R, 0.0f, fFull, col);
    gfuFillSector(vP + X * R, X, vDir, R, R, 0.0f, fFull, col);
  }
  pgd->SetObjectPlacement(mSaved);
}
