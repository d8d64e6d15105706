#pragma once
// A test world for firing: a test player (in slot 0, at the origin) that
// carries the test weapon kind's index with some ammunition, and holds test
// weapons made through their class in the world, which step with it. Fire
// is held and released through the player's operator, as a player does.
// Shots ring through the fixture's own sound list.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Weapons/Support/TestWeaponKind.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include <vector>

class CSoundSyncList;

class TestWeaponWorld : public GameInfoFixture {
protected:
  CTestWeaponPlayer *tww_ppl = nullptr;
  Ptr<CStaticSound> tww_pbsFire;
  CSoundSyncList *tww_psslSaved = nullptr;
  CSoundSyncList *tww_pssl = nullptr;
  SRandomState tww_rsSaved{};
  // The time the test counts from, 10 s after the set-up.
  Time tww_tmStart{0};

  void SetUp(void) override;
  void TearDown(void) override;

  // The player carries the weapons with ctAmmo of each ammunition.
  void Carry(const std::vector<WeaponIndex> &awi, INDEX ctAmmo);
  void SetAmmo(AmmoIndex ai, INDEX ct);
  INDEX Ammo(AmmoIndex ai) const;
  // A test weapon of the index in the hand, taking the parameters (none:
  // default ones recoiling 0.1 s with a 0.3 s fire animation), brought up
  // by a step of 0.1 s before the start (a start already passed moves 10 s
  // on).
  CTestWeaponEntity *NewWeapon(WeaponIndex wi, BOOL bRightHand = TRUE, Ptr<CBaseWeaponParams> pbwp = nullptr);
  // Fire of the primary button, as the player's operator holds it.
  void HoldFire(void);
  void ReleaseFire(void);
  // Seconds since the start.
  FLOAT Seconds(void) const { return timToSeconds(Now() - tww_tmStart); }
  // The game's time at that many seconds after the start (no step).
  void SetSeconds(FLOAT fSeconds);
  // One step of fStep seconds of the world, ending with the deletions asked
  // for during it.
  void StepBy(FLOAT fStep);
  // Steps at the rate (steps per second), the first at fFrom seconds after
  // the start, the last no later than fUntil.
  void StepAtRate(INDEX ctStepsPerSecond, FLOAT fFrom, FLOAT fUntil);
};
