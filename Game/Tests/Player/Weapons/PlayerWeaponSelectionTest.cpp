// Which weapon the player takes: the next and previous commands with their
// wrap-round, the best and last weapons, the switch when ammunition runs
// out, and selection by name.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Player/Weapons/WeaponOrder.h"

namespace {

// Checks the rules that pick a weapon and what the player does with the pick. The Get calls only
// answer, while the Select and Switch calls also set the last selected weapon and the wish for the
// right hand. A weapon counts as selectable if it is carried and has ammunition for one full shot.
// An immediate selection is in the hand at once, and the others need a Step before the hand agrees
// with the wish.
class PlayerWeaponSelection : public PlayerWeaponsFixture {};

TEST_F(PlayerWeaponSelection, NextAndPreviousWrapRoundAndEndAtTheCurrentWeapon) {
  // The search leaves the current weapon and goes round the order, trying that weapon last, so a
  // lone colt is its own next and previous. With nothing selected, next begins at the front
  // (knife) and previous at the back (colt).
  const struct {
    const char *strCase;
    std::vector<WeaponIndex> awiCarried;
    WeaponIndex wiLast, wiNext, wiPrevious;
  } aCases[] = {
    {"knife and colt, colt selected", {WI_KNIFE, WI_COLT}, WI_COLT, WI_KNIFE, WI_KNIFE},
    {"only the colt", {WI_COLT}, WI_COLT, WI_COLT, WI_COLT},
    {"three weapons", {WI_KNIFE, WI_COLT, WI_TOMMY_GUN}, WI_COLT, WI_TOMMY_GUN, WI_KNIFE},
    {"nothing selected yet", {WI_KNIFE, WI_COLT}, WI_NONE, WI_KNIFE, WI_COLT},
    {"the bomb wraps to the knife", {WI_KNIFE, WI_BROVIK_BOMB}, WI_BROVIK_BOMB, WI_KNIFE, WI_KNIFE},
    {"nothing carried", {}, WI_COLT, WI_NONE, WI_NONE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Carry(c.awiCarried);
    // Set without drawing anything: the search starts from the last selected weapon and not from
    // the one in the hand.
    pw_ppup->en_wiLastSelectedWeapon = c.wiLast;
    EXPECT_EQ(pw_ppup->GetNextWeapon(), c.wiNext);
    EXPECT_EQ(pw_ppup->GetPreviousWeapon(), c.wiPrevious);
  }
}

TEST_F(PlayerWeaponSelection, AWeaponWithoutAmmunitionForAShotIsSkipped) {
  // All stocks start at 0. Knife and colt stay selectable because they use none, while the tommy
  // gun is out throughout.
  Carry({WI_KNIFE, WI_COLT, WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN, WI_TOMMY_GUN}, 0);
  // One shell: enough for the single shotgun, not for both barrels.
  SetAmmo(AI_SHELLS, 1);
  pw_ppup->en_wiLastSelectedWeapon = WI_COLT;
  EXPECT_EQ(pw_ppup->GetNextWeapon(), WI_SINGLE_SHOTGUN);
  pw_ppup->en_wiLastSelectedWeapon = WI_SINGLE_SHOTGUN;
  // After the single shotgun come the double one, which needs two shells and finds one, and the
  // tommy gun without bullets, so the search wraps to the knife.
  EXPECT_EQ(pw_ppup->GetNextWeapon(), WI_KNIFE);
  SetAmmo(AI_SHELLS, 2);
  EXPECT_EQ(pw_ppup->GetNextWeapon(), WI_DOUBLE_SHOTGUN);
  EXPECT_FALSE(pw_ppup->CanSelectWeapon(WI_NONE));
  // The mini gun is not carried here, which alone rules it out.
  EXPECT_FALSE(pw_ppup->CanSelectWeapon(WI_MINI_GUN));
}

TEST_F(PlayerWeaponSelection, BestAndLastWeaponsFollowTheirOwnOrders) {
  // The two orders differ: with rocket launcher and mini gun the best is the mini gun, but the
  // last is the rocket launcher. The bomb can be last but is left out of the best, so carrying it
  // alone gives WI_NONE.
  const struct {
    const char *strCase;
    std::vector<WeaponIndex> awiCarried;
    INDEX wiBest, wiLast;
  } aCases[] = {
    {"starting weapons", {WI_KNIFE, WI_COLT}, WI_COLT, WI_COLT},
    {"sniper and bomb", {WI_KNIFE, WI_COLT, WI_SNIPER, WI_BROVIK_BOMB}, WI_SNIPER, WI_BROVIK_BOMB},
    {"the mini gun before the rocket launcher", {WI_ROCKET_LAUNCHER, WI_MINI_GUN}, WI_MINI_GUN, WI_ROCKET_LAUNCHER},
    {"only the bomb is never best", {WI_BROVIK_BOMB}, WI_NONE, WI_BROVIK_BOMB},
    {"nothing", {}, WI_NONE, WI_NONE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Carry(c.awiCarried);
    EXPECT_EQ(pw_ppup->GetBestWeapon(), c.wiBest);
    EXPECT_EQ(pw_ppup->GetLastWeaponInOrder(), c.wiLast);
    // Returns whether there was anything to select; when there was not, the hand stays empty and
    // reads as WI_NONE.
    EXPECT_EQ(pw_ppup->SelectBestWeapon(FALSE, TRUE), c.wiBest != WI_NONE);
    EXPECT_EQ(pw_ppup->GetWeaponInRightHand(), c.wiBest);
    pw_ppup->DeleteHandWeapons();
  }
  EXPECT_TRUE(plrIsWeaponStronger(WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER));
  // WI_NONE ranks below even the knife, so a search can start from it.
  EXPECT_FALSE(plrIsWeaponStronger(WI_NONE, WI_KNIFE));
}

TEST_F(PlayerWeaponSelection, NextWeaponPutsTheHeldOneDownAndDrawsTheNextAStepLater) {
  Carry({WI_KNIFE, WI_COLT});
  pw_ppup->SelectWeaponIndex(WI_COLT, FALSE, TRUE);
  CBaseWeaponEntity *penColt = Hand(PH_RIGHT_HAND);
  ASSERT_NE(penColt, nullptr);
  // The step below deletes the colt, and the handle shows that by giving null.
  const Handle<CEntity> henColt(penColt);

  pw_ppup->SelectNextWeapon(TRUE);
  // The choice and the wish change at once and the hand follows later, so code that reads one in
  // place of the other sees different weapons in between.
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
  EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, WI_KNIFE);
  EXPECT_TRUE(pw_ppup->en_bShowChangeInWeaponsList);
  // Still the colt, on its way down.
  EXPECT_EQ(Hand(PH_RIGHT_HAND), penColt);
  EXPECT_EQ(penColt->en_wsState, WS_PUTTING_DOWN);
  // The time is that of the selection, not of the moment the knife comes up: no step has run yet.
  EXPECT_EQ(pw_ppup->en_tmLastWeaponChange, Now());

  Step();
  EXPECT_EQ(henColt.Get(), nullptr);
  ASSERT_NE(Hand(PH_RIGHT_HAND), nullptr);
  EXPECT_EQ(pw_ppup->GetWeaponInRightHand(), WI_KNIFE);
  EXPECT_EQ(Hand(PH_RIGHT_HAND)->en_henOwner.Get(), pw_ppup);
  EXPECT_EQ(EntitiesOf<CBaseWeaponEntity>().size(), 1u);
}

TEST_F(PlayerWeaponSelection, OutOfAmmunitionPrefersTheSameKindOfWeapon) {
  // The kind of the empty weapon is tried before the general order. Holding the rocket launcher,
  // the player takes the grenade launcher although the mini gun ranks higher as best weapon; only
  // without a launcher does the mini gun win. The rule is not mutual: the flamer goes to the
  // laser, but the tommy gun does not.
  const struct {
    const char *strCase;
    WeaponIndex wiHeld;
    std::vector<WeaponIndex> awiSelectable;
    WeaponIndex wiChosen;
  } aCases[] = {
    {"rocket launcher still selectable", WI_ROCKET_LAUNCHER,
     {WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER, WI_MINI_GUN}, WI_ROCKET_LAUNCHER},
    {"grenades before the mini gun", WI_ROCKET_LAUNCHER, {WI_GRENADE_LAUNCHER, WI_MINI_GUN}, WI_GRENADE_LAUNCHER},
    {"the cannon goes to the rocket launcher", WI_CANNON, {WI_ROCKET_LAUNCHER, WI_MINI_GUN}, WI_ROCKET_LAUNCHER},
    {"no launcher left", WI_ROCKET_LAUNCHER, {WI_MINI_GUN, WI_COLT}, WI_MINI_GUN},
    {"the flamer goes to the laser", WI_FLAMER, {WI_LASER, WI_TOMMY_GUN}, WI_LASER},
    {"the chainsaw goes to the flamer", WI_CHAINSAW, {WI_FLAMER, WI_TOMMY_GUN}, WI_FLAMER},
    {"the tommy gun does not go to the laser", WI_TOMMY_GUN, {WI_LASER, WI_SINGLE_SHOTGUN}, WI_SINGLE_SHOTGUN},
    {"the colt before the knife", WI_SNIPER, {WI_KNIFE, WI_COLT}, WI_COLT},
    {"only the knife", WI_MINI_GUN, {WI_KNIFE}, WI_KNIFE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The held weapon is drawn with ammunition, which then runs out.
    std::vector<WeaponIndex> awiCarried(c.awiSelectable);
    awiCarried.push_back(c.wiHeld);
    Carry(awiCarried);
    pw_ppup->SelectWeaponIndex(c.wiHeld, FALSE, TRUE);
    ASSERT_EQ(pw_ppup->GetWeaponInRightHand(), c.wiHeld);
    // Emptied only after drawing, because a weapon without ammunition could not have been selected
    // above.
    for (CSyncedSLONG &sl : pw_ppup->en_piPlayerInventory.pi_aslAmmoQuantity) sl.Set(0);
    for (const WeaponIndex wi : c.awiSelectable) {
      // Refills what the row names, so the held weapon is selectable again only where the row
      // lists it, as the first one does. Weapons that use no ammunition have no stock to index and
      // are skipped.
      if (GetWeaponAmmoIndex(wi) != AI_NONE) SetAmmo((AmmoIndex)GetWeaponAmmoIndex(wi), 50);
    }

    pw_ppup->SwitchWeaponOnOutOfAmmo();
    EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, c.wiChosen);
    // Only the wish is checked, since the held weapon still has to go down.
    EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, c.wiChosen);
    pw_ppup->DeleteHandWeapons();
  }
}

TEST_F(PlayerWeaponSelection, OutOfAmmunitionWithNothingSelectableChangesNothing) {
  Carry({WI_TOMMY_GUN});
  pw_ppup->SelectWeaponIndex(WI_TOMMY_GUN, FALSE, TRUE);
  SetAmmo(AI_BULLETS, 0);
  // The knife and the colt are missing too, so there is nothing to fall back on. The empty gun
  // stays up and idle; it is not put away for an empty hand.
  pw_ppup->SwitchWeaponOnOutOfAmmo();
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_TOMMY_GUN);
  ASSERT_NE(Hand(PH_RIGHT_HAND), nullptr);
  EXPECT_EQ(Hand(PH_RIGHT_HAND)->en_wsState, WS_IDLE);
}

TEST_F(PlayerWeaponSelection, ScriptsSelectByTheEnumerationNameOnly) {
  // The colt is drawn before each try, so WI_COLT in the last column means that the name was
  // refused. The long one is a valid name followed by 60 spaces, which must not be trimmed into a
  // match.
  const struct {
    const char *strCase;
    CString strName;
    WeaponIndex wiSelected;
  } aCases[] = {
    {"the tommy gun", "WI_TOMMY_GUN", WI_TOMMY_GUN},
    {"the knife", "WI_KNIFE", WI_KNIFE},
    {"none", "WI_NONE", WI_COLT},
    {"unknown", "WI_BANANA", WI_COLT},
    {"the display text", "Tommy gun", WI_COLT},
    {"letter case does not matter, as for every name", "wi_tommy_gun", WI_TOMMY_GUN},
    {"a weapon not carried", "WI_SNIPER", WI_COLT},
    {"empty", "", WI_COLT},
    {"too long", CString("WI_TOMMY_GUN") + CString(std::string(60, ' ').c_str()), WI_COLT},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Carry({WI_KNIFE, WI_COLT, WI_TOMMY_GUN});
    pw_ppup->SelectWeaponIndex(WI_COLT, FALSE, TRUE);
    pw_ppup->SelectWeapon(c.strName);
    // Selecting by name goes through putting down, so the hand matches the wish only after a step.
    Step();
    EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, c.wiSelected);
    EXPECT_EQ(pw_ppup->GetWeaponInRightHand(), c.wiSelected);
    pw_ppup->DeleteHandWeapons();
  }
}

TEST_F(PlayerWeaponSelection, ThePlayerReceivingTheTommyGunWithAmmunitionHoldsIt) {
  // With -1 the stocks count as never set. Knife and colt do not need any, so the colt is still
  // the best.
  Carry({WI_KNIFE, WI_COLT}, -1);
  pw_ppup->SelectBestWeapon(FALSE, TRUE);
  ASSERT_EQ(pw_ppup->GetWeaponInRightHand(), WI_COLT);
  // Received: the weapon and its bullets.
  pw_ppup->en_piPlayerInventory.pi_ulWeapons.Set(pw_ppup->en_piPlayerInventory.pi_ulWeapons.Get() | (1 << WI_TOMMY_GUN));
  // The weapon's bit alone would not do: without bullets the tommy gun cannot fire a shot and
  // would not be selected.
  SetAmmo(AI_BULLETS, 50);

  pw_ppup->SelectWeapon("WI_TOMMY_GUN");
  // The colt goes down in the first step; the tommy gun, made then, is up
  // at the next think of the world.
  Step();
  Step();
  CBaseWeaponEntity *penTommy = Hand(PH_RIGHT_HAND);
  ASSERT_NE(penTommy, nullptr);
  EXPECT_EQ(penTommy->en_wiWeaponIndex, WI_TOMMY_GUN);
  EXPECT_TRUE(penTommy->en_bRightHandWeapon);
  EXPECT_EQ(penTommy->en_wsState, WS_IDLE);
  EXPECT_EQ(Hand(PH_LEFT_HAND), nullptr);
  EXPECT_EQ(EntitiesOf<CBaseWeaponEntity>().size(), 1u);
}

TEST_F(PlayerWeaponSelection, NothingIsSelectedWhileCarryingAnObject) {
  Carry({WI_KNIFE, WI_COLT});
  pw_ppup->en_henCarrying = Handle<CEntity>(gi_pgie);
  pw_ppup->SelectWeaponIndex(WI_COLT, FALSE, TRUE);
  pw_ppup->SelectNextWeapon(TRUE);
  // The refusal leaves no trace, not even a last selected weapon, so no choice waits for the
  // object to be let go.
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_NONE);
  EXPECT_EQ(Hand(PH_RIGHT_HAND), nullptr);
  pw_ppup->en_henCarrying = nullptr;
}

TEST_F(PlayerWeaponSelection, TheTestBotSwitchesOnlyWhileItRuns) {
  Carry({WI_KNIFE, WI_COLT});
  // The test bot is not running here, so the call is ignored although the knife is carried.
  pw_ppup->AutoTestBotSwitchToWeapon(WI_KNIFE);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_NONE);
  EXPECT_EQ(Hand(PH_RIGHT_HAND), nullptr);
}

}  // namespace
