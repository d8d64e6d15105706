// What a shot takes from the player: the weapon's amount per shot, nothing
// with the infinite-ammunition cheat, and no shot (the weapon cannot fire,
// and a server's owner hears of it) without enough.
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Game/Rules/GameInfo/Cheats.h"

namespace {

class FiringAmmo : public TestWeaponWorld {
protected:
  // One first shot of the weapon of that index with ctAmmo of each ammunition.
  CTestWeaponEntity *FireOnce(WeaponIndex wi, INDEX ctAmmo) {
    Carry({wi}, ctAmmo);
    CTestWeaponEntity *pen = NewWeapon(wi);
    if (pen == nullptr) return nullptr;
    SetSeconds(0.0f);
    BOOL bStop = FALSE;
    pen->en_bFirstInARawFiring = TRUE;
    pen->FireDueShots(0.0f, &bStop);
    return pen;
  }
};

}  // namespace

TEST_F(FiringAmmo, AShotTakesItsWeaponsAmountOfAmmunition) {
  struct {
    WeaponIndex wi;
    AmmoIndex ai;
    INDEX ctLeft;
  } aCases[] = {
    {WI_DOUBLE_SHOTGUN, AI_SHELLS, 8},
    {WI_SINGLE_SHOTGUN, AI_SHELLS, 9},
    {WI_TOMMY_GUN, AI_BULLETS, 9},
    {WI_ROCKET_LAUNCHER, AI_ROCKETS, 9},
  };
  for (const auto &c : aCases) {
    CTestWeaponEntity *pen = FireOnce(c.wi, 10);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->Shots(), 1) << c.wi;
    EXPECT_EQ(Ammo(c.ai), c.ctLeft) << c.wi;
    pen->Delete();
  }
  // The knife uses none: every counter stays.
  CTestWeaponEntity *pen = FireOnce(WI_KNIFE, 10);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->Shots(), 1);
  for (INDEX ai = 0; ai < AMMO_TYPE_COUNT; ai++) EXPECT_EQ(Ammo((AmmoIndex)ai), 10) << ai;
}

TEST_F(FiringAmmo, TheInfiniteAmmunitionCheatTakesNothing) {
  tww_ppl->en_ulCheatFlags |= PCF_INFINITE_AMMO;
  CTestWeaponEntity *pen = FireOnce(WI_DOUBLE_SHOTGUN, 2);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->Shots(), 1);
  EXPECT_EQ(Ammo(AI_SHELLS), 2);
}

TEST_F(FiringAmmo, WithoutEnoughForAShotTheWeaponCannotFireAndOnlyAServerTellsTheOwner) {
  for (const BOOL bClient : {FALSE, TRUE}) {
    CGitNetwork net;
    net.gn_bClient = bClient;
    Carry({WI_DOUBLE_SHOTGUN}, 1);
    CTestWeaponEntity *pen = NewWeapon(WI_DOUBLE_SHOTGUN);
    ASSERT_NE(pen, nullptr);
    tww_ppl->twp_ctCantBeUsed = 0;
    netSetNetworkInterface(&net);
    SetSeconds(0.0f);
    BOOL bStop = FALSE;
    pen->FireDueShots(0.0f, &bStop);
    netSetNetworkInterface(nullptr);
    EXPECT_EQ(pen->Shots(), 0) << bClient;
    EXPECT_EQ(pen->en_wsState, WS_CANT_FIRE) << bClient;
    EXPECT_EQ(tww_ppl->twp_ctCantBeUsed, bClient ? 0 : 1) << bClient;
    EXPECT_EQ(Ammo(AI_SHELLS), 1) << bClient;
    pen->Delete();
  }
}

TEST_F(FiringAmmo, AnIndexOutsideTheWeaponsCannotFire) {
  CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN);
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(pen->CanFire());
  for (const INDEX i : {-1, -2, 15, 1000, -2147483647 - 1}) {
    pen->en_wiWeaponIndex = (WeaponIndex)i;
    EXPECT_FALSE(pen->CanFire()) << i;
  }
}
