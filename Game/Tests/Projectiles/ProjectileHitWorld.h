#pragma once
// For the tests of projectile hits, explosions and range damage: the
// projectile world (a floor whose top is at y = 0, walls, walkers, a
// running simulation, projectile models and launches) with a game
// information of normal difficulty in a single player game, boxes owned by
// entities that note the damage and the piercing they receive, a
// projectile that notes its explosion effects and one that wants every
// contact, and a spawner that notes the spawnees it is asked for.

#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/ProjectParams.h"
#include <vector>

class CGameInfoEntity;
class CPlayerPuppetEntity;
struct SContactNotification;

// An entity with hulls that takes damage (or not) and keeps what it got;
// a hit may delete another entity.
class CPjtBox : public SBaseEntity {
public:
  // A piercing projectile that went through, as it told.
  struct SPierced {
    Vector3f pp_vDirection;
    IDENT pp_idWeapon;
    CEntity *pp_penInflictor;
  };
  BOOL pb_bDamageable = TRUE;
  FLOAT pb_fResilience = -1.0f;  // negative: takes no part in piercing
  BOOL pb_bForcesExplode = FALSE;
  std::vector<SPierced> pb_apierced;
  std::vector<CDamage> pb_admg;
  Handle<CEntity> pb_henDeleteOnHit;
  QuatVect pb_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  BOOL IsDamageable(void) const override { return pb_bDamageable; }
  void ReceiveDamage(CDamage &dmg) override;
  void SetPlacement(const QuatVect &qv) override { pb_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = pb_qvPlacement; }
  using CEntity::GetPlacement;
  FLOAT GetPiercingProjectileResilience(void) const override { return pb_fResilience; }
  BOOL ForcesPiercingProjectileToExplode(void) const override { return pb_bForcesExplode; }
  using CBaseEntity::BeDestroyedByPeircingProjectile;
  void BeDestroyedByPeircingProjectile(const Vector3f &vDirection, const IDENT &idWeapon,
                                       CEntity *penInflictor) override {
    pb_apierced.push_back({vDirection, idWeapon, penInflictor});
  }
  // The sum of the amounts of that type (DMT_NONE: of any type).
  SLONG Total(EDamageType dmt = DMT_NONE) const;
};

// A projectile that notes the normals of its explosion effects.
class CPjtProjectile : public CBaseProjectileEntity {
public:
  std::vector<Vector3f> pp_avEffectNormals;
  CDataType *mdGetDataType(void) const override;
  void SpawnExplosionEffect(const Vector3f &vHitPoint, const Vector3f &vNormal, const Vector3f &vDirection) override;
};

// A projectile told of every contact.
class CPjtAllContactsProjectile : public CBaseProjectileEntity {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL WantsAllContacts(void) override { return TRUE; }
};

// A spawner that notes what it is asked to spawn.
class CPjtSpawner : public CSpawnerEntity {
public:
  struct SSpawn {
    QuatVect ps_qvPlacement;
    INDEX ps_iSpawnee;
    Vector3f ps_vVelocity;
    BOOL ps_bLaunch;
  };
  std::vector<SSpawn> ps_aspawns;
  CDataType *mdGetDataType(void) const override;
  void SpawnOneSpawnee(const QuatVect &qvPlacement, INDEX iSpawnee, const Vector3f &vVelocity, BOOL bLaunch) override {
    ps_aspawns.push_back({qvPlacement, iSpawnee, vVelocity, bLaunch});
  }
};

class ProjectileHitWorld : public ProjectileWorldFixture {
protected:
  CGameInfoEntity *phw_pgie = nullptr;

  void SetUp(void) override;
  void TearDown(void) override;

  // The game type that deathmatch asks, and the difficulty.
  void SetGameType(EGameType gt);
  void SetDifficulty(EGameDifficulty gd);
  // A box entity at the centre with one box hull of the size and category
  // (turned about y by the angle, radians); the hull goes at the end.
  CPjtBox *NewBox(const Vector3f &vCenter, const Vector3f &vSize, const char *strCategory = "prop",
                  FLOAT fYaw = 0.0f);
  // One more hull of the box's entity.
  CPrimitiveHull *AddHull(CEntity *pen, const Vector3f &vCenter, const Vector3f &vSize, const char *strCategory);
  // Deletes the entity's hulls at once (the entity stays).
  void RemoveHulls(CEntity *pen);
  // A player puppet (with its brain) in the slot, standing at the position.
  CPlayerPuppetEntity *NewPlayer(INDEX iSlot, const Vector3f &vPosition);
  // A contact of the projectile with the hull, the projectile moving at the
  // velocity, the normal pointing from the projectile to the hull.
  static SContactNotification ContactWith(CHull *phu, const Vector3f &vVelocity,
                                          const Vector3f &vPoint = Vector3f(0, 1, 0),
                                          const Vector3f &vNormal = Vector3f(0, 0, -1));
};
