#pragma once
// A weapon kind of the tests: it fires through the base weapon's machinery
// and notes each shot it made; the parameters it takes at its creation are
// the ones the test gives (none: its files). The player that holds it notes
// what its weapons tell it.

#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Base/Memory/Ptr.h"
#include <vector>

class CBaseSound;

class CTestWeaponEntity : public CBaseWeaponEntity {
public:
  // The fire power of each shot made, oldest first, and when it was made.
  std::vector<FLOAT> tw_afShotPowers;
  std::vector<Time> tw_atmShots;
  BOOL tw_bLoopingFireSound = FALSE;
  BOOL tw_bLoopingPlayerFireAnim = FALSE;

  // A weapon that uses ammunition (bullets) until a test says otherwise,
  // charging or spinning as the test says.
  CTestWeaponEntity();
  CDataType *mdGetDataType(void) const override;
  void RefreshParams(void) override;
  // A spin-up weapon's barrel: a spine adjuster of no bones.
  CMotionHandler *CreatePartMover(void) override;
  BOOL HasLoopingFireSound(void) override { return tw_bLoopingFireSound; }
  BOOL HasLoopingPlayerFireAnim(void) override { return tw_bLoopingPlayerFireAnim; }
  BOOL OnFire(FLOAT fFirePower, BOOL &bStop) override;
  INDEX Shots(void) const { return (INDEX)tw_afShotPowers.size(); }
};

class CTestWeaponProperties : public CBaseWeaponProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

// The parameters the next test weapon takes instead of its files; emptied
// by the fixture after each test.
Ptr<CBaseWeaponParams> &twkNextParams(void);
Ptr<CBaseWeaponRenderingParams> &twkNextRenderingParams(void);
// The WeaponChargingFlags of the next test weapons; 0 after each test.
ULONG &twkNextChargingType(void);
// The weapon index the next test weapon's constructor sets, as a kind's
// does; WI_TOMMY_GUN unless a test says otherwise.
WeaponIndex &twkNextWeaponIndex(void);

// A player that counts what its hand weapons report. A weapon that cannot
// be used stays in its hand (there is nothing to switch to in a test).
class CTestWeaponPlayer : public CPlayerPuppetEntity {
public:
  INDEX twp_ctCantBeUsed = 0;
  INDEX twp_ctWeaponReady = 0;
  CDataType *mdGetDataType(void) const override;
  void CantBeUsed(CBaseWeaponEntity *penWeapon) override;
  void OnWeaponReady(CBaseWeaponEntity *penWeapon) override;
};

// Weapon parameters that recoil fRecoil seconds whatever the power, with a
// model whose animations are "Fire" (fFireLength seconds), "Reload"
// (0.8 s) and "Idle" (1 s), whose sound scheme plays the sound for "Fire",
// and with the barrel attachment "Barrel01" at vBarrel (no rotation).
Ptr<CBaseWeaponParams> twkNewParams(FLOAT fRecoil, FLOAT fFireLength, CBaseSound *pbsFire,
                                    const Vector3f &vBarrel = Vector3f(0.0f, 0.1f, -0.5f));
// That model in parameters of any weapon class, its other values kept.
void twkSetTestModel(CBaseWeaponParams *pbwp, FLOAT fFireLength, CBaseSound *pbsFire,
                     const Vector3f &vBarrel = Vector3f(0.0f, 0.1f, -0.5f));

// Declares the test types (again after the game's were declared again).
void twkDeclareTypes(void);
