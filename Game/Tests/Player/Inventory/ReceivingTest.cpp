// What the player receives and how each gift is limited.
#include "Game/Tests/Player/Inventory/InventorySupport.h"
#include <gtest/gtest.h>

namespace {

// Gives the player health, armour, ammunition and weapons through the Receive methods and compares
// the stored amounts with the expected limits. The limits depend on the difficulty and, for health
// and armour, on a flag that raises them. Weapons are kept as a bit mask with one bit per weapon
// index, while ammunition has one slot per type in which -1 means never received. The last tests
// cover the automatic weapon change and the health recharging values.
class PlayerReceiving : public InventoryFixture {};

TEST_F(PlayerReceiving, HealthStopsAtTheLimitButAGainNeverLowersIt) {
  struct SCase {
    EGameDifficulty gd;
    SLONG slHealth, slAmount;
    BOOL bFillsAboveHalf;
    SLONG slExpected;
  };
  // The limit is 100 on normal and 200 on easy and casual, and the flag adds another 100. So 190 +
  // 25 with the flag stops at 200 on normal, while 290 + 25 stops at 300 on easy. The last row
  // adds the largest positive amount, which must end at the limit and not wrap to a negative sum.
  const SCase acs[] = {
    {GD_NORMAL, 150, 25, FALSE, 150},   // above the limit of 100: kept
    {GD_NORMAL, 150, -25, FALSE, 100},  // a loss is limited too
    {GD_NORMAL, 90, 25, TRUE, 115},     {GD_NORMAL, 90, 25, FALSE, 100},
    {GD_NORMAL, 190, 25, TRUE, 200},    {GD_CASUAL, 150, 25, FALSE, 175},
    {GD_EASY, 190, 25, FALSE, 200},     {GD_EASY, 290, 25, TRUE, 300},
    {GD_HARD, 10, -50, FALSE, 0},       {GD_NORMAL, 50, 0x7FFFFFFF, TRUE, 200},
  };
  for (const SCase &c : acs) {
    SetDifficulty(c.gd);
    if_ppup->en_slHealth.Set(c.slHealth);
    if_ppup->ReceiveHealth(c.slAmount, c.bFillsAboveHalf);
    EXPECT_EQ(if_ppup->en_slHealth.Get(), c.slExpected) << c.gd << " " << c.slHealth << " " << c.slAmount;
  }
}

TEST_F(PlayerReceiving, ArmourIsAlwaysLimitedEvenWhenThatLowersIt) {
  struct SCase {
    EGameDifficulty gd;
    SLONG slArmor, slAmount;
    BOOL bFillsAboveHalf;
    SLONG slExpected;
  };
  // Unlike health, armour above the limit is cut even by a gain: 150 + 25 on normal ends at 100.
  // With the flag 150 + 100 stops at 200, and a loss below zero ends at 0.
  const SCase acs[] = {
    {GD_NORMAL, 150, 25, FALSE, 100}, {GD_NORMAL, 50, 100, TRUE, 150}, {GD_NORMAL, 150, 100, TRUE, 200},
    {GD_EASY, 150, 25, FALSE, 175},   {GD_CASUAL, 250, 100, TRUE, 300}, {GD_NORMAL, 10, -20, FALSE, 0},
  };
  for (const SCase &c : acs) {
    SetDifficulty(c.gd);
    if_ppup->en_slArmor.Set(c.slArmor);
    if_ppup->ReceiveArmor(c.slAmount, c.bFillsAboveHalf);
    EXPECT_EQ(if_ppup->en_slArmor.Get(), c.slExpected) << c.gd << " " << c.slArmor << " " << c.slAmount;
  }
}

TEST_F(PlayerReceiving, AClientReceivesNothingItself) {
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  netSetNetworkInterface(&gn);
  if_ppup->en_slHealth.Set(50);
  if_ppup->en_slArmor.Set(0);
  // Taken before the gifts, so the check does not depend on which weapons the fixture starts with.
  const SLONG slWeapons = Inventory().pi_ulWeapons.Get();
  if_ppup->ReceiveHealth(25, FALSE);
  if_ppup->ReceiveArmor(25, FALSE);
  if_ppup->ReceiveWeapon(WI_LASER);
  if_ppup->ReceiveAmmo(AI_SHELLS, 10);
  EXPECT_EQ(if_ppup->en_slHealth.Get(), 50);
  EXPECT_EQ(if_ppup->en_slArmor.Get(), 0);
  EXPECT_EQ(Inventory().pi_ulWeapons.Get(), slWeapons);
  // Still -1, not 0: the refused gift did not even mark the type as received.
  EXPECT_EQ(Inventory().GetAmmo(AI_SHELLS), -1);
}

TEST_F(PlayerReceiving, AmmunitionStartsFromNothingAndStopsAtTheTypesMaximum) {
  struct SCase {
    AmmoIndex ai;
    SLONG slBefore;
    INDEX ctAmount;
    FLOAT fMultiplier;
    SLONG slExpected;
  };
  // A stored -1 counts as 0 before the amount is added, so -1 with -5 gives 0 and not -6. The
  // multiplier raises the maximum, not the gift: 400 + 200 bullets stop at 500 with 1.0 but reach
  // 600 with 3.0. Whatever the multiplier, 999 is the ceiling, as 900 + 900 shows.
  const SCase acs[] = {
    {AI_BROVIK_BOMBS, -1, 10, 1.0f, 3}, {AI_SHELLS, -1, -5, 1.0f, 0},    {AI_SHELLS, 20, 30, 1.0f, 50},
    {AI_BULLETS, 400, 200, 1.0f, 500},  {AI_BULLETS, 400, 200, 3.0f, 600}, {AI_BULLETS, 900, 900, 3.0f, 999},
    {AI_ROCKETS, 10, -0x7FFFFFFF, 1.0f, 0},
  };
  for (const SCase &c : acs) {
    gi_pgie->en_dpDifficulty.dif_fAmmoQuantityMultiplier = c.fMultiplier;
    Inventory().pi_aslAmmoQuantity[c.ai].Set(c.slBefore);
    if_ppup->ReceiveAmmo(c.ai, c.ctAmount);
    EXPECT_EQ(Inventory().GetAmmo(c.ai), c.slExpected) << c.ai << " " << c.slBefore << " " << c.ctAmount;
  }
}

TEST_F(PlayerReceiving, UnknownAmmunitionAndWeaponsAreIgnored) {
  // Every slot gets the same known amount, so a write to any wrong slot would show.
  for (CSyncedSLONG &sl : Inventory().pi_aslAmmoQuantity) sl.Set(7);
  const SLONG slWeapons = Inventory().pi_ulWeapons.Get();
  for (INDEX i : {-1, 9, 31, -0x7FFFFFFF}) if_ppup->ReceiveAmmo((AmmoIndex)i, 5);
  // The index becomes a shift in the weapon mask, so one outside the weapons must be dropped
  // before it can set a bit.
  for (INDEX i : {-1, 15, 31, -0x7FFFFFFF}) if_ppup->ReceiveWeapon((WeaponIndex)i);
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) EXPECT_EQ(Inventory().GetAmmo(i), 7) << i;
  EXPECT_EQ(Inventory().pi_ulWeapons.Get(), slWeapons);
}

TEST_F(PlayerReceiving, TheColtReceivedWhileOwnedIsTheDoubleColt) {
  CPlayerInventory &pi = Inventory();
  pi.pi_ulWeapons.Set(1 << WI_KNIFE);
  if_ppup->ReceiveWeapon(WI_COLT);
  EXPECT_EQ(pi.pi_ulWeapons.Get(), (1 << WI_KNIFE) | (1 << WI_COLT));
  // The second colt leaves the first bit set and adds the double colt's bit, so the player then
  // owns both entries.
  if_ppup->ReceiveWeapon(WI_COLT);
  EXPECT_EQ(pi.pi_ulWeapons.Get(), (1 << WI_KNIFE) | (1 << WI_COLT) | (1 << WI_DOUBLE_COLT));
  // Both values lie just outside the real weapons and must leave the mask as it is.
  pi.AddWeapon(WI_NONE);
  pi.AddWeapon(WEAPON_COUNT);
  EXPECT_EQ(pi.pi_ulWeapons.Get(), (1 << WI_KNIFE) | (1 << WI_COLT) | (1 << WI_DOUBLE_COLT));
}

// Notes the weapons the player is asked to select.
class CSelectingPlayer : public CPlayerPuppetEntity {
public:
  std::vector<WeaponIndex> sp_awiSelected;
  WeaponIndex sp_wiHeld = WI_NONE;
  // Only records the request. The held weapon does not change, so the second gift in a case is
  // judged against the same weapon as the first.
  void SelectWeaponIndex(INDEX wi, BOOL, BOOL) override { sp_awiSelected.push_back((WeaponIndex)wi); }
  INDEX GetWeaponInRightHand(void) override { return sp_wiHeld; }
};

TEST_F(PlayerReceiving, TheAutoChangeSettingDecidesWhetherANewWeaponIsSelected) {
  // The object is created with CPlayerPuppetEntity's type data, while the overrides of
  // CSelectingPlayer still catch the virtual calls made by ReceiveWeapon.
  CSelectingPlayer *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CSelectingPlayer;
  wldAddEntity(ppup);
  ppup->OnCreate(nullptr);
  struct SCase {
    AutoChangeWeapon acw;
    WeaponIndex wiHeld, wiReceived;
    BOOL bFirst, bSecond;
  };
  // Each case gives the same weapon twice. ACW_ON selects it both times, even a knife over a
  // sniper. ACW_ONLY_IF_NEW selects it once, since the first gift makes it owned.
  // ACW_ONLY_IF_STRONGER ignores ownership and compares with the held weapon, so both gifts give
  // the same answer.
  const SCase acs[] = {
    {ACW_OFF, WI_NONE, WI_LASER, FALSE, FALSE},
    {ACW_ON, WI_SNIPER, WI_KNIFE, TRUE, TRUE},
    {ACW_ONLY_IF_NEW, WI_NONE, WI_TOMMY_GUN, TRUE, FALSE},
    {ACW_ONLY_IF_STRONGER, WI_NONE, WI_CHAINSAW, TRUE, TRUE},
    {ACW_ONLY_IF_STRONGER, WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER, FALSE, FALSE},
    {ACW_ONLY_IF_STRONGER, WI_GRENADE_LAUNCHER, WI_ROCKET_LAUNCHER, TRUE, TRUE},
  };
  for (const SCase &c : acs) {
    // Without the reset a weapon from an earlier case could already be owned and would not count
    // as new.
    ppup->en_piPlayerInventory.Reset();
    ppup->en_acwAutoChangeWeapon = c.acw;
    ppup->sp_wiHeld = c.wiHeld;
    for (BOOL bExpected : {c.bFirst, c.bSecond}) {
      ppup->sp_awiSelected.clear();
      ppup->ReceiveWeapon(c.wiReceived);
      EXPECT_EQ(ppup->sp_awiSelected, bExpected ? std::vector<WeaponIndex>{c.wiReceived} : std::vector<WeaponIndex>{})
        << c.acw << " " << c.wiHeld << " " << c.wiReceived;
    }
  }
}

TEST_F(PlayerReceiving, HealthRechargesOnlyWhereTheDifficultySaysSo) {
  struct SCase {
    EGameDifficulty gd;
    BOOL bRecharging;
    INDEX iMode;
    SLONG slLimit;
  };
  for (const SCase &c : {SCase{GD_NORMAL, FALSE, -1, 7}, SCase{GD_NORMAL, TRUE, 1, 100}, SCase{GD_EASY, TRUE, 1, 200},
                         SCase{GD_CASUAL, TRUE, 1, 200}, SCase{GD_BROVIK, TRUE, 1, 100}}) {
    SetDifficulty(c.gd);
    gi_pgie->en_dpDifficulty.dif_bPlayerHealthRecharging = c.bRecharging;
    // Starting values that no case expects as a mode. Without recharging the mode becomes -1 and
    // both limits keep their 7; with it the mode is 1 and both limits become 100 or 200 by
    // difficulty.
    INDEX iMode = 0;
    SLONG slLimit1 = 7, slLimit2 = 7;
    if_ppup->GetHealthRecharging(iMode, slLimit1, slLimit2);
    EXPECT_EQ(iMode, c.iMode) << c.gd;
    EXPECT_EQ(slLimit1, c.slLimit) << c.gd;
    EXPECT_EQ(slLimit2, c.slLimit) << c.gd;
  }
}

}  // namespace
