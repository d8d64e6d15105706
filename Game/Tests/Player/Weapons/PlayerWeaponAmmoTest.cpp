// What the player's weapons ask of it around a shot: whether a weapon can
// fire, the ammunition one shot takes (only where this machine has
// authority), and the change of weapon when one cannot fire or is ready.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Network/Interfaces/NetworkInterface.h"

namespace {

class PlayerWeaponAmmo : public PlayerWeaponsFixture {
protected:
  SLONG Ammo(AmmoIndex ai) const { return pw_ppup->en_piPlayerInventory.pi_aslAmmoQuantity[ai].Get(); }
};

TEST_F(PlayerWeaponAmmo, AShotTakesItsWeaponsAmountAndNeedsItInFull) {
  const struct {
    const char *strCase;
    WeaponIndex wi;
    AmmoIndex ai;   // AI_NONE: the weapon uses none
    INDEX ctHeld;
    BOOL bCanFire;
    BOOL bUsed;
    INDEX ctLeft;
  } aCases[] = {
    {"the knife takes nothing", WI_KNIFE, AI_NONE, 0, TRUE, TRUE, 0},
    {"the colt takes nothing", WI_COLT, AI_NONE, 0, TRUE, TRUE, 0},
    {"the single shotgun takes one shell", WI_SINGLE_SHOTGUN, AI_SHELLS, 5, TRUE, TRUE, 4},
    {"the double shotgun takes two", WI_DOUBLE_SHOTGUN, AI_SHELLS, 5, TRUE, TRUE, 3},
    {"the double shotgun fires its last two", WI_DOUBLE_SHOTGUN, AI_SHELLS, 2, TRUE, TRUE, 0},
    {"one shell is not enough for the double shotgun", WI_DOUBLE_SHOTGUN, AI_SHELLS, 1, FALSE, FALSE, 1},
    {"the tommy gun's last bullet", WI_TOMMY_GUN, AI_BULLETS, 1, TRUE, TRUE, 0},
    {"nothing left", WI_TOMMY_GUN, AI_BULLETS, 0, FALSE, FALSE, 0},
    {"a stock never set", WI_ROCKET_LAUNCHER, AI_ROCKETS, -1, FALSE, FALSE, -1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Carry({c.wi}, 7);
    if (c.ai != AI_NONE) SetAmmo(c.ai, c.ctHeld);
    EXPECT_EQ(pw_ppup->CanFireWeapon(c.wi), c.bCanFire);
    EXPECT_EQ(pw_ppup->UseAmmoForOneShot(c.wi), c.bUsed);
    if (c.ai != AI_NONE) { EXPECT_EQ(Ammo(c.ai), c.ctLeft); }
    // Nothing else is touched.
    for (INDEX ai = 0; ai < AMMO_TYPE_COUNT; ai++) {
      if (ai != c.ai) { EXPECT_EQ(Ammo((AmmoIndex)ai), 7) << ai; }
    }
  }
}

TEST_F(PlayerWeaponAmmo, OnlyACarriedWeaponOfAKnownIndexCanFire) {
  Carry({WI_KNIFE, WI_TOMMY_GUN});
  EXPECT_TRUE(pw_ppup->CanFireWeapon(WI_TOMMY_GUN));
  for (const INDEX wi : {(INDEX)WI_SNIPER, (INDEX)WI_NONE, (INDEX)WEAPON_COUNT, -7, 31, 1000}) {
    EXPECT_FALSE(pw_ppup->CanFireWeapon(wi)) << wi;
  }
  // A mask from a peer with bits past the weapons does not make them real.
  pw_ppup->en_piPlayerInventory.pi_ulWeapons.Set(-1);
  EXPECT_FALSE(pw_ppup->CanFireWeapon(20));
  EXPECT_TRUE(pw_ppup->CanFireWeapon(WI_SNIPER));
}

TEST_F(PlayerWeaponAmmo, WithoutAuthorityTheShotIsAllowedButNothingIsTaken) {
  Carry({WI_DOUBLE_SHOTGUN});
  SetAmmo(AI_SHELLS, 3);
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  netSetNetworkInterface(&gn);
  const BOOL bUsed = pw_ppup->UseAmmoForOneShot(WI_DOUBLE_SHOTGUN);
  SetAmmo(AI_SHELLS, 1);
  const BOOL bUsedShort = pw_ppup->UseAmmoForOneShot(WI_DOUBLE_SHOTGUN);
  netSetNetworkInterface(nullptr);
  EXPECT_TRUE(bUsed);
  EXPECT_FALSE(bUsedShort);
  EXPECT_EQ(Ammo(AI_SHELLS), 1);
}

// The tommy gun ran dry: the weapon says so once and the player brings up
// the next weapon in its order that can fire, after the empty one is down.
TEST_F(PlayerWeaponAmmo, AWeaponThatCannotFireMakesWayForTheNextThatCan) {
  Carry({WI_KNIFE, WI_COLT, WI_SINGLE_SHOTGUN, WI_TOMMY_GUN});
  pw_ppup->SelectWeaponIndex(WI_TOMMY_GUN, FALSE, TRUE);
  CBaseWeaponEntity *penTommy = Hand(PH_RIGHT_HAND);
  ASSERT_NE(penTommy, nullptr);
  SetAmmo(AI_BULLETS, 0);
  SetAmmo(AI_SHELLS, 0);

  pw_ppup->CantBeUsed(penTommy);
  EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, WI_COLT);
  EXPECT_EQ(Hand(PH_RIGHT_HAND), penTommy);
  EXPECT_EQ(penTommy->en_wsState, WS_PUTTING_DOWN);
  // Told again while going down, it changes nothing.
  pw_ppup->CantBeUsed(penTommy);
  EXPECT_EQ(penTommy->en_wsState, WS_PUTTING_DOWN);
  EXPECT_EQ(EntitiesOf<CBaseWeaponEntity>().size(), 1u);

  pw_ppup->OnWeaponRemoved(penTommy);
  penTommy->Delete();
  EXPECT_EQ(pw_ppup->GetWeaponInRightHand(), WI_COLT);
  EXPECT_EQ(EntitiesOf<CBaseWeaponEntity>().size(), 1u);
}

TEST_F(PlayerWeaponAmmo, AWeaponNoLongerInAHandIsNotHeard) {
  Carry({WI_KNIFE, WI_TOMMY_GUN});
  pw_ppup->SelectWeaponIndex(WI_TOMMY_GUN, FALSE, TRUE);
  CNotingWeapon *penStray = PutNotingWeapon(PH_LEFT_HAND, WI_SINGLE_SHOTGUN);
  pw_ppup->en_henCurrentLeftHandWeapon = nullptr;
  pw_ppup->CantBeUsed(penStray);
  pw_ppup->CantBeUsed(nullptr);
  pw_ppup->OnWeaponReady(penStray);
  pw_ppup->OnWeaponReady(nullptr);
  EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, WI_TOMMY_GUN);
  EXPECT_EQ(Hand(PH_RIGHT_HAND)->en_wsState, WS_IDLE);
  penStray->Delete();
}

// A change asked for while the weapon was busy happens when it is ready.
TEST_F(PlayerWeaponAmmo, AReadyWeaponLetsTheWantedChangeHappen) {
  Carry({WI_KNIFE, WI_COLT});
  CNotingWeapon *penColt = PutNotingWeapon(PH_RIGHT_HAND, WI_COLT);
  pw_ppup->en_wiDesiredRightHandWeapon = WI_COLT;
  pw_ppup->OnWeaponReady(penColt);
  EXPECT_EQ(penColt->en_wsState, WS_IDLE);

  penColt->nw_bBusy = TRUE;
  pw_ppup->SelectWeaponIndex(WI_KNIFE, FALSE, FALSE);
  EXPECT_EQ(penColt->en_wsState, WS_IDLE);
  penColt->nw_bBusy = FALSE;
  pw_ppup->OnWeaponReady(penColt);
  EXPECT_EQ(penColt->en_wsState, WS_PUTTING_DOWN);
  pw_ppup->OnWeaponRemoved(penColt);
  EXPECT_EQ(pw_ppup->GetWeaponInRightHand(), WI_KNIFE);
  penColt->Delete();
}

}  // namespace
