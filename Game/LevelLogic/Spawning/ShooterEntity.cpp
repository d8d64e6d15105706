/*
 * Holds the settings a shooter fires with: owner, pattern, range, velocity, impulse and damage.
 * The setters store their arguments as given, so a later call replaces what an earlier one left in
 * the same field. The pattern hands out one offset per bullet index, and a free function turns a
 * direction into a rotation. Reflection gets the type from the records near the end, which declare
 * just two of its fields.
 */
#include "Game/LevelLogic/Spawning/ShooterEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Math/Euler.h"

CDataType *CShooterEntity::mdGetDataType(void) const { return mdTypeOf<CShooterEntity>(); }

// Interim bodies, until the shooter's own work fills them.
CShooterEntity::CShooterEntity() { en_henThis = this; }
void CShooterEntity::SetOwner(CEntity *penOwner) { en_henOwner = penOwner; }
void CShooterEntity::SetPattern(const CPattern &pat, FLOAT fStretchX, FLOAT fStretchY) {
  en_Pattern = pat;
  en_vPatternStretch = Vector2f(fStretchX, fStretchY);
}
void CShooterEntity::SetShootDistance(FLOAT fDistance) { en_fBulletShootDistance = fDistance; }
void CShooterEntity::SetBulletVelocity(FLOAT fVelocity) { en_fBulletVelocity = fVelocity; }
void CShooterEntity::SetBulletImpulse(FLOAT fImpulse, FLOAT fUpRatio) {
  en_fBulletImpulse = fImpulse;
  en_fBulletImpulseUpRatio = fUpRatio;
}
void CShooterEntity::SetUpEnergyMultiplier(FLOAT fMultiplier) { en_fUpEnergyMultiplier = fMultiplier; }
// Writes the whole set of bullet values at once, damage included. A damage set through
// SetBulletDamage therefore lasts only if that call comes after this one.
void CShooterEntity::SetBulletFiring(EBulletType bt, INDEX ctBullets, SLONG slDamage, EDamageType dmt,
                                     FLOAT fScatteringDistance, FLOAT fRangeMin, FLOAT fRangeMax,
                                     FLOAT fTracerProbability) {
  en_btBulletType = bt;
  en_ctBulletsToFire = ctBullets;
  en_slBulletDamage = slDamage;
  en_dtDamageType = dmt;
  en_fScatteringDistance = fScatteringDistance;
  en_fScatteringRangeMin = fRangeMin;
  en_fScatteringRangeMax = fRangeMax;
  en_fTracerProbability = fTracerProbability;
}
void CShooterEntity::SetBulletDamage(SLONG slDamage) { en_slBulletDamage = slDamage; }
void CShooterEntity::FireFromTo(const Vector3f &, const Vector3f &, BOOL &bShooterGone) { bShooterGone = FALSE; }
void CShooterEntity::FireFromEntityAtEntity(CEntity *, CEntity *) {}
void CShooterEntity::FireFromPlacement(const QuatVect &qvPlacement) { en_qvShootOrigin = qvPlacement; }
void CShooterEntity::ClampShootoutDirection(const CShootBlast &, const QuatVect &) {}
void CShooterEntity::FireProjectile(CEntityParams *, FLOAT, FLOAT) {}
void CShooterEntity::FireVolley(BOOL &bShooterGone) { bShooterGone = FALSE; }
Matrix33f CShooterEntity::ScatterShot(const Matrix33f &mRotation, FLOAT, FLOAT) { return mRotation; }
// The index wraps round, so a pattern can be shorter than the volley: with 5 offsets, bullet 7
// takes offset 2. An empty pattern gives no offset, and testing the count first avoids a remainder
// by zero. iBullet must be 0 or more, since a negative index would leave a negative remainder.
Vector2f CPattern::GetOffset(INDEX iBullet) const {
  const INDEX ct = Count();
  return ct > 0 ? pat_avPattern[iBullet % ct] : Vector2f(0, 0);
}

namespace {
constexpr SDeclMember _admShooter[] = {
  MD_MEMBER(CShooterEntity, en_henOwner, mdByIndex(0)),
  MD_MEMBER(CShooterEntity, en_idDamageInflictorWeapon, "IDENT"),
};
// The 0 given to the handle type is the number that mdByIndex(0) in the member list refers to, so
// the two change together.
constexpr SDeclRecord _adrShooter[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdStruct<CShooterEntity>("CShooterEntity").Base("SBaseEntity").Display("Shooter").Members(_admShooter),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Spawning/ShooterEntity", _adrShooter);

Matrix33f shoRotationFacing(const Vector3f &vDirection) {
  // atan2 of two zeros would give a heading of pi; no direction faces ahead.
  if (LengthSquared(vDirection) == 0.0f) return Matrix33f::Identity();
  return mthQuaternionToMatrix(mthFacingQuaternion(vDirection));
}
