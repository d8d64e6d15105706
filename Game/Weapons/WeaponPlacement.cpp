// Where a held weapon is: in front of the owner's eye by the rendering
// parameters (mirrored in the left hand), shaking while it charges and
// following the owner's bobbing; and where its shots leave from, turned to
// an auto-aimed target.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/WeaponTiming.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Physics/Rays/LOSRequestTypes.h"
#include "Engine/Rendering/RenCmds/Objects/WeaponRenCmd.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <cmath>
#include <numbers>

namespace {

constexpr FLOAT WPN_TWO_PI = 2.0f * std::numbers::pi_v<FLOAT>;

Matrix34f Translation(const Vector3f &v) { return Matrix34f(Matrix33f::Identity(), v); }

// The placement seen in a mirror across the view's vertical plane:
// conjugated with diag(-1, 1, 1).
Matrix34f MirroredInX(const Matrix34f &m) {
  // An element changes sign when exactly one of its row and column is 0, so m00, negated twice,
  // stays. A position of (0.2, -0.1, 0.5) becomes (-0.2, -0.1, 0.5), and the 3x3 part keeps its
  // determinant, so a rotation stays a rotation.
  return Matrix34f(m.m00, -m.m01, -m.m02, -m.m03, -m.m10, m.m11, m.m12, m.m13, -m.m20, m.m21, m.m22, m.m23);
}

BOOL IsFinite(const Matrix34f &m) {
  for (const FLOAT f : {m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13, m.m20, m.m21, m.m22, m.m23}) {
    if (!std::isfinite(f)) return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL CBaseWeaponEntity::IsInDoubleWeaponMode(void) const {
  const CPlayerPuppetEntity *ppl = dynamic_cast<const CPlayerPuppetEntity *>(GetOwnerPuppet());
  // An owner that is not a player, or no owner, fails the cast and counts as single.
  return ppl != nullptr && ppl->en_henCurrentRightHandWeapon.Get() != nullptr &&
         ppl->en_henCurrentLeftHandWeapon.Get() != nullptr;
}

Matrix34f CBaseWeaponEntity::GetWeaponViewPlacement(void) {
  const CBaseWeaponRenderingParams *pbwrp = GetRenderingParams();
  if (GetOwnerPuppet() == nullptr || pbwrp == nullptr) return Matrix34f::Identity();
  const BOOL bDouble = IsInDoubleWeaponMode();
  const Vector3f &vPosition = bDouble ? pbwrp->bwrp_vPositionDoubleWeapon : pbwrp->bwrp_vPosition;
  const Vector3f &vAngleDeg = bDouble ? pbwrp->bwrp_vAngleDoubleWeapon : pbwrp->bwrp_vAngle;
  const FLOAT fDegToRad = std::numbers::pi_v<FLOAT> * (1.0f / 180.0f);
  const Matrix34f m(mthAnglesToMatrix(vAngleDeg * fDegToRad), vPosition);
  // The parameters describe the right hand; the left one gets the whole placement mirrored, angles
  // included.
  return en_bRightHandWeapon ? m : MirroredInX(m);
}

Matrix34f CBaseWeaponEntity::GetChargeOffset(void) {
  if (!(en_ulWeaponChargingType & WCF_CHARGING) || (en_wsState != WS_CHARGING && en_wsState != WS_RECOIL)) {
    return Matrix34f::Identity();
  }
  const CBaseWeaponParams *pbwp = GetParams();
  if (pbwp == nullptr) return Matrix34f::Identity();
  // Counted from the start of charging, also in the recoil that follows.
  const FLOAT fT = timToSeconds(prjGetCurrentTime() - en_tmChargeStartTime);
  const FLOAT fCharged = wpnClampedRatio(fT, pbwp->bwp_fChargingTime);
  const FLOAT fRecoiled = wpnClampedRatio(fT, GetRecoilDuration());
  const BOOL bCharging = en_wsState == WS_CHARGING;
  const FLOAT fAmplitude = bCharging ? 1.0f : 1.0f - fRecoiled;
  // The shaking in X and Y exists only while charging and grows with the charge: with an offset of
  // 0.01 a half-charged weapon swings by up to 0.005. In the recoil only the Z offset is left.
  const FLOAT fWobble = bCharging ? fCharged : 0.0f;
  const FLOAT fX = pbwp->bwp_fOffsetX * std::sin(pbwp->bwp_fFrequencyX * fT * WPN_TWO_PI) * fWobble;
  const FLOAT fY = pbwp->bwp_fOffsetY * std::sin(pbwp->bwp_fFrequencyY * fT * WPN_TWO_PI) * fWobble;
  // Moves fast at first and levels off at bwp_fOffsetZ: with an exponent of 2 it has covered 1 -
  // exp(-1), about 63 percent, after half a second.
  const FLOAT fZ = (1.0f - std::exp(-pbwp->bwp_fOffsetZExponent * fT)) * pbwp->bwp_fOffsetZ;
  return Translation(Vector3f(fX, fY, fZ) * fAmplitude);
}

Matrix34f CBaseWeaponEntity::GetWorldPlacement(const Matrix34f &mEye) {
  if (GetOwnerPuppet() == nullptr) return Matrix34f::Identity();
  const CPlayerPuppetEntity *ppl = dynamic_cast<const CPlayerPuppetEntity *>(GetOwnerPuppet());
  const CBaseWeaponRenderingParams *pbwrp = GetRenderingParams();
  const FLOAT fOffsetY = ppl != nullptr ? ppl->en_fWeaponOffsetY : 0.0f;
  const FLOAT fBanking = ppl != nullptr ? ppl->en_fMoveBanking : 0.0f;
  const FLOAT fBobbingMul = pbwrp != nullptr ? pbwrp->bwrp_fBobbingMul : 1.0f;
  // T moves the weapon in the eye's parent frame (vertically in the world),
  // B in the weapon's own frame.
  const Matrix34f mT = Translation(Vector3f(0.0f, 0.15f * fOffsetY, 0.0f));
  // The sign of fA gives the side, and its square lifts the weapon equally on both sides: a
  // banking of 1 with a multiplier of 1 gives x = -0.02 and y = 30 * 0.0004 = 0.012.
  const FLOAT fA = -0.02f * fBanking * fBobbingMul;
  const Matrix34f mB = Translation(Vector3f(fA, 30.0f * fA * fA, 0.0f));
  // Applied from right to left: bobbing first, in the weapon's own frame, and the vertical offset
  // last, outside the eye's rotation. Swapping factors changes the axes they move along.
  return mT * mEye * GetWeaponViewPlacement() * GetChargeOffset() * mB;
}

void CBaseWeaponEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = QuatVect::Identity();
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr) return;
  CBaseWeaponEntity *pen = const_cast<CBaseWeaponEntity *>(this);
  const Matrix34f m = pen->GetWorldPlacement(penOwner->GetOriginPlacement(0).ToMatrix());
  // A NaN or infinity in any element leaves the identity set above in place instead of reaching
  // the caller's quaternion.
  if (IsFinite(m)) qvPlacement = mthMatrixToPlacement(m);
}

IDENT CBaseWeaponEntity::GetBarrelName(void) { return IDENT("Barrel01"); }

Matrix34f CBaseWeaponEntity::GetRelativeShootingPlacement(void) {
  const IDENT idBarrel = GetBarrelName();
  CModelInstance *pmi = en_hmiWeapon.Get();
  QuatVect qvBarrel;
  // Without a barrel attachment the identity makes GetFirePlacement start the shot at the eye
  // itself.
  if (idBarrel.IsEmpty() || pmi == nullptr || !pmi->GetAttachmentPlacement(idBarrel, qvBarrel)) {
    return Matrix34f::Identity();
  }
  // Charge shaking and bobbing are left out, so the point the shots leave from does not move with
  // them.
  return pfxOrthonormalized(GetWeaponViewPlacement() * pfxOrthonormalized(qvBarrel.ToMatrix()));
}

void CBaseWeaponEntity::GetFirePlacement(QuatVect &qvPlacement) {
  CPuppetEntity *penOwner = GetOwnerPuppet();
  if (penOwner == nullptr) {
    qvPlacement = QuatVect::Identity();
    return;
  }
  // From the barrel, along the line of sight.
  const QuatVect qvEye = penOwner->GetOriginPlacement(0);
  // The rotation is the eye's and only the position comes from the barrel, so the shot runs
  // parallel to the line of sight, shifted by the barrel's offset.
  qvPlacement = QuatVect(qvEye.q, (qvEye.ToMatrix() * GetRelativeShootingPlacement()).Translation());
  const CPlayerBrainEntity *pbr = dynamic_cast<const CPlayerBrainEntity *>(penOwner->en_henOperator.Get());
  CEntity *penAimed = pbr != nullptr ? pbr->en_henAutoAimed.Get() : nullptr;
  // A target already under the view ray needs no turning, and the shot keeps the eye's direction.
  // Past the null test pbr is known to be set, since penAimed came from it.
  if (penAimed == nullptr || penAimed == pbr->en_henEntityHitWithViewRay.Get()) return;
  CBaseEntity *penTarget = dynamic_cast<CBaseEntity *>(penAimed);
  QuatVect qvAimed;
  penAimed->GetPlacement(qvAimed);
  const Vector3f vAimPoint = penTarget != nullptr ? penTarget->GetLOSTargetPoint(LRP_SHOOT) : qvAimed.v;
  const Vector3f vToAim = vAimPoint - qvPlacement.v;
  const FLOAT fLength = Length(vToAim);
  // Standing on the aim point there is no direction to turn to.
  if (!(fLength > 1.2e-7f)) return;
  // The direction is measured from the barrel and not from the eye, so that the line meets the aim
  // point despite the offset between them.
  qvPlacement.q = mthAnglesToQuaternion(mthDirectionToAngles(vToAim / fLength));
}
