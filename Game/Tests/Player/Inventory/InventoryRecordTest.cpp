// The inventory record's queries, its reset and what it keeps of outside
// data; the weapon tables it reads.
#include "Game/Tests/Player/Inventory/InventorySupport.h"
#include "Game/Rules/DifficultyFlag.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <gtest/gtest.h>

namespace {

class InventoryRecord : public InventoryFixture {};

// Reset must replace the whole record, so weapons, ammunition and a power-up are first set to
// values it has to undo.
TEST_F(InventoryRecord, AResetGivesTheDefaultWeaponsAndTheGamesLives) {
  // The lives after a reset come from the difficulty's respawn credits, here 4.
  gi_pgie->en_gamGameParams.sgp_doDifficulty.do_iRespawnCredits = 4;
  CPlayerInventory &pi = Inventory();
  pi.pi_ulWeapons.Set(0x7FFF);
  pi.pi_aslAmmoQuantity[AI_NAPALM].Set(50);
  pi.pi_atmPowerUp[PUI_INVISIBILITY] = Seconds(5.0);
  pi.Reset();
  EXPECT_EQ(pi.pi_ulWeapons.Get(), (1 << WI_KNIFE) | (1 << WI_COLT));
  // The pair of colts has a bit in a mask of its own, apart from the owned weapons.
  EXPECT_EQ(pi.pi_ulDoubleWeapons.Get(), 1 << WI_DOUBLE_COLT);
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) EXPECT_EQ(pi.GetAmmo(i), -1) << i;
  // A start time of -1000 seconds lies far enough back that no power-up counts as running after a
  // reset.
  for (const Time &tm : pi.pi_atmPowerUp) EXPECT_EQ(tm, Seconds(-1000.0));
  EXPECT_EQ(pi.pi_ctLives, 4);
  EXPECT_EQ(pi.pi_penOwner, if_ppup);
}

TEST_F(InventoryRecord, WeaponAndAmmunitionQueriesAnswerOutsideTheirRanges) {
  CPlayerInventory &pi = Inventory();
  // Sets the lowest and the highest bit. A shift by 32 or more is undefined in C++ and on common
  // processors wraps round, so without a range check 32 and 64 could find bit 0 and -1 could find
  // bit 31.
  pi.pi_ulWeapons.Set((SLONG)0x80000001);
  struct SCase {
    INDEX iWeapon;
    BOOL bHas;
  };
  for (const SCase &c : {SCase{0, TRUE}, SCase{1, FALSE}, SCase{31, TRUE}, SCase{-1, FALSE}, SCase{32, FALSE},
                         SCase{-0x7FFFFFFF, FALSE}, SCase{64, FALSE}}) {
    EXPECT_EQ(pi.HasWeapon(c.iWeapon), c.bHas) << c.iWeapon;
  }
  pi.pi_aslAmmoQuantity[AI_SHELLS].Set(12);
  EXPECT_EQ(pi.GetAmmo(AI_SHELLS), 12);
  // There are nine ammunition types, so 9 is the first index past the end. Such indices answer -1,
  // the same as an empty count after a reset.
  for (INDEX i : {-1, 9, 100}) EXPECT_EQ(pi.GetAmmo(i), -1) << i;
}

TEST_F(InventoryRecord, AWeaponCanBeSelectedWithAmmunitionForOneShot) {
  CPlayerInventory &pi = Inventory();
  // The chainsaw is left out, so its case fails for want of the weapon and not of ammunition.
  pi.pi_ulWeapons.Set((1 << WI_KNIFE) | (1 << WI_DOUBLE_SHOTGUN) | (1 << WI_TOMMY_GUN) | (1 << WI_BROVIK_BOMB));
  struct SCase {
    WeaponIndex wi;
    SLONG slAmmo;  // of the weapon's type
    AmmoIndex ai;
    BOOL bInfinite;
    BOOL bCan;
  };
  // The double shotgun spends two shells a shot, so 1 refuses and 2 allows. Infinite ammunition
  // lets the tommy gun be chosen with 0 bullets but does not help the Brovik bomb. The knife needs
  // none.
  const SCase acs[] = {
    {WI_NONE, 0, AI_NONE, FALSE, FALSE},          {WI_KNIFE, 0, AI_NONE, FALSE, TRUE},
    {WI_CHAINSAW, 0, AI_NONE, FALSE, FALSE},      {WI_DOUBLE_SHOTGUN, 1, AI_SHELLS, FALSE, FALSE},
    {WI_DOUBLE_SHOTGUN, 2, AI_SHELLS, FALSE, TRUE}, {WI_TOMMY_GUN, -1, AI_BULLETS, FALSE, FALSE},
    {WI_TOMMY_GUN, 1, AI_BULLETS, FALSE, TRUE},   {WI_TOMMY_GUN, 0, AI_BULLETS, TRUE, TRUE},
    {WI_BROVIK_BOMB, 0, AI_BROVIK_BOMBS, TRUE, FALSE},
  };
  for (const SCase &c : acs) {
    gi_pgie->en_gamGameParams.sgp_gtGameType = GT_SINGLEPLAYER;
    gi_pgie->en_gamGameParams.sgp_doDifficulty.do_bInfiniteAmmo = c.bInfinite;
    if (c.ai != AI_NONE) pi.pi_aslAmmoQuantity[c.ai].Set(c.slAmmo);
    EXPECT_EQ(pi.CanSelectWeapon(c.wi), c.bCan) << c.wi << " " << c.slAmmo << " " << c.bInfinite;
  }
}

// KeepValid limits each field by itself: weapons to the 15 known bits, ammunition to -1 through
// 999, and lives to 0 or more.
TEST_F(InventoryRecord, OutsideDataKeepsOnlyWhatMakesSense) {
  CPlayerInventory &pi = Inventory();
  pi.pi_ulWeapons.Set((SLONG)0xFFFFFFFF);
  // Covers both limits and the values next to them: -2 rises to -1, 999 stays, 1000 falls to 999,
  // and the smallest and largest integers end at -1 and 999.
  const SLONG aslIn[PI_AMMO_COUNT] = {-2, -1, 0, 999, 1000, (SLONG)0x80000000, 0x7FFFFFFF, 5, -100};
  const SLONG aslOut[PI_AMMO_COUNT] = {-1, -1, 0, 999, 999, -1, 999, 5, -1};
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) pi.pi_aslAmmoQuantity[i].Set(aslIn[i]);
  pi.pi_ctLives = -3;
  pi.KeepValid();
  EXPECT_EQ(pi.pi_ulWeapons.Get(), 0x7FFF);
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) EXPECT_EQ(pi.GetAmmo(i), aslOut[i]) << i;
  EXPECT_EQ(pi.pi_ctLives, 0);
  // A received update goes through the same.
  pi.pi_ulWeapons.Set((SLONG)0xFFFF0000);
  // The bits set above all lie outside the 15 known ones, so the weapons must come out as 0.
  if_ppup->OnNetUpdateReceived();
  EXPECT_EQ(pi.pi_ulWeapons.Get(), 0x7FFF & 0xFFFF0000);
}

TEST_F(InventoryRecord, AStoredInventoryReadsBackAndIsMadeSound) {
  CPlayerInventory pi;
  pi.pi_ulWeapons.Set((SLONG)0x8000FFFF);
  pi.pi_ulDoubleWeapons.Set(8);
  // Runs from -1 in steps of 300: 899 at index 3 still fits, 1199 at index 4 does not, so the last
  // five counts must come back as 999.
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) pi.pi_aslAmmoQuantity[i].Set(i * 300 - 1);
  for (INDEX i = 0; i < PI_POWERUP_COUNT; i++) pi.pi_atmPowerUp[i] = Seconds(i + 0.5);
  pi.pi_ctLives = -2;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPlayerInventory>(), &pi);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the stream at its end, so it must go back to the start before reading.
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CPlayerInventory>());
  CPlayerInventory *ppiRead = static_cast<CPlayerInventory *>(mp.mp_pvObject);
  // Reading returns the stored bits unchanged, the unknown ones included. Only the KeepValid call
  // below limits them, so whoever loads an inventory has to make that call.
  EXPECT_EQ(ppiRead->pi_ulWeapons.Get(), (SLONG)0x8000FFFF);
  for (INDEX i = 0; i < PI_POWERUP_COUNT; i++) EXPECT_EQ(ppiRead->pi_atmPowerUp[i], Seconds(i + 0.5)) << i;
  ppiRead->KeepValid();
  EXPECT_EQ(ppiRead->pi_ulWeapons.Get(), 0x7FFF);
  EXPECT_EQ(ppiRead->pi_ulDoubleWeapons.Get(), 8);
  for (INDEX i = 0; i < PI_AMMO_COUNT; i++) EXPECT_EQ(ppiRead->GetAmmo(i), std::min(i * 300 - 1, 999)) << i;
  EXPECT_EQ(ppiRead->pi_ctLives, 0);
  // The object read belongs to the test, which must delete it with its own type.
  memDeleteTypedObject(ppiRead, mdTypeOf<CPlayerInventory>());
}

TEST_F(InventoryRecord, MessagesAreLookedForInTheListOfTheirCategory) {
  CPlayerInventory &pi = Inventory();
  SetGameType(GT_COOPERATIVE);
  // In a cooperative game the query looks in the game's shared holder, so the message is put there
  // and not into the inventory.
  COrvantaMessageHolder &nmh = ecf_game.pi_nmhOrvantaMessages;
  nmh.Reset();
  Ptr<COrvantaMessageData> pres = new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData;
  nmh.nmh_antThemes[0].nt_anmMessages.Push(COrvantaMessage2{pres, FALSE, 1});
  struct SCase {
    INDEX iCategory;
    BOOL bHas;
    BOOL bReported;
  };
  // Categories 1 to 3 answer FALSE quietly because their lists lack the message. The unsupported 7
  // and -1 answer TRUE and write a log line, so TRUE alone does not prove that the message was
  // found.
  for (const SCase &c : {SCase{0, TRUE, FALSE}, SCase{1, FALSE, FALSE}, SCase{2, FALSE, FALSE},
                         SCase{3, FALSE, FALSE}, SCase{7, TRUE, TRUE}, SCase{-1, TRUE, TRUE}}) {
    CLogLines ll;
    EXPECT_EQ(pi.HasOrvantaMessage(pres.Get(), c.iCategory), c.bHas) << c.iCategory;
    EXPECT_EQ(ll.Has("Unsupported orvanta message category!\n"), (bool)c.bReported) << c.iCategory;
  }
  // The enemies' and the weapons' lists are the fourth and the fifth.
  nmh.nmh_antThemes[3].nt_anmMessages.Push(COrvantaMessage2{pres, FALSE, 2});
  EXPECT_TRUE(pi.HasOrvantaMessage(pres.Get(), NMC_ENEMY));
  EXPECT_FALSE(pi.HasOrvantaMessage(pres.Get(), NMC_WEAPON));
  // The inventory's own holder answers in single player.
  SetGameType(GT_SINGLEPLAYER);
  // The message is still in the game's holder, so FALSE shows that the inventory's own holder was
  // asked.
  EXPECT_FALSE(pi.HasOrvantaMessage(pres.Get(), NMC_STRATEGY));
  nmh.Reset();
  EXPECT_EQ(nmh.nmh_antThemes.Count(), 7);
  EXPECT_EQ(nmh.nmh_antThemes[5].nt_strName, CString("Statistics"));
}

TEST(WeaponTables, WeaponsAreFoundByTheirIdentifiers) {
  struct SCase {
    std::string strName;
    BOOL bFound;
    WeaponIndex wi;
  };
  const SCase acs[] = {
    {"WI_COLT", TRUE, WI_COLT},  {"WI_TOMMY_GUN", TRUE, WI_TOMMY_GUN}, {"WI_BROVIK_BOMB", TRUE, WI_BROVIK_BOMB},
    {"WI_NONE", TRUE, WI_NONE},  {"wi_colt", FALSE, WI_NONE},          {"Colt", FALSE, WI_NONE},
    {"", FALSE, WI_NONE},        {std::string(65, 'W'), FALSE, WI_NONE},
  };
  for (const SCase &c : acs) {
    // Starts as a real weapon, so a failed lookup must write WI_NONE itself. As "WI_NONE" is also
    // a valid name, only the return value tells it from a name not found.
    WeaponIndex wi = WI_KNIFE;
    EXPECT_EQ(GetWeaponIndexByName(c.strName.c_str(), wi), c.bFound) << c.strName;
    EXPECT_EQ(wi, c.wi) << c.strName;
  }
  const INDEX actPerShot[WEAPON_COUNT] = {0, 0, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (INDEX i = 0; i < WEAPON_COUNT; i++) EXPECT_EQ(wpnGetAmmoPerShot(i), actPerShot[i]) << i;
  // Both indices lie just outside the table and must give 0.
  EXPECT_EQ(wpnGetAmmoPerShot(-1), 0);
  EXPECT_EQ(wpnGetAmmoPerShot(WEAPON_COUNT), 0);
}

TEST_F(InventoryRecord, EachDifficultyHasItsOwnFlag) {
  // Indexed by difficulty: GD_NONE has no flag and each later one has the bit of its own number,
  // so 3 gives 8.
  const ULONG aulFlags[] = {0, 2, 4, 8, 16, 32, 64};
  for (INDEX gd = GD_NONE; gd <= GD_FRANTIC; gd++) {
    SetDifficulty((EGameDifficulty)gd);
    EXPECT_EQ(GetDifficultyFlag(), aulFlags[gd]) << gd;
    // Only the casual and easy difficulties raise the health limit to 300; the others, GD_NONE
    // included, keep 200.
    EXPECT_EQ(if_ppup->GetHealthLimit(), gd == GD_CASUAL || gd == GD_EASY ? 300 : 200) << gd;
  }
}

}  // namespace
