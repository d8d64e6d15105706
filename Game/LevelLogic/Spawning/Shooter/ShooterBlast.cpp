// A character's blast: the shooter aims for the owner (misses, prediction,
// the barrel's cone, ballistic throws) and fires bullets and a projectile.
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Tools/Throwing/ThrowVelocity.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Geometry/Intercept.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr FLOAT BLAST_PI = std::numbers::pi_v<FLOAT>;
// Steeper throws would leave nearly straight up.
constexpr FLOAT BLAST_MAX_THROW_PITCH = 1.4137167f;

// A blast without graphs thus keeps its scatter at scale 1 and has no misses.
FLOAT BlastGraphAt(CGraph *pgr, FLOAT fX, FLOAT fDefault) { return pgr != nullptr ? pgr->Evaluate(fX) : fDefault; }

// Zero for null and for an entity that is not a CBaseEntity, so such a target gets no lead.
Vector3f BlastVelocityOf(CEntity *pen) {
  Vector3f v(0, 0, 0);
  if (CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(pen)) penBase->GetLinearVelocity(v);
  return v;
}

}  // namespace

// Finds the blast through the owner's parameters and writes its settings into the shooter's
// members, which keep them after the call. Nothing is fired when the owner is not a puppet or the
// process or blast is not found. Bullets and projectile are aimed separately from the same aim
// point and lead.
void CShooterEntity::ShootBlast(const IDENT &idShootingParams, const IDENT &idBlast, FLOAT fConsecutiveShot) {
  CPuppetEntity *penOwner = dynamic_cast<CPuppetEntity *>(en_henOwner.Get());
  if (penOwner == nullptr) return;
  const CPuppetParams *ppp = penOwner->en_pppPuppetParams.Get();
  const CShootingProcess *psp = ppp != nullptr ? ppp->pp_paPuppetAttack.FindShootingProcess(idShootingParams) : nullptr;
  if (CODEGUARD_CHECK(psp == nullptr)) return;
  const CShootBlast *psb = psp->FindBlast(idBlast);
  if (psb == nullptr) return;
  const CShootBlast &sb = *psb;

  // 1. Muzzle, target, the firing light.
  const QuatVect qvMuzzle = penOwner->GetOriginPlacement(1);
  const Vector3f vMuzzle = qvMuzzle.v;
  const Vector3f vTarget = penOwner->GetAimPoint(sb.sb_fScatteringDistance);
  const Vector3f vOwner = penOwner->GetPlacement().v;
  if (psp->sp_pflpShootFastLight != nullptr && penOwner->en_ppflcFastLightComponent != nullptr) {
    penOwner->StartFastLight(psp->sp_pflpShootFastLight.Get(), vMuzzle - vOwner);
  }
  Vector3f vDirection = vTarget - vMuzzle;
  const FLOAT fDistance = Length(vDirection);
  // A target exactly at the muzzle leaves a zero direction instead of a division by zero.
  vDirection = fDistance > 0.0f ? vDirection / fDistance : Vector3f(0, 0, 0);

  // 2. Scatter and misses at this shot of the round.
  const FLOAT fScale = BlastGraphAt(sb.sb_pgrScateringOverConsecutiveShoots, fConsecutiveShot, 1.0f);
  static const char strBlast[] = "CShootBlast";
  // The member is set before step 4, which measures the misses at this distance.
  en_fScatteringDistance = shoSafeFloat(sb.sb_fScatteringDistance, 10.0f, strBlast, "sb_fScatteringDistance");
  en_fScatteringRangeMin = sb.sb_fMinScatteringRange * fScale;
  en_fScatteringRangeMax = sb.sb_fMaxScatteringRange * fScale;
  en_fMinScatteringHeading = sb.sb_fMinScatteringHeading * fScale;
  en_fMaxScatteringHeading = sb.sb_fMaxScatteringHeading * fScale;
  en_fMinScatteringPitch = sb.sb_fMinScatteringPitch * fScale;
  en_fMaxScatteringPitch = sb.sb_fMaxScatteringPitch * fScale;
  // The misses are offsets to the side and upwards at the scattering distance. They move the aim
  // point itself, so all bullets of the blast and its projectile share them.
  const FLOAT fMissLR = BlastGraphAt(sb.sb_pgrLRMissOverConsecutiveShoots, fConsecutiveShot, 0.0f);
  const FLOAT fMissUD = BlastGraphAt(sb.sb_pgrUDMissOverConsecutiveShoots, fConsecutiveShot, 0.0f);

  // 3. This character's two barrels sit far apart; each turns towards its side.
  static const IDENT idDrumhal("Drumhal");
  static const IDENT idBarrel01("Barrel01");
  if (penOwner->en_idPuppet == idDrumhal) {
    const Vector3f vRight = penOwner->GetPlacement().q.Rotate(Vector3f(1, 0, 0));
    // Positive when the target is on the owner's right.
    const FLOAT fSide = Dot(vTarget - vOwner, vRight);
    FLOAT fTurn = 0.0f;
    // Barrel01 turns by 9 degrees only for a target on the left, any other barrel by -9 degrees
    // only for one on the right; a target straight ahead turns neither.
    if (sb.sb_idBarellAttachment == idBarrel01) {
      if (fSide < 0.0f) fTurn = BLAST_PI / 20.0f;
    } else if (fSide > 0.0f) {
      fTurn = -BLAST_PI / 20.0f;
    }
    // From here on the aim is built from vDirection and fDistance, so the turn carries over into
    // the misses and both kinds of shot.
    if (fTurn != 0.0f) vDirection = mthAxisAngleToQuaternion(0, 1, 0, fTurn).Rotate(vDirection);
  }

  // 4. The aim point, moved by the misses across the aim.
  Vector3f vAim = vMuzzle + vDirection * fDistance;
  if (en_fScatteringDistance > 0.0f) {
    const Matrix33f mAim = shoRotationFacing(vDirection);
    const Vector3f vMoved = vMuzzle + vDirection * en_fScatteringDistance + mAim.Column(0) * fMissLR +
                            mAim.Column(1) * fMissUD;
    // The moved point gives only the direction; the target's distance is kept. A sideways miss of
    // 1 at scattering distance 10 moves the aim at a target 50 away by about 5.
    vAim = vMuzzle + Normalize(vMoved - vMuzzle) * fDistance;
  }

  // 5. Lead on the look target's horizontal motion.
  const FLOAT fRatio = sb.sb_pgrPredictionOverConsecutiveShoots != nullptr
                         ? sb.sb_pgrPredictionOverConsecutiveShoots->Evaluate(fConsecutiveShot)
                         : sb.sb_fMinPredictionRatio + (sb.sb_fMaxPredictionRatio - sb.sb_fMinPredictionRatio) * mthRndF();
  // Ratio 0 gives no lead and 1 the target's full horizontal velocity. Without a graph the ratio
  // is drawn anew for each blast.
  en_fPredictionRatio = fRatio;
  Vector3f vLead(0, 0, 0);
  if (CEntity *penLook = penOwner->en_henLookTarget.Get()) {
    vLead = BlastVelocityOf(penLook) * fRatio;
    vLead.y = 0.0f;
  }
  // Read before the volley, so bullets and projectile are held to the same view.
  const QuatVect qvView = penOwner->GetOriginPlacement(0);

  // 6. Bullets.
  const CBulletFiring &bf = sb.sb_bfBulletFiring;
  static const char strFiring[] = "CBulletFiring";
  const INDEX ctBullets = shoSafeCount(bf.bf_ctBullets, strFiring, "bf_ctBullets");
  if (ctBullets >= 1) {
    const CBulletParameters *pbp = renGetBulletParameters();
    const CBulletParameters bpDefault;
    if (pbp == nullptr) pbp = &bpDefault;
    const FLOAT fVelocity = shoSafeFloat(bf.bf_fBulletVelocity, -1.0f, strFiring, "bf_fBulletVelocity");
    const FLOAT fReach = shoSafeFloat(bf.bf_fBulletReach, -1.0f, strFiring, "bf_fBulletReach");
    // A velocity or reach that is not above 0, including the -1 fallback, selects the general
    // default.
    en_fBulletVelocity = fVelocity > 0.0f ? fVelocity : pbp->bp_fDefaultBulletVelocity;
    en_fBulletShootDistance = fReach > 0.0f ? fReach : pbp->bp_fDefaultBulletReach;
    en_btBulletType = shoSafeBulletType(bf.bf_btBulletType, strFiring, "bf_btBulletType");
    en_fTracerProbability = shoSafeFloat(bf.bf_fTracerProbability, 0.1f, strFiring, "bf_fTracerProbability");
    en_ctBulletsToFire = ctBullets;
    en_slBulletDamage = bf.bf_slBulletDamage;
    en_dtDamageType = shoSafeDamageType(bf.bf_dtDamageType, strFiring, "bf_dtDamageType");
    Vector3f vShot = Normalize(vAim - vMuzzle);
    // Only flying bullets take the lead; rays hit at once and go straight for the aim point.
    if (en_btBulletType == BT_PHYSICAL) {
      // Without a solution the bullets keep the last direction found.
      Vector3f vVelocity;
      mthInterceptVelocity(vMuzzle, vAim, vLead, en_fBulletVelocity, vVelocity);
      if (LengthSquared(vVelocity) > 0.0f) vShot = Normalize(vVelocity);
    }
    en_qvShootOrigin = QuatVect(shoQuaternionFacing(vShot), vMuzzle);
    // Must stand between setting the shoot origin and firing, as it corrects the origin in place.
    ClampShootoutDirection(sb, qvView);
    BOOL bShooterGone = FALSE;
    FireVolley(bShooterGone);
    // The shooter no longer exists here, so neither its members nor step 7 may be touched.
    if (bShooterGone) return;
  }

  // 7. A projectile.
  CEntityParams *pepProjectile = sb.sb_pgppProjectileParams.Get();
  if (pepProjectile == nullptr) return;
  const CBaseProjectileParams *pbpp = dynamic_cast<const CBaseProjectileParams *>(pepProjectile);
  const ULONG ulFlags = pbpp != nullptr ? pbpp->bp_ulFlags : 0;
  Vector3f vVelocity(0, 0, 0);
  BOOL bLaunch = FALSE;
  if (!(ulFlags & PF_FALLING)) {
    const FLOAT fSpeed = pbpp != nullptr ? pbpp->bp_fFlyingSpeed : 0.0f;
    bLaunch = mthInterceptVelocity(vMuzzle, vAim, vLead, fSpeed, vVelocity);
    if (pbpp != nullptr && pbpp->bp_bAddShooterVelocity) {
      const Vector3f vUnit = Normalize(vVelocity);
      // Adds only the part of the owner's motion that lies along the shot: at speed 20, an owner
      // running forward at 5 gives 25, one running sideways still 20.
      vVelocity = vVelocity + vUnit * Dot(BlastVelocityOf(penOwner), vUnit);
    }
  } else {
    const Vector3f vToAim = vAim - vMuzzle;
    const FLOAT fAimDistance = Length(vToAim);
    // Rounding could push the quotient just past 1, where asin has no value.
    const FLOAT fSin = fAimDistance > 0.0f ? std::clamp(vToAim.y / fAimDistance, -1.0f, 1.0f) : 0.0f;
    const FLOAT fThrowPitch = BlastGraphAt(sb.sb_pgrPitchOverDistance, fDistance, 45.0f) * (BLAST_PI / 180.0f);
    // The throw angle comes on top of the slope to the aim point: a target 10 degrees up with the
    // default 45 gives 55. The cap is 81 degrees.
    const FLOAT fPitch = std::min(std::asin(fSin) + fThrowPitch, BLAST_MAX_THROW_PITCH);
    Vector3f vMeet;
    bLaunch = mthCalculateThrowVelocity(vMuzzle, fPitch, vAim, vLead, vVelocity, vMeet, 0.0f, 3e38f);
    const FLOAT fSpeed = Length(vVelocity);
    // A speed near zero has no useful direction to scale and could divide by zero.
    if (fSpeed > 0.1f) {
      // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
      // does not allow.
      const FLOAT fClamped = std::clamp(fSpeed, sb.sb_fMinThrowingVelocity,
                                        std::max(sb.sb_fMinThrowingVelocity, sb.sb_fMaxThrowingVelocity));
      vVelocity = vVelocity * (fClamped / fSpeed);
    }
  }
  const FLOAT fLaunchSpeed = Length(vVelocity);
  // Unlike the bullets, a projectile without a solution is not fired at all.
  if (!bLaunch || !std::isfinite(fLaunchSpeed)) return;
  en_qvShootOrigin = QuatVect(shoQuaternionFacing(vVelocity), vMuzzle);
  ClampShootoutDirection(sb, qvView);
  // The speed is passed on its own, because the shoot origin holds only a direction and the clamp
  // may have turned it.
  FireProjectile(pepProjectile, 1.0f, fLaunchSpeed);
}
