#pragma once
// The melee weapons in a world: the test player holds a knife or a
// chainsaw made as the player makes them, and solid boxes placed around
// its eyes count the damage they take. The damage power-up lasts 30 s in
// every game type.

#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Damage/Damage.h"
#include <vector>

class CPrimitiveHull;

class CMeleeTarget : public SBaseEntity {
public:
  std::vector<CDamage> mt_admg;
  CDataType *mdGetDataType(void) const override;
  void OnReceiveDamage(CDamage &dmg) override { mt_admg.push_back(dmg); }
  SLONG TotalDamage(void) const;
};

class MeleeWorld : public TestKindWeaponWorld {
protected:
  CGlobalGameJorrParams mw_ggp;
  CGlobalGameJorrParams *mw_pggpSaved = nullptr;
  std::vector<CPrimitiveHull *> mw_aphuBoxes;

  MeleeWorld() { tkw_bRecordingShooters = FALSE; }
  void SetUp(void) override;
  void TearDown(void) override;

  // The player's eyes and view axes.
  Vector3f Eye(void);
  Vector3f Forward(void);
  Vector3f Up(void);
  // A solid cube of that edge around the point.
  CMeleeTarget *NewTarget(const Vector3f &vCentre, FLOAT fEdge);
  // The damage power-up runs from a second ago.
  void GiveDamagePowerUp(void);
  // One step of the world ending at the time, fStep seconds long.
  void StepAt(const Time &tm, FLOAT fStep);
};
