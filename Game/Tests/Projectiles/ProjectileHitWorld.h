#pragma once
// For the tests of projectile hits, explosions and range damage: the puppet
// world (a floor whose top is at y = 0, walls, walkers, a running
// simulation) with a game information of normal difficulty in a single
// player game, and boxes owned by entities that note the damage they
// receive.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/ProjectParams.h"
#include <vector>

class CGameInfoEntity;

// An entity with hulls that takes damage (or not) and keeps what it got;
// a hit may delete another entity.
class CPjtBox : public SBaseEntity {
public:
  BOOL pb_bDamageable = TRUE;
  std::vector<CDamage> pb_admg;
  Handle<CEntity> pb_henDeleteOnHit;
  QuatVect pb_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  BOOL IsDamageable(void) const override { return pb_bDamageable; }
  void ReceiveDamage(CDamage &dmg) override;
  void SetPlacement(const QuatVect &qv) override { pb_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = pb_qvPlacement; }
  using CEntity::GetPlacement;
  // The sum of the amounts of that type (DMT_NONE: of any type).
  SLONG Total(EDamageType dmt = DMT_NONE) const;
};

class ProjectileHitWorld : public PuppetWorldFixture {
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
  CPrimitiveHull *AddHull(CPjtBox *pen, const Vector3f &vCenter, const Vector3f &vSize, const char *strCategory);
  // Deletes the entity's hulls at once (the entity stays).
  void RemoveHulls(CEntity *pen);
};
