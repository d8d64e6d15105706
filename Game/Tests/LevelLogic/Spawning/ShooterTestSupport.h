#pragma once
// For the tests of the shooter: a shooter made outside a world, and a watch
// on the bullets its volleys send (each bullet's direction, hit-sound flag
// and multiplier), put back when the watch ends.

#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <vector>

struct SWatchedBullet {
  Vector3f wb_vOrigin;
  Vector3f wb_vDirection;
  BOOL wb_bPlayHitSound;
  FLOAT wb_fDamageMultiplier;
  BOOL wb_bCheckFromOwner;
};

class CBulletWatch {
public:
  std::vector<SWatchedBullet> bw_abBullets;
  // The bullet of that index sets the shooter-gone flag; -1 for none.
  INDEX bw_iGoneAt = -1;

  CBulletWatch() {
    bw_pfSaved = sho_pfVolleyBullet;
    bw_pbwSaved = bw_pbwCurrent;
    bw_pbwCurrent = this;
    sho_pfVolleyBullet = &Note;
  }
  ~CBulletWatch() {
    sho_pfVolleyBullet = bw_pfSaved;
    bw_pbwCurrent = bw_pbwSaved;
  }
  CBulletWatch(const CBulletWatch &) = delete;
  CBulletWatch &operator=(const CBulletWatch &) = delete;

private:
  FShooterBullet bw_pfSaved;
  CBulletWatch *bw_pbwSaved;
  static inline CBulletWatch *bw_pbwCurrent = nullptr;

  static void Note(CShooterEntity &, const Vector3f &vOrigin, const Vector3f &vDirection, BOOL bPlayHitSound,
                   FLOAT fDamageMultiplier, BOOL bCheckFromOwner, BOOL &bShooterGone) {
    CBulletWatch &bw = *bw_pbwCurrent;
    bw.bw_abBullets.push_back({vOrigin, vDirection, bPlayHitSound, fDamageMultiplier, bCheckFromOwner});
    bShooterGone = (INDEX)bw.bw_abBullets.size() - 1 == bw.bw_iGoneAt;
  }
};

// A shooter that notes the projectiles it is asked to fire: the shoot
// origin at that moment and the launch speed.
class CNotingShooter : public CShooterEntity {
public:
  std::vector<QuatVect> ns_aqvProjectiles;
  std::vector<FLOAT> ns_afLaunchVelocities;
  void FireProjectile(CEntityParams *, FLOAT, FLOAT fLaunchVelocity) override {
    ns_aqvProjectiles.push_back(en_qvShootOrigin);
    ns_afLaunchVelocities.push_back(fLaunchVelocity);
  }
};

inline CNotingShooter *shtNewShooter(void) {
  return memNewTypedObject<CNotingShooter>(mdTypeOf<CShooterEntity>());
}
