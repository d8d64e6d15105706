/*
 * Strikes the one entity that a small fan of rays from the owner's eyes settles on. wpnMeleeStrike
 * drives the whole path: MeleeTargets lays out the end points, CastMeleeRays reduces them to one
 * SMeleeHit, and from that record come the jolt, the damage and last the surface effect. The
 * centre point must stay first in the array, because the cast treats ray 0 differently from the
 * rest. The struck entity is kept by handle, since the damage may remove it before the effect is
 * spawned.
 */
#include "Game/Weapons/Kinds/MeleeRays.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Projectiles/Bullets/BulletFiringSteps.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr FLOAT MELEE_SIDE_OFFSET = 2.0f;
// Room for the centre and four points around it. The target array and the debug names are both
// sized by this, so a further point needs a larger count and another name.
constexpr INDEX MELEE_MOST_RAYS = 5;
constexpr COLOR MELEE_DEBUG_COLOUR = 0xFFFF7F3FUL;
constexpr ULONG MELEE_JOLT_FLAGS = 4;

// The target points in test order; the count.
INDEX MeleeTargets(const Vector3f &vEye, const Matrix33f &mRotation, BOOL bVertical, Vector3f *avTargets) {
  const Vector3f vRight = mRotation.Column(0);
  const Vector3f vUp = mRotation.Column(1);
  // The view runs along minus the third column: unrotated, with the eye at the origin, the centre
  // is (0, 0, -3). The points beside it are sqrt(9 + 4), about 3.6 m, from the eye.
  const Vector3f vCentre = vEye - mRotation.Column(2) * WPN_MELEE_REACH;
  INDEX ct = 0;
  avTargets[ct++] = vCentre;
  // Without the vertical pair the right and left points move up to indices 1 and 2, and the count
  // is 3 instead of 5.
  if (bVertical) {
    avTargets[ct++] = vCentre + vUp * MELEE_SIDE_OFFSET;
    avTargets[ct++] = vCentre - vUp * MELEE_SIDE_OFFSET;
  }
  avTargets[ct++] = vCentre + vRight * MELEE_SIDE_OFFSET;
  avTargets[ct++] = vCentre - vRight * MELEE_SIDE_OFFSET;
  return ct;
}

void ShowMeleeRays(CBaseWeaponEntity *pen, const Vector3f &vEye, const Vector3f *avTargets, INDEX ctTargets) {
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idMeleeWeaponAttack)) return;
  const CMetaHandle mh(pen, pen->mdGetDataType());
  // The vectors of the weapon's previous strike go first, so that the view shows just the latest
  // fan.
  dbgRemoveDebugObjects(mh, IDENT(), dbg_idMeleeWeaponAttack);
  static const char *const _astrNames[MELEE_MOST_RAYS] = {"Melee ray 1", "Melee ray 2", "Melee ray 3",
                                                          "Melee ray 4", "Melee ray 5"};
  for (INDEX i = 0; i < ctTargets; i++) {
    dbgAddDebugVector(mh, dbg_idMeleeWeaponAttack, _astrNames[i], vEye, avTargets[i] - vEye, MELEE_DEBUG_COLOUR,
                      0.015f);
  }
}

// The nearest confirmed hit of the fan.
struct SMeleeHit {
  Handle<CBaseEntity> mh_henHit;
  Handle<CHull> mh_hhuHit;
  Ptr<CJorrMaterial> mh_psmMaterial;
  Vector3f mh_vPoint;
  Vector3f mh_vNormal;
  Vector3f mh_vDirection;
  // Larger than a ray could report, so the first confirmed hit is taken as the nearest.
  FLOAT mh_fDistance = 3e38f;
};

void CastMeleeRays(CPuppetEntity *penOwner, const SMeleeStrike &ms, const Vector3f &vEye, const Vector3f *avTargets,
                   INDEX ctTargets, SMeleeHit &mh) {
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = Handle<CBaseEntity>(penOwner);
  lrq.lrq_fRayRadius = ms.ms_fRayRadius;
  lrq.lrq_bUseSweptSphere = ms.ms_bSweptSphere;
  lrq.lrq_bConsiderPassNotifications = ms.ms_bSweptSphere;
  for (INDEX iRay = 0; iRay < ctTargets; iRay++) {
    lrq.TestPoints(vEye, avTargets[iRay], bulRayCategory(), bulRayThickCategory());
    if (!VerifyBulletRayHit(lrq, bulRayCategory(), bulRayThickCategory())) continue;
    CBaseEntity *penHit = lrq.lrq_henHitEntity.Get();
    // The comparison is negated so that a NaN distance is skipped too. At equal distances the
    // earlier ray keeps the hit.
    if (penHit == nullptr || !(lrq.lrq_fHitDistance < mh.mh_fDistance)) continue;
    mh.mh_henHit = Handle<CBaseEntity>(penHit);
    mh.mh_hhuHit = lrq.lrq_phlHitHull;
    mh.mh_vPoint = lrq.lrq_vHitPoint;
    mh.mh_vNormal = lrq.lrq_vHitNormal;
    mh.mh_vDirection = lrq.lrq_vDirection;
    mh.mh_fDistance = lrq.lrq_fHitDistance;
    // A confirmed centre hit ends the fan, even if a side ray would have met something nearer:
    // what the owner looks at wins. Side rays count only when the centre finds nothing.
    if (iRay == 0) {
      mh.mh_psmMaterial = lrq.lrq_psmHitMaterial;
      break;
    }
    // A side ray's surface shows only on a character.
    mh.mh_psmMaterial = dynamic_cast<CPuppetEntity *>(penHit) != nullptr ? lrq.lrq_psmHitMaterial : nullptr;
  }
}

void JoltOwner(CBaseWeaponEntity *pen, FLOAT fDistance) {
  if (pen->en_pvsCharging == nullptr) return;
  const CBaseWeaponParams *pbwp = pen->GetParams();
  CVibrationFX *pvfx = pbwp != nullptr ? pbwp->bwp_pvfxChargingVibration.Get() : nullptr;
  if (pvfx != nullptr) pen->en_pvsCharging->Play(pvfx, MELEE_JOLT_FLAGS);
  // The strength is set even when the parameters give no vibration to play; only a missing
  // vibration list skips both.
  pen->en_pvsCharging->SetStrength(wpnMeleeJoltStrength(fDistance));
}

}  // namespace

FLOAT wpnMeleeJoltStrength(FLOAT fDistance) {
  const FLOAT f = 1.0f - fDistance / WPN_MELEE_REACH;
  // At 1.5 m the result is 0.5. A side ray's hit at 3.3 m gives -0.1, clamped to 0. NaN is caught
  // first because std::clamp would hand it back unchanged.
  return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

Quaternion wpnSawEffectRotation(const Vector3f &vNormal, CPuppetEntity *penOwner, Vector3f &vTangentOut) {
  Vector3f vTangent(0.0f, 0.0f, -1.0f);
  // For a unit normal this means less than 30 degrees from the horizontal, so the surface counts
  // as a wall; floors, ceilings and gentler slopes go to the other branch.
  if (std::fabs(vNormal.y) < 0.5f) {
    // Down a wall.
    const Vector3f vAcross = std::fabs(vNormal.x) > std::fabs(vNormal.z) ? Vector3f(0, 0, 1) : Vector3f(1, 0, 0);
    // Crossing with the horizontal axis that the normal leans on least keeps the product from
    // vanishing. A normal of (1, 0, 0) takes (0, 0, 1) and gives (0, -1, 0), straight down.
    vTangent = Cross(vNormal, vAcross);
    vTangent.y = -std::fabs(vTangent.y);
  } else if (penOwner != nullptr) {
    Vector3f vAngles = mthQuaternionToAngles(penOwner->GetViewPlacement().q);
    // Straight up or down the heading says nothing: the body's angles do.
    if (std::fabs(std::fabs(vAngles.y) - std::numbers::pi_v<FLOAT> * 0.5f) <= 0.00001f) {
      vAngles = penOwner->GetLookDirEul();
    }
    const Vector3f vView = mthAnglesToDirection(vAngles);
    // The double cross product removes the part of the view along the normal: on a floor with
    // normal (0, 1, 0), a view of (0.6, -0.8, 0) leaves (0.6, 0, 0), made unit length below.
    vTangent = Cross(vNormal, Cross(vView, vNormal));
  }
  vTangent = Normalize(vTangent);
  vTangentOut = vTangent;
  // Up along the normal, forward along the tangent.
  const Vector3f vY = Normalize(vNormal);
  const Vector3f vX = Normalize(Cross(vTangent, vY));
  const Vector3f vZ = Cross(vX, vY);
  // A tangent that is zero or parallel to the normal spans no frame, so the rotation falls back to
  // identity. The negated tests also catch NaN lengths. The tangent has already been handed out by
  // then.
  if (!(LengthSquared(vX) > 0.5f) || !(LengthSquared(vY) > 0.5f)) return Quaternion::Identity();
  return mthMatrixToQuaternion(Matrix33f::FromColumns(vX, vY, vZ));
}

BOOL wpnMeleeStrike(CBaseWeaponEntity *pen, const SMeleeStrike &ms) {
  CPuppetEntity *penOwner = pen->GetOwnerPuppet();
  if (penOwner == nullptr) return FALSE;
  const QuatVect qvView = penOwner->GetViewPlacement();
  const Vector3f vEye = qvView.v;
  const Matrix33f mRotation = mthAnglesToMatrix(mthQuaternionToAngles(qvView.q));
  Vector3f avTargets[MELEE_MOST_RAYS];
  const INDEX ctTargets = MeleeTargets(vEye, mRotation, ms.ms_bVerticalRays, avTargets);
  ShowMeleeRays(pen, vEye, avTargets, ctTargets);

  SMeleeHit mh;
  CastMeleeRays(penOwner, ms, vEye, avTargets, ctTargets, mh);
  CBaseEntity *penHit = mh.mh_henHit.Get();
  if (penHit == nullptr) return FALSE;

  JoltOwner(pen, mh.mh_fDistance);

  CDamage dmg;
  dmg.dmg_idWeapon = ms.ms_idWeapon;
  dmg.dmg_slAmount = dmgTruncateAmount(ms.ms_fAmount);
  dmg.dmg_eType = ms.ms_dmtType;
  dmg.dmg_vHitPosition = mh.mh_vPoint;
  dmg.dmg_vDirection = mh.mh_vDirection;
  dmg.dmg_hasHitObject = mh.mh_hhuHit.Get();
  penOwner->FillDamageSource(dmg);
  // The effect's rotation reads the owner, whom the damage may take away.
  Vector3f vTangent(0, 0, 0);
  const Quaternion qEffect =
    ms.ms_bSurfaceEffect ? wpnSawEffectRotation(mh.mh_vNormal, penOwner, vTangent) : Quaternion::Identity();
  penHit->ReceiveDamage(dmg);

  CJorrMaterial *psm = mh.mh_psmMaterial.Get();
  // A side ray that hit something other than a character arrives here without a material: the
  // damage and the jolt have happened, only the effect is left out.
  if (psm == nullptr) return TRUE;
  // The handle is resolved again because penHit may be stale after the damage; a removed entity
  // gives null here.
  CBaseEntity *penStill = mh.mh_henHit.Get();
  if (ms.ms_bSurfaceEffect) {
    matSpawnHitEffect(ms.ms_idHitEvent, penStill, psm, mh.mh_vPoint, qEffect, mh.mh_vNormal, vTangent, 1.0f, 1.0f, 1,
                      0.0f, 0.0f);
  } else {
    matSpawnHitEffect(ms.ms_idHitEvent, penStill, psm, mh.mh_vPoint, Quaternion::Identity(), mh.mh_vDirection,
                      -mh.mh_vNormal, 1.0f, 1.0f, 1, 0.0f, 0.0f);
  }
  return TRUE;
}
