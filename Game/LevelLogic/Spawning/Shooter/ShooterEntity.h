#pragma once
// CShooterEntity: the invisible helper that fires bullets and projectiles
// for an owner. Every bullet weapon keeps one; characters fire the blasts
// of their shooting attacks through theirs. It holds the bullet settings,
// a scatter pattern and the shoot origin, scatters each shot and fires
// volleys bullet by bullet (FireOneBullet); for a character's blast it also
// predicts the target's motion, adds misses, keeps the shot in the barrel's
// cone and finds ballistic throws. Simulation thread only.
//
//   pshe->SetBulletFiring(BT_RAY_STATIC_TRAIL, 1, 5, DMT_BULLET, 10, 0, 0, 0.1f);
//   pshe->SetOwner(penHolder);
//   pshe->FireFromPlacement(qvMuzzle);

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/LevelLogic/Spawning/Shooter/Pattern.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"

class CEntityParams;
struct CShootBlast;

// The most bullets one volley fires; a count from a damaged file beyond it
// is clamped so that it cannot stall a step.
constexpr INDEX SHOOTER_MAX_BULLETS_PER_VOLLEY = 1024;

class CShooterEntity : public SBaseEntity {
public:
  QuatVect en_qvShootOrigin = QuatVect::Identity();  // the shot leaves along its -Z axis
  FLOAT en_fBulletShootDistance = 100.0f;    // reach, metres
  SLONG en_slBulletDamage = 0;
  EDamageType en_dtDamageType = DMT_NONE;
  INDEX en_ctBulletsToFire = 0;              // per volley
  Handle<CEntity> en_henOwner;               // the weapon's holder or the character
  EBulletType en_btBulletType = BT_RAY_STATIC_TRAIL;
  FLOAT en_fTracerProbability = 0.1f;        // chance of a moving trail
  FLOAT en_fBulletVelocity = 0.0f;           // flying bullets
  FLOAT en_fBulletImpulse = -1.0f;
  FLOAT en_fBulletImpulseUpRatio = 0.0f;
  CPattern en_Pattern;
  Vector2f en_vPatternStretch = Vector2f(0, 0);
  FLOAT en_fScatteringDistance = 10.0f;      // where the scatter ring is measured
  FLOAT en_fScatteringRangeMin = 0.0f;       // ring radii at that distance
  FLOAT en_fScatteringRangeMax = 0.0f;
  FLOAT en_fMinScatteringHeading = 0.0f;     // degrees
  FLOAT en_fMaxScatteringHeading = 0.0f;
  FLOAT en_fMinScatteringPitch = 0.0f;
  FLOAT en_fMaxScatteringPitch = 0.0f;
  FLOAT en_fPredictionRatio = 0.0f;
  FLOAT en_fRayRadius = 0.0f;                // radius of bullet rays
  IDENT en_idDamageInflictorWeapon;          // written into the damage
  FLOAT en_fUpEnergyMultiplier = 1.0f;
  Handle<CEntity> en_henThis;                // itself; null once deleted

  CShooterEntity();
  CDataType *mdGetDataType(void) const override;
  // A saved shooter may hold values it cannot fire with; they take safe ones.
  void mdPostRead(void) override;

  virtual void SetOwner(CEntity *penOwner);
  // Copies the pattern.
  virtual void SetPattern(const CPattern &pat, FLOAT fStretchX, FLOAT fStretchY);
  virtual void SetShootDistance(FLOAT fDistance);
  virtual void SetBulletVelocity(FLOAT fVelocity);
  virtual void SetBulletImpulse(FLOAT fImpulse, FLOAT fUpRatio);
  virtual void SetUpEnergyMultiplier(FLOAT fMultiplier);
  virtual void SetBulletFiring(EBulletType bt, INDEX ctBullets, SLONG slDamage, EDamageType dmt,
                               FLOAT fScatteringDistance, FLOAT fRangeMin, FLOAT fRangeMax,
                               FLOAT fTracerProbability);
  virtual void SetBulletDamage(SLONG slDamage);
  // A volley from the origin towards the target point.
  virtual void FireFromTo(const Vector3f &vOrigin, const Vector3f &vTarget, BOOL &bShooterGone);
  // A volley from the shooting entity's shoot origin at the target's point
  // to be shot at; nothing unless both exist.
  virtual void FireFromEntityAtEntity(CEntity *penShooting, CEntity *penTarget);
  // A volley from the placement; a player's shot marks the game info.
  virtual void FireFromPlacement(const QuatVect &qvPlacement);
  // Keeps the shoot origin's heading and pitch within the blast's barrel
  // cone about the reference (the character's view); bank unchanged.
  virtual void ClampShootoutDirection(const CShootBlast &sb, const QuatVect &qvReference);
  // A character owner's blast: the owner's shooting process and its blast
  // by name, at the ratio of the attack's rounds (0 to 1).
  virtual void ShootBlast(const IDENT &idShootingParams, const IDENT &idBlast, FLOAT fConsecutiveShot);
  // A projectile from the shoot origin (scattered).
  virtual void FireProjectile(CEntityParams *pppProjectile, FLOAT fFirePower, FLOAT fLaunchVelocity);
  // en_ctBulletsToFire bullets from the shoot origin; stops when a bullet's
  // damage deletes the shooter (bShooterGone).
  virtual void FireVolley(BOOL &bShooterGone);
  // The rotation turned by the pattern offset and a random scatter.
  virtual Matrix33f ScatterShot(const Matrix33f &mRotation, FLOAT fPatternX, FLOAT fPatternY);

  // One bullet from the origin along the unit direction: a ray that hits at
  // once, or a flying bullet for BT_PHYSICAL; with bCheckFromOwner a ray
  // from the owner to the origin first finds what stands between them.
  // bShooterGone is set when the bullet's damage deleted the shooter.
  void FireOneBullet(const Vector3f &vOrigin, const Vector3f &vDirection, BOOL bPlayHitSound,
                     FLOAT fDamageMultiplier, BOOL bCheckFromOwner, BOOL &bShooterGone);
};

// Where a volley sends each of its bullets. Null (the default) means
// FireOneBullet; tests that watch the bullets of a volley set it and put it
// back.
using FShooterBullet = void (*)(CShooterEntity &she, const Vector3f &vOrigin, const Vector3f &vDirection,
                                BOOL bPlayHitSound, FLOAT fDamageMultiplier, BOOL bCheckFromOwner,
                                BOOL &bShooterGone);
extern FShooterBullet sho_pfVolleyBullet;

// Values the shooter cannot fire with (a bullet type outside 0..4, a
// damage type that does not exist, a FLOAT that is not finite, a negative
// count) replaced by safe ones, each reported once per class and member.
// strClass names the record they came from.
EBulletType shoSafeBulletType(EBulletType bt, const char *strClass, const char *strMember);
EDamageType shoSafeDamageType(EDamageType dmt, const char *strClass, const char *strMember);
FLOAT shoSafeFloat(FLOAT f, FLOAT fDefault, const char *strClass, const char *strMember);
INDEX shoSafeCount(INDEX ct, const char *strClass, const char *strMember);
// Forgets which replacements were reported (tests that count reports).
void shoForgetRepairReports(void);

// The rotation that faces along the unit direction: heading atan2(-x, -z)
// (0 when |y| > 0.99999), pitch asin(y), bank 0; zero gives identity.
Matrix33f shoRotationFacing(const Vector3f &vDirection);
// The same rotation as a quaternion.
Quaternion shoQuaternionFacing(const Vector3f &vDirection);
