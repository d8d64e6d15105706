#pragma once
// Any bytes as a shooter's saved settings and pattern, read by the metadata
// reader, then a volley from its own shoot origin, a volley from point to
// point and a projectile, in a scene of solid boxes and thin hulls that
// bullets pass. Whatever the values, the repaired settings are ones the
// shooter can fire with and every shot ends. Shared by the fuzz entry point
// and the tests.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>
#include <cstdint>
#include <string>

// Boxes 10 m ahead and thin pass-through plates in front of them, made once
// in the puppet fuzz world and owned by its world information.
inline void shoFuzzScene(void) {
  static bool _bMade = false;
  if (_bMade) return;
  _bMade = true;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  const struct {
    Vector3f vCenter, vSize;
    const char *strCategory;
  } aBoxes[] = {
    {Vector3f(0, 0, -10), Vector3f(4, 4, 1), "solid"},
    {Vector3f(3, 1, -6), Vector3f(1, 1, 1), "solid"},
    {Vector3f(0, 0, -4), Vector3f(6, 6, 0.02f), "shoot_trough_solid"},
    {Vector3f(0, 0, -5), Vector3f(6, 6, 0.02f), "shoot_trough_solid"},
    {Vector3f(0, 0, 3), Vector3f(6, 6, 0.02f), "shoot_trough_solid"},
  };
  for (const auto &b : aBoxes) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, b.vSize.x, b.vSize.y, b.vSize.z));
    phu->SetCollisionType(CCollisionCategory(b.strCategory));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), b.vCenter));
    phu->as_penOwner = pfw.pfw_pwie;
    phu->Activate();
  }
}

// A shooter's settings as its saved record holds them: three bullets in a
// three-point pattern with a scatter ring.
inline std::string shoFuzzShooterSeed(void) {
  pupFuzzDeclareTypes();
  CShooterEntity *pshe = new (mdTypeOf<CShooterEntity>()) CShooterEntity;
  pshe->en_ctBulletsToFire = 3;
  pshe->en_btBulletType = BT_RAY_NO_TRAIL;
  pshe->en_slBulletDamage = 5;
  pshe->en_dtDamageType = DMT_BULLET;
  pshe->en_fScatteringRangeMax = 0.5f;
  pshe->en_fRayRadius = 0.1f;
  pshe->en_Pattern.pat_avPattern.New(3);
  pshe->en_Pattern.pat_avPattern[0] = Vector2f(0, 0);
  pshe->en_Pattern.pat_avPattern[1] = Vector2f(0.05f, 0);
  pshe->en_Pattern.pat_avPattern[2] = Vector2f(0, 0.05f);
  pshe->en_vPatternStretch = Vector2f(1, 1);
  pshe->en_henThis = nullptr;
  const std::string str = filFuzzObjectBytes(mdTypeOf<CShooterEntity>(), pshe);
  obDeleteObject(pshe);
  return str;
}

// Whether every setting the shooter fires with is one it can use.
inline BOOL shoFuzzSettingsSafe(const CShooterEntity &sh) {
  const FLOAT afValues[] = {sh.en_fBulletShootDistance, sh.en_fTracerProbability, sh.en_fBulletVelocity,
                            sh.en_fBulletImpulse, sh.en_fScatteringDistance, sh.en_fScatteringRangeMin,
                            sh.en_fScatteringRangeMax, sh.en_fMinScatteringHeading, sh.en_fMaxScatteringHeading,
                            sh.en_fMinScatteringPitch, sh.en_fMaxScatteringPitch, sh.en_fRayRadius,
                            sh.en_vPatternStretch.x, sh.en_vPatternStretch.y, sh.en_qvShootOrigin.v.x,
                            sh.en_qvShootOrigin.q.w};
  for (FLOAT f : afValues) {
    if (!std::isfinite(f)) return FALSE;
  }
  return (INDEX)sh.en_btBulletType >= BT_PHYSICAL && (INDEX)sh.en_btBulletType <= BT_ELECTRICITY &&
         sh.en_ctBulletsToFire >= 0;
}

// Runs the bytes; -1 when they hold no shooter, 0 when a repaired setting
// is still unsafe, 1 otherwise.
inline INDEX shoFuzzShooter(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  shoFuzzScene();
  CPuppetFuzzScope pfs(pfw);
  CShooterEntity *pshe = filFuzzReadObject<CShooterEntity>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pshe == nullptr) return -1;
  const SRandomState rsSaved = mth_rsRandom;
  wldAddEntity(pshe);
  // Handles from outside bytes name nothing of this world.
  pshe->en_henThis = pshe;
  pshe->en_henOwner = nullptr;
  const Handle<CEntity> henShooter(pshe);
  const BOOL bSafe = shoFuzzSettingsSafe(*pshe);
  const Vector3f vOrigin = pshe->en_qvShootOrigin.v;
  BOOL bGone = FALSE;
  pshe->FireVolley(bGone);
  if (!bGone && henShooter.Get() != nullptr) pshe->FireFromTo(vOrigin, vOrigin + Vector3f(0.3f, 0.1f, -20), bGone);
  if (!bGone && henShooter.Get() != nullptr) {
    Ptr<CEntityParams> pep(new (mdTypeOf<CBaseProjectileParams>()) CBaseProjectileParams);
    pshe->FireProjectile(pep.Get(), 1.0f, 10.0f);
  }
  if (CEntity *pen = henShooter.Get()) pen->Delete();
  wldGetCurrentWorld()->wo_psdScripting->DeleteScheduledEntities();
  mth_rsRandom = rsSaved;
  return bSafe ? 1 : 0;
}
