/*
 * Stores the settings that later shots are fired with, and turns directions into rotations. The
 * setters fire nothing and can be called in any order, the last value winning. SetBulletFiring
 * replaces values the shooter cannot fire with, while the setters of single values store what they
 * are given.
 */
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Engine/Base/Math/Algebra/Euler.h"

FShooterBullet sho_pfVolleyBullet = nullptr;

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

void CShooterEntity::SetBulletFiring(EBulletType bt, INDEX ctBullets, SLONG slDamage, EDamageType dmt,
                                     FLOAT fScatteringDistance, FLOAT fRangeMin, FLOAT fRangeMax,
                                     FLOAT fTracerProbability) {
  // The values come from parameter files of weapons and characters.
  static const char strClass[] = "CShooterEntity";
  en_btBulletType = shoSafeBulletType(bt, strClass, "en_btBulletType");
  en_ctBulletsToFire = shoSafeCount(ctBullets, strClass, "en_ctBulletsToFire");
  // Damage is stored as given, without a check.
  en_slBulletDamage = slDamage;
  en_dtDamageType = shoSafeDamageType(dmt, strClass, "en_dtDamageType");
  // The fallbacks from here on equal the defaults of the members: 10 for the distance, 0 for the
  // radii and 0.1 for the tracer probability.
  en_fScatteringDistance = shoSafeFloat(fScatteringDistance, 10.0f, strClass, "en_fScatteringDistance");
  en_fScatteringRangeMin = shoSafeFloat(fRangeMin, 0.0f, strClass, "en_fScatteringRangeMin");
  en_fScatteringRangeMax = shoSafeFloat(fRangeMax, 0.0f, strClass, "en_fScatteringRangeMax");
  en_fTracerProbability = shoSafeFloat(fTracerProbability, 0.1f, strClass, "en_fTracerProbability");
}

void CShooterEntity::SetBulletDamage(SLONG slDamage) { en_slBulletDamage = slDamage; }

// The test is written as not greater than zero, so a direction holding a NaN also gives identity.
Quaternion shoQuaternionFacing(const Vector3f &vDirection) {
  // atan2 of two zeros would give a heading of pi; no direction faces ahead.
  if (!(LengthSquared(vDirection) > 0.0f)) return Quaternion::Identity();
  // Callers may pass any length, such as a velocity: (0, 0, -20) faces the same way as (0, 0, -1).
  return mthFacingQuaternion(Normalize(vDirection));
}

Matrix33f shoRotationFacing(const Vector3f &vDirection) {
  // Going through the quaternion makes both forms treat a zero direction alike.
  return mthQuaternionToMatrix(shoQuaternionFacing(vDirection));
}
