// The stored chapter status and the game information's chapter save: the
// description, the player saves and who owns them, what a chapter start
// stores and what a boot of the saved chapter puts back.

#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Rules/GameInfo/StoredChapterStatus.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/LevelLogic/Progress/SecretEntity.h"
#include "Game/Player/PlayerSave.h"
#include "Game/Player/PlayerConstants.h"
#include "Game/Project/GameConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The statistics text while nothing has been counted. The descriptions of the stored chapter and
// of the game information are both compared with it, so a change of its wording has to be made
// here too.
const char *const _strZeroStats =
  "Secrets: 0/0\nKills: 0/0\nScore: 0\n(net) Playing time: 0 sec\nCheating: FALSE\nFrozen stats: FALSE\n";

// Makes a save on the heap. A test that puts the result into a slot leaves it to the status, which
// deletes the saves in its slots when it is destroyed.
CPlayerSave *NewSave(const char *strName, SLONG slHealth = 0) {
  CPlayerSave *pps = new (mdTypeOf<CPlayerSave>()) CPlayerSave;
  pps->ps_strPlayerName = strName;
  pps->ps_slHealth = slHealth;
  return pps;
}

// Counts its own destruction.
INDEX _ctSavesDestroyed = 0;
// The destructor is an override, so a deletion through a CPlayerSave pointer is counted as well.
// The counter outlives a test and has to be set to zero before it is used.
class CCountedSave : public CPlayerSave {
public:
  ~CCountedSave() override { _ctSavesDestroyed++; }
};

// An ID of -1 together with an empty world name stands for no chapter. The same ID appears with a
// world name once the last chapter of a level has been stored.
TEST(StoredChapterStatus, ANewOneDescribesAnUnknownChapterZeroStatisticsAndNoSaves) {
  CStoredChapterStatus scs;
  EXPECT_EQ(std::string(scs.GetDescription()), std::string("Chapter: <unknown>\n") + _strZeroStats);
  EXPECT_EQ(scs.scs_ulChapterEntityID, -1);
  EXPECT_TRUE(scs.scs_strWorld.IsEmpty());
  CStoredLevelStatus sls;
  EXPECT_EQ(sls.sls_scsFirstChapter.FindPlayerSave("Brovik Jorr"), nullptr);
}

// Two saves carry the name "Player", in slots 0 and 7, and the first of them is deleted. A search
// has to pass over the dead slot 0 and go on to slot 7 instead of ending at the first empty
// handle.
TEST(StoredChapterStatus, FindingASaveIgnoresCaseAndSkipsDeadHandles) {
  CStoredChapterStatus scs;
  CPlayerSave *ppsDead = NewSave("Player");
  scs.scs_ahpsPlayerData[0] = ppsDead;
  scs.scs_ahpsPlayerData[3] = NewSave("Other");
  CPlayerSave *ppsLive = NewSave("Player");
  scs.scs_ahpsPlayerData[7] = ppsLive;
  // Deleted elsewhere: the slot's handle no longer resolves.
  obDeleteObject(ppsDead);
  EXPECT_EQ(scs.FindPlayerSave("player"), ppsLive);
  EXPECT_EQ(scs.FindPlayerSave("PLAYER"), ppsLive);
  EXPECT_EQ(scs.FindPlayerSave("Nobody"), nullptr);
  const std::string strText = scs.GetDescription().ConstData();
  // The description keeps the real slot numbers: the dead slot 0 is left out, and the others stay
  // 3 and 7 instead of moving up.
  EXPECT_EQ(strText.find("Save slot 0)"), std::string::npos);
  EXPECT_NE(strText.find("Save slot 3) Player name: Other\n"), std::string::npos);
  EXPECT_NE(strText.find("Save slot 7) Player name: Player\n"), std::string::npos);
}

TEST(StoredChapterStatus, DestroyingItDeletesEachSaveOnce) {
  _ctSavesDestroyed = 0;
  {
    CStoredChapterStatus *pscs = new (mdTypeOf<CStoredChapterStatus>()) CStoredChapterStatus;
    // Both ends of the 64 slots, 0 and 63, and one between them. A slot passed over gives a count
    // below 3, a save deleted twice a count above it.
    for (INDEX i : {0, 5, 63}) pscs->scs_ahpsPlayerData[i] = new (mdTypeOf<CPlayerSave>()) CCountedSave;
    obDeleteObject(pscs);
  }
  EXPECT_EQ(_ctSavesDestroyed, 3);
}

// If the copy took over the handle itself, both statuses would own one save and both would delete
// it. The copy must therefore hold another object with the same content, here health 40.
TEST(StoredChapterStatus, ACopyOwnsSavesOfItsOwn) {
  CStoredLevelStatus sls;
  sls.sls_scsCurrentChapter.scs_ahpsPlayerData[2] = NewSave("A", 40);
  sls.sls_scsCurrentChapter.scs_ceidUnableToResurrect.ec_aulEntityID.Push(9);
  sls.sls_scsCurrentChapter.scs_strWorld = "Content/W.wld";
  CStoredLevelStatus slsCopy;
  slsCopy.CopyFrom(sls);
  CPlayerSave *pps = slsCopy.sls_scsCurrentChapter.scs_ahpsPlayerData[2].Get();
  ASSERT_NE(pps, nullptr);
  EXPECT_NE(pps, sls.sls_scsCurrentChapter.scs_ahpsPlayerData[2].Get());
  EXPECT_EQ(pps->ps_slHealth, 40);
  EXPECT_TRUE(slsCopy.sls_scsCurrentChapter.scs_ceidUnableToResurrect.ContainsID(9));
  EXPECT_EQ(std::string(slsCopy.sls_scsCurrentChapter.scs_strWorld), "Content/W.wld");
}

class PlayerSave : public GameTypesFixture {};

TEST_F(PlayerSave, AFreshSaveNamesNoWeaponAndListsNone) {
  CPlayerSave ps;
  // The description is taken as a std::string so that its beginning and a part further down can be
  // checked separately.
  const std::string str = ps.GetDescription().ConstData();
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  // The ammo lines after the first one are left open.
  EXPECT_EQ(str.rfind("Player name: Brovik Jorr\nLast selected weapon: \nPossessed weapons: \nAmmos quantity: \n"
                      "Shells 0\n",
                      0),
            0u)
    << str;
  EXPECT_NE(str.find("Health: 0\nArmor: 0\nLives: 0\n"), std::string::npos);
}

// Two linked chapters on top of the game information's world: A with ID 100, which is both first
// and current, and B with ID 101 after it. The fixture also sees to it that a debug config exists
// and remembers the three categories that select the sections of the description, so that a test
// may switch them freely.
class ChapterSave : public GameInfoFixture {
protected:
  CWitChapter *cs_penA = nullptr;
  CWitChapter *cs_penB = nullptr;
  BOOL cs_abCategories[3] = {FALSE, FALSE, FALSE};
  BOOL cs_bStartedDebugConfig = FALSE;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    cs_penA = NewChapter("A");
    cs_penB = NewChapter("B");
    cs_penA->en_ulEntityID = 100;
    cs_penB->en_ulEntityID = 101;
    Link({cs_penA, cs_penB});
    gi_pwie->en_henFirstChapter = cs_penA;
    gi_pwie->en_henCurrentChapter = cs_penA;
    // Only a config started here is stopped in TearDown; one that was already there stays for
    // whoever started it.
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      cs_bStartedDebugConfig = TRUE;
    }
    for (const IDENT &id : {dbg_idGameInfo, dbg_idPlayersInventory, dbg_idChapterSave}) dbgRegisterDebugCategory(id);
    // The states are read after the registration and written back in TearDown, so a test cannot
    // change the sections that later tests see.
    cs_abCategories[0] = dbgIsCategoryActive(dbg_idGameInfo);
    cs_abCategories[1] = dbgIsCategoryActive(dbg_idPlayersInventory);
    cs_abCategories[2] = dbgIsCategoryActive(dbg_idChapterSave);
  }
  void TearDown(void) override {
    // The categories are put back before the config is stopped, while there is still a config to
    // hold them.
    dbgSetCategoryActive(dbg_idGameInfo, cs_abCategories[0]);
    dbgSetCategoryActive(dbg_idPlayersInventory, cs_abCategories[1]);
    dbgSetCategoryActive(dbg_idChapterSave, cs_abCategories[2]);
    if (cs_bStartedDebugConfig) svcStopDebugConfig();
    GameInfoFixture::TearDown();
  }
  // Names the brain of the slot as well, if there is one, so that the player can still be told by
  // name after a test has taken his puppet away.
  CPlayerPuppetEntity *NewNamedPlayer(INDEX iSlot, const char *strName, INDEX iHealth = 100) {
    CPlayerPuppetEntity *ppup = NewPlayer(iSlot, strName, Vector3f(0, 0, 0));
    ppup->SetHealth(iHealth);
    if (CPlayerBrainEntity *pbr = gi_pgie->GetPlayerBrain(iSlot)) pbr->en_strPlayerName = strName;
    return ppup;
  }
  // Needs an installed status, as the pointer is not checked. StoreChapterState updates the status
  // in place, but SetStoredLevelStatus replaces it, so a reference from before that call must not
  // be used afterwards.
  CStoredChapterStatus &Current(void) { return gi_pgie->GetStoredLevelStatus()->sls_scsCurrentChapter; }
  // The ID is set after the entity has been added to the world, so the given value is the one that
  // stands. The marker is not put into the containers of the world information; the tests do that
  // themselves.
  template<class T> T *NewMarker(ULONG ulID) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    pen->en_ulEntityID = ulID;
    return pen;
  }
  static std::string SaveName(const CStoredChapterStatus &scs, INDEX i) {
    const CPlayerSave *pps = scs.scs_ahpsPlayerData[i].Get();
    return pps != nullptr ? std::string(pps->ps_strPlayerName.ConstData()) : std::string("<none>");
  }
};

// Players who are present come first and take slots 0 to 16. The previous saves follow in their
// old order and fill the 47 slots that are left, 17 to 63, with Gone0 to Gone46. Gone47 to Gone59
// find no room and are dropped.
TEST_F(ChapterSave, SeventeenPresentAndSixtyAbsentPlayersFillTheSixtyFourSlots) {
  for (INDEX i = 0; i < GAME_PLAYER_SLOTS; i++) NewNamedPlayer(i, CString::PrintF("Here%1", i));
  CStoredChapterStatus scsPrevious;
  for (INDEX i = 0; i < 60; i++) scsPrevious.scs_ahpsPlayerData[i] = NewSave(CString::PrintF("Gone%1", i));
  CStoredChapterStatus scs;
  gi_pgie->StorePlayersInChapterSave(scs, scsPrevious);
  for (INDEX i = 0; i < GAME_PLAYER_SLOTS; i++) EXPECT_EQ(SaveName(scs, i), CString::PrintF("Here%1", i).ConstData());
  for (INDEX i = 0; i < 47; i++) EXPECT_EQ(SaveName(scs, 17 + i), CString::PrintF("Gone%1", i).ConstData());
  // The copies are the status's own.
  EXPECT_NE(scs.scs_ahpsPlayerData[17].Get(), scsPrevious.scs_ahpsPlayerData[0].Get());
}

// The present player takes slot 0 with his health of 80. The old "PLAYER" save with health 5 is
// the same person when case is ignored and is left out, while "Gone" moves from slot 0 to slot 1.
// A comparison that minds case would carry "PLAYER" over into slot 2, which the last check rules
// out.
TEST_F(ChapterSave, AReturningPlayerNamedInAnotherCaseReplacesTheOldSave) {
  NewNamedPlayer(PLAYER_INDEX_LOCAL, "player", 80);
  CStoredChapterStatus scsPrevious;
  scsPrevious.scs_ahpsPlayerData[0] = NewSave("Gone");
  scsPrevious.scs_ahpsPlayerData[4] = NewSave("PLAYER", 5);
  CStoredChapterStatus scs;
  gi_pgie->StorePlayersInChapterSave(scs, scsPrevious);
  EXPECT_EQ(SaveName(scs, 0), "player");
  EXPECT_EQ(scs.scs_ahpsPlayerData[0].Get()->ps_slHealth, 80);
  EXPECT_EQ(SaveName(scs, 1), "Gone");
  EXPECT_EQ(SaveName(scs, 2), "<none>");
}

TEST_F(ChapterSave, AnAbsentPlayersSaveIsKeptOnceWhenTheSlotsHadGaps) {
  NewNamedPlayer(PLAYER_INDEX_LOCAL, "Here");
  CStoredLevelStatus *psls = new (mdTypeOf<CStoredLevelStatus>()) CStoredLevelStatus;
  psls->sls_scsCurrentChapter.scs_ahpsPlayerData[10] = NewSave("Gone", 30);
  gi_pgie->SetStoredLevelStatus(psls);
  // Installing copies the status, so the original can go at once.
  obDeleteObject(psls);
  gi_pgie->StoreChapterState();
  EXPECT_EQ(SaveName(Current(), 0), "Here");
  EXPECT_EQ(SaveName(Current(), 1), "Gone");
  EXPECT_EQ(Current().scs_ahpsPlayerData[1].Get()->ps_slHealth, 30);
  // The old save moves from slot 10 to slot 1, right behind the one present player. A save also
  // left behind in slot 10 would be found by this loop and would be carried along twice by the
  // next store.
  for (INDEX i = 2; i < STORED_PLAYER_SAVES; i++) EXPECT_EQ(SaveName(Current(), i), "<none>") << i;
}

// Every field of every save, the kept-down IDs and the chapter of two
// statuses, the one as written and the one read back.
void ExpectSameChapterStatus(const CStoredChapterStatus &scsWritten, const CStoredChapterStatus &scsRead) {
  EXPECT_EQ(std::string(scsRead.scs_strWorld), std::string(scsWritten.scs_strWorld));
  EXPECT_EQ(scsRead.scs_ulChapterEntityID, scsWritten.scs_ulChapterEntityID);
  for (INDEX i = 0; i < STORED_PLAYER_SAVES; i++) {
    const CPlayerSave *ppsW = scsWritten.scs_ahpsPlayerData[i].Get(), *ppsR = scsRead.scs_ahpsPlayerData[i].Get();
    // A slot is either empty on both sides or filled on both. The assertion leaves only this
    // function, not the test that called it.
    ASSERT_EQ(ppsR == nullptr, ppsW == nullptr) << i;
    if (ppsW == nullptr) continue;
    // The save that was read has to be an object of its own and not a handle that leads back to
    // the written one.
    EXPECT_NE(ppsR, ppsW) << i;
    EXPECT_EQ(std::string(ppsR->ps_strPlayerName), std::string(ppsW->ps_strPlayerName)) << i;
    EXPECT_EQ(ppsR->ps_ulWeapons, ppsW->ps_ulWeapons) << i;
    EXPECT_EQ(ppsR->ps_ulDoubledWeapons, ppsW->ps_ulDoubledWeapons) << i;
    EXPECT_EQ(ppsR->ps_wiLastSelectedWeapon, ppsW->ps_wiLastSelectedWeapon) << i;
    for (INDEX j = 0; j < PLAYER_SAVE_AMMO_SLOTS; j++) {
      EXPECT_EQ(ppsR->ps_aslAmmoQuantity[j], ppsW->ps_aslAmmoQuantity[j]) << i << " " << j;
    }
    EXPECT_EQ(ppsR->ps_slHealth, ppsW->ps_slHealth) << i;
    EXPECT_EQ(ppsR->ps_slArmor, ppsW->ps_slArmor) << i;
    EXPECT_EQ(ppsR->ps_ctLives, ppsW->ps_ctLives) << i;
  }
  const CStaticStackArray<ULONG> &aulW = scsWritten.scs_ceidUnableToResurrect.ec_aulEntityID;
  const CStaticStackArray<ULONG> &aulR = scsRead.scs_ceidUnableToResurrect.ec_aulEntityID;
  // Equal counts come first, since the loop indexes both lists by the written one's length. The
  // assertion in the loop stops at the first difference instead of reporting thousands of them.
  ASSERT_EQ(aulR.Count(), aulW.Count());
  for (INDEX i = 0; i < aulW.Count(); i++) ASSERT_EQ(aulR[i], aulW[i]) << i;
}

TEST_F(ChapterSave, SeventeenPlayersAndTenThousandKeptDownEntitiesComeBackFromTheSavedStatus) {
  // The world of the chapter save's benchmark: a full game whose chapter is
  // reset to itself with 10,000 entities kept down, stored again at the
  // restart of the first chapter.
  constexpr INDEX ctKeptDown = 10000;
  for (INDEX i = 0; i < GAME_PLAYER_SLOTS; i++) {
    CPlayerPuppetEntity *ppup = NewNamedPlayer(i, CString::PrintF("Player %1", i), 10 + i);
    CPlayerInventory &pi = ppup->en_piPlayerInventory;
    // Each player has the knife and one more weapon bit that runs through 1 to 8: player 7 gets
    // bit 8, player 8 bit 1 again, and player 10 gets 1 + 10 % 8 = 3.
    pi.pi_ulWeapons.Set((SLONG)((1UL << WI_KNIFE) | (1UL << (1 + i % 8))));
    // The amount depends on player and ammo slot, so that a shifted index shows: slot 2 of player
    // 3 holds 32.
    for (INDEX j = 0; j < PI_AMMO_COUNT; j++) pi.pi_aslAmmoQuantity[j].Set((SLONG)(i * 10 + j));
    pi.pi_ctLives = i % 5;
    // The qualified name calls the base version directly and passes by any override of the
    // player's class. Player 16 is given 48.
    ppup->CPuppetEntity::SetArmor(i * 3);
  }
  // This has to be set before the stores below, since a store with another reset type may empty
  // the list of kept-down entities.
  gi_pwie->en_ewrtWorldResetingType = WRT_CURRENT_CHAPTER;
  gi_pgie->StoreChapterState();
  CStaticStackArray<ULONG> &aulKept = Current().scs_ceidUnableToResurrect.ec_aulEntityID;
  for (INDEX i = 0; i < ctKeptDown; i++) aulKept.Push((ULONG)(100 + i));
  // Repeated stores must replace the players' saves instead of adding to them, and must neither
  // lose nor double the list.
  for (INDEX iStore = 0; iStore < 3; iStore++) gi_pgie->StoreChapterState();
  CStoredLevelStatus *psls = gi_pgie->GetStoredLevelStatus();
  ASSERT_NE(psls, nullptr);
  // The IDs were pushed into the current chapter only. The first chapter must have them too,
  // because A is both and the stores after the push write both.
  for (const CStoredChapterStatus *pscs : {&psls->sls_scsCurrentChapter, &psls->sls_scsFirstChapter}) {
    for (INDEX i = 0; i < GAME_PLAYER_SLOTS; i++) {
      const CPlayerSave *pps = pscs->scs_ahpsPlayerData[i].Get();
      ASSERT_NE(pps, nullptr) << i;
      EXPECT_EQ(std::string(pps->ps_strPlayerName), CString::PrintF("Player %1", i).ConstData());
      EXPECT_EQ(pps->ps_slHealth, 10 + i);
      EXPECT_EQ(pps->ps_slArmor, i * 3);
      EXPECT_EQ(pps->ps_ctLives, i % 5);
      EXPECT_EQ(pps->ps_aslAmmoQuantity[PI_AMMO_COUNT - 1], i * 10 + PI_AMMO_COUNT - 1);
    }
    // Nobody left: no further save.
    for (INDEX i = GAME_PLAYER_SLOTS; i < STORED_PLAYER_SAVES; i++) EXPECT_EQ(SaveName(*pscs, i), "<none>") << i;
    ASSERT_EQ(pscs->scs_ceidUnableToResurrect.ec_aulEntityID.Count(), ctKeptDown);
    // The last ID is 100 + 9999 = 10099; together with the count it shows that the list was not
    // cut short.
    EXPECT_EQ(pscs->scs_ceidUnableToResurrect.ec_aulEntityID[ctKeptDown - 1], (ULONG)(100 + ctKeptDown - 1));
  }

  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStoredLevelStatus>(), psls);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing leaves the stream behind the data, so it is wound back before reading.
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The type is compared before the cast below, which checks nothing itself.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CStoredLevelStatus>());
  CStoredLevelStatus *pslsRead = (CStoredLevelStatus *)mp.mp_pvObject;
  ASSERT_NE(pslsRead, nullptr);
  ExpectSameChapterStatus(psls->sls_scsCurrentChapter, pslsRead->sls_scsCurrentChapter);
  ExpectSameChapterStatus(psls->sls_scsFirstChapter, pslsRead->sls_scsFirstChapter);
  // The status that was read belongs to the test, while psls stays with the game information.
  obDeleteObject(pslsRead);
}

// Two brains without puppets are stored: one whose player has an earlier save and one whose player
// has none. The first must keep exactly that save, and the second must not get one made up from
// nothing.
TEST_F(ChapterSave, APlayerWithoutAPuppetKeepsTheSaveHeHad) {
  NewNamedPlayer(0, "Fallen", 60);
  NewNamedPlayer(1, "Fresh", 70);
  gi_pgie->StoreChapterState();
  ASSERT_EQ(SaveName(Current(), 0), "Fallen");
  // Both die; one of them had a save, the other has just joined.
  CPlayerBrainEntity *pbrFallen = gi_pgie->GetPlayerBrain(0);
  CPlayerBrainEntity *pbrFresh = gi_pgie->GetPlayerBrain(1);
  ASSERT_NE(pbrFallen, nullptr);
  ASSERT_NE(pbrFresh, nullptr);
  // Without an old status there are no old saves, so what the next store writes can come only from
  // the two living players.
  gi_pgie->SetStoredLevelStatus(nullptr);
  gi_pgie->StoreChapterState();
  ASSERT_EQ(SaveName(Current(), 1), "Fresh");
  // The brains stay in the game, but there is no puppet left from which health or weapons could be
  // taken.
  pbrFallen->en_henPuppet = nullptr;
  pbrFresh->en_henPuppet = nullptr;
  // The slots are now filled by hand: a single save in slot 5, spelled "fallen" while the brain
  // says "Fallen". If the spellings counted as two players, or the save were carried over both for
  // the brain and as an absent player's, the loop below would find the wrong number of saves.
  Current().DeletePlayerSaves();
  Current().scs_ahpsPlayerData[5] = NewSave("fallen", 60);
  // Chapter after chapter the same one save, and none for the new player.
  for (INDEX iStore = 0; iStore < 3; iStore++) {
    gi_pgie->StoreChapterState();
    EXPECT_EQ(SaveName(Current(), 0), "fallen") << iStore;
    ASSERT_NE(Current().scs_ahpsPlayerData[0].Get(), nullptr);
    EXPECT_EQ(Current().scs_ahpsPlayerData[0].Get()->ps_slHealth, 60);
    for (INDEX i = 1; i < STORED_PLAYER_SAVES; i++) EXPECT_EQ(SaveName(Current(), i), "<none>") << iStore << " " << i;
  }
}

TEST_F(ChapterSave, AReflectedCopyOfTheStatusOwnsSavesOfItsOwn) {
  CStoredLevelStatus *psls = new (mdTypeOf<CStoredLevelStatus>()) CStoredLevelStatus;
  psls->sls_scsCurrentChapter.scs_ahpsPlayerData[1] = NewSave("A", 40);
  // Here the copy is made from the type's metadata, without the test calling CopyFrom, and the
  // rule of separate ownership has to hold all the same.
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), mdTypeOf<CStoredLevelStatus>(), psls);
  CStoredLevelStatus *pslsCopy = (CStoredLevelStatus *)mp.mp_pvObject;
  ASSERT_NE(pslsCopy, nullptr);
  CPlayerSave *pps = pslsCopy->sls_scsCurrentChapter.scs_ahpsPlayerData[1].Get();
  ASSERT_NE(pps, nullptr);
  EXPECT_NE(pps, psls->sls_scsCurrentChapter.scs_ahpsPlayerData[1].Get());
  EXPECT_EQ(pps->ps_slHealth, 40);
  // The source goes first: if the copy shared its save, the handle checked next would be dead.
  obDeleteObject(psls);
  EXPECT_EQ(pslsCopy->sls_scsCurrentChapter.scs_ahpsPlayerData[1].Get(), pps);
  obDeleteObject(pslsCopy);
}

TEST_F(ChapterSave, WithoutACurrentChapterNothingIsStored) {
  gi_pwie->en_henCurrentChapter = nullptr;
  gi_pgie->StoreChapterState();
  EXPECT_EQ(gi_pgie->GetStoredLevelStatus(), nullptr);
  // With no status there is no list to enter the entity in, and the result is 0.
  EXPECT_EQ(gi_pgie->MarkUnableToResurrect(cs_penA), 0);
}

// Storing A writes the current and the first chapter alike, while storing B afterwards changes
// only the current one. The score of 12 and the frags limit of 7 are samples showing that
// statistics and game parameters are stored along with the chapter.
TEST_F(ChapterSave, TheFirstChapterIsKeptAndTheLastOnePointsAtTheNextWorld) {
  NewNamedPlayer(PLAYER_INDEX_LOCAL, "Player");
  gi_pgie->en_gsGameStats.gs_lsCurrent.ls_slScore.Set(12);
  gi_pgie->en_gamGameParams.sgp_ctFragsLimit = 7;
  gi_pgie->StoreChapterState();
  CStoredLevelStatus *psls = gi_pgie->GetStoredLevelStatus();
  ASSERT_NE(psls, nullptr);
  EXPECT_EQ(psls->sls_scsCurrentChapter.scs_ulChapterEntityID, 100);
  EXPECT_EQ(psls->sls_scsFirstChapter.scs_ulChapterEntityID, 100);
  EXPECT_EQ(psls->sls_scsCurrentChapter.scs_gsGameStats.gs_lsCurrent.ls_slScore.Get(), 12);
  EXPECT_EQ(psls->sls_sgpGameParams.sgp_ctFragsLimit, 7);
  EXPECT_EQ(SaveName(psls->sls_scsFirstChapter, 0), "Player");

  // B has no next chapter: the level's end.
  cs_penB->en_strNextLevel = "Content/BrovikVimo/Levels/Next.wld";
  gi_pwie->en_henCurrentChapter = cs_penB;
  gi_pgie->StoreChapterState();
  // The end of a level is stored as ID -1 with the next level's file as its world, so the save
  // leads to that level and not back to B. The checks go on using psls, which holds because a
  // store updates the installed status instead of replacing it.
  EXPECT_EQ(psls->sls_scsCurrentChapter.scs_ulChapterEntityID, -1);
  EXPECT_EQ(std::string(psls->sls_scsCurrentChapter.scs_strWorld), "Content/BrovikVimo/Levels/Next.wld");
  EXPECT_EQ(psls->sls_scsFirstChapter.scs_ulChapterEntityID, 100);
  // The player's save was replaced, not added again.
  EXPECT_EQ(SaveName(psls->sls_scsCurrentChapter, 0), "Player");
  EXPECT_EQ(SaveName(psls->sls_scsCurrentChapter, 1), "<none>");
}

TEST_F(ChapterSave, MarkingAnEntityTwiceListsItOnce) {
  gi_pgie->StoreChapterState();
  CWitEntity *penX = NewEntity("x", cs_penA);
  CWitEntity *penY = NewEntity("y", cs_penA);
  // The list is kept by ID and not by pointer, so the entities need IDs of their own before they
  // are marked.
  penX->en_ulEntityID = 7;
  penY->en_ulEntityID = 8;
  EXPECT_EQ(gi_pgie->MarkUnableToResurrect(penX), 1);
  EXPECT_EQ(gi_pgie->MarkUnableToResurrect(penY), 2);
  // The result is not simply the length of the list: the two new entities gave 1 and 2, and the
  // repeated one gives 1 although two stay listed.
  EXPECT_EQ(gi_pgie->MarkUnableToResurrect(penY), 1);
  EXPECT_EQ(Current().scs_ceidUnableToResurrect.ec_aulEntityID.Count(), 2);
  // An entity without an ID is an impossible request.
  dbgRearmCodeGuardSites();
  // The report is measured against this value, as earlier reports may already have raised the
  // counter.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_EQ(gi_pgie->MarkUnableToResurrect(NewEntity("no id", cs_penA)), 2);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  // Only a reset to the current chapter keeps the list.
  gi_pwie->en_ewrtWorldResetingType = WRT_CURRENT_CHAPTER;
  gi_pgie->StoreChapterState();
  EXPECT_EQ(Current().scs_ceidUnableToResurrect.ec_aulEntityID.Count(), 2);
  // The keep list of a reset holds the entities that still exist.
  penY->en_ulEntityID = 9;
  // The list still holds 7 and 8. Since Y now has ID 9, no entity answers to 8, just as if Y had
  // been deleted, and only X gets into the keep list.
  CBootKeepList *pbkl = gi_pgie->GetStoredChapterRecord();
  ASSERT_NE(pbkl, nullptr);
  EXPECT_TRUE(pbkl->Contains(penX));
  EXPECT_FALSE(pbkl->Contains(penY));
  gi_pwie->en_ewrtWorldResetingType = WRT_CUSTOM_CHAPTER;
  gi_pgie->StoreChapterState();
  EXPECT_EQ(Current().scs_ceidUnableToResurrect.ec_aulEntityID.Count(), 0);
  gi_pwie->en_ewrtWorldResetingType = WRT_INVALID;
}

// The enabled categories decide which sections the text has. Players are numbered as they are
// listed and not by their slot: the player of slot 5 is "Player 1", and his save lies in save slot
// 1.
TEST_F(ChapterSave, TheDescriptionNumbersTheListedPlayers) {
  dbgSetCategoryActive(dbg_idGameInfo, FALSE);
  dbgSetCategoryActive(dbg_idPlayersInventory, TRUE);
  dbgSetCategoryActive(dbg_idChapterSave, TRUE);
  EXPECT_EQ(std::string(gi_pgie->GetDescription()),
            "Chapter save game\n-----------------\nNo stored level status\n");
  NewNamedPlayer(0, "First");
  NewNamedPlayer(5, "Second");
  gi_pgie->StoreChapterState();
  const std::string str = gi_pgie->GetDescription().ConstData();
  // Each player's name is followed by what it carries.
  EXPECT_EQ(str.rfind("Players info\n------------\nPlayer 0 name: First\nCount of lives: ", 0), 0u);
  EXPECT_NE(str.find("Brovik bombs -1\nPlayer 1 name: Second\nCount of lives: "), std::string::npos);
  EXPECT_NE(str.find("Chapter save game\n-----------------\nChapter: \"A\"\n"), std::string::npos);
  EXPECT_NE(str.find("Save slot 1) Player name: Second\n"), std::string::npos);
  dbgSetCategoryActive(dbg_idPlayersInventory, FALSE);
  dbgSetCategoryActive(dbg_idChapterSave, FALSE);
  dbgSetCategoryActive(dbg_idGameInfo, TRUE);
  // With the selection turned round only the statistics remain, followed by one more line break
  // than in the status's own description.
  EXPECT_EQ(std::string(gi_pgie->GetDescription()), std::string("Game info\n---------\n") + _strZeroStats + "\n");
}

TEST_F(ChapterSave, TheRulesTextBoxEndsWithTheGameInfosDescription) {
  ASSERT_EQ(gi_pwie->GetGameInfo(), gi_pgie);
  CDebugConfig *pdc = dbgGetDebugConfig();
  const BOOL bAllowed = pdc->dc_bDebuggingAllowed;
  pdc->dc_bDebuggingAllowed = TRUE;
  dbgSetCategoryActive(dbg_idGameInfo, FALSE);
  dbgSetCategoryActive(dbg_idPlayersInventory, FALSE);
  dbgSetCategoryActive(dbg_idChapterSave, TRUE);
  const std::string str = gi_pwie->GetDebugInfoText().ConstData();
  // The flag belongs to the shared config, so it is put back at once, before a failing assertion
  // can leave the test.
  pdc->dc_bDebuggingAllowed = bAllowed;
  const std::string strGameInfo = "Chapter save game\n-----------------\nNo stored level status\n";
  ASSERT_GE(str.size(), strGameInfo.size());
  // Only the end is compared, because the text before it comes from the world information and is
  // not the subject here.
  EXPECT_EQ(str.substr(str.size() - strGameInfo.size()), strGameInfo);
}

// The dump without a status gives one line; the second gives a heading and one line for the single
// saved player, 1 + 2 = 3 in all. The lines are compared by position, so their order counts too.
TEST_F(ChapterSave, TheDumpListsTheSavedPlayers) {
  CLogLines ll(LL_INFO);
  gi_pgie->DumpChapterSavePlayers();
  NewNamedPlayer(3, "Dumped");
  gi_pgie->StoreChapterState();
  gi_pgie->DumpChapterSavePlayers();
  const std::vector<std::string> astr = ll.Lines();
  ASSERT_EQ(astr.size(), 3u);
  EXPECT_EQ(astr[0], "GameInfoEntity::DumpChapterSavePlayers() stored level status doesn't exist.\n");
  EXPECT_EQ(astr[1], "GameInfoEntity::DumpChapterSavePlayers() chapter save game exists.\n");
  EXPECT_EQ(astr[2], "Player named Dumped status is saved in chapter save game.\n");
}

TEST_F(ChapterSave, InstallingAStatusCopiesItAlsoWhenItIsTheCurrentOne) {
  CStoredLevelStatus *psls = new (mdTypeOf<CStoredLevelStatus>()) CStoredLevelStatus;
  psls->sls_scsCurrentChapter.scs_ahpsPlayerData[0] = NewSave("Kept", 3);
  const Handle<CStoredLevelStatus> hsls = gi_pgie->SetStoredLevelStatus(psls);
  obDeleteObject(psls);
  ASSERT_NE(hsls.Get(), nullptr);
  EXPECT_EQ(gi_pgie->GetStoredLevelStatus(), hsls.Get());
  // Installing the installed one again keeps its content.
  const Handle<CStoredLevelStatus> hslsAgain = gi_pgie->SetStoredLevelStatus(hsls);
  EXPECT_EQ(hsls.Get(), nullptr);
  ASSERT_NE(hslsAgain.Get(), nullptr);
  EXPECT_EQ(SaveName(hslsAgain->sls_scsCurrentChapter, 0), "Kept");
  // Anything else installs nothing.
  EXPECT_EQ(gi_pgie->SetStoredLevelStatus(Handle<CStoredLevelStatus>::FromValue(0)).Get(), nullptr);
  EXPECT_EQ(gi_pgie->GetStoredLevelStatus(), nullptr);
}

TEST_F(ChapterSave, RestoringSkipsMissingEntitiesAndOtherClasses) {
  CNavigationalBeaconEntity *penBeacon = NewMarker<CNavigationalBeaconEntity>(20);
  CMissionObjectiveEntity *penObjective = NewMarker<CMissionObjectiveEntity>(21);
  CSecretEntity *penSecret = NewMarker<CSecretEntity>(22);
  gi_pwie->en_cenNavBeacons.Add(penBeacon);
  gi_pwie->en_cenMissionObjectives.Add(penObjective);
  gi_pwie->en_cenSecrets.Add(penSecret);
  // States other than the cleared ones are stored here. They are reset before the restore, so what
  // the checks find at the end can have come only from the records.
  penBeacon->en_bActive = TRUE;
  penObjective->en_mosMissionObjectiveState = MOS_ACCOMPLISHED;
  penObjective->en_iRenderingIndex = 4;
  penSecret->en_sesState = SES_FULFILLED;
  gi_pgie->StoreChapterState();
  CStoredChapterStatus &scs = Current();
  ASSERT_EQ(scs.scs_anbdNavigationalBeacons.Count(), 1);
  EXPECT_EQ(scs.scs_amodMissionObjectives[0].mod_iRenderingIndex, 4);
  // Records of a saved game: one naming nothing, one naming another class.
  scs.scs_anbdNavigationalBeacons.Push() = {999, FALSE};
  // ID 21 is the objective and 20 the beacon, so these entities exist but stand in the wrong list.
  // Restoring by ID alone would treat an object as a class it does not belong to.
  scs.scs_anbdNavigationalBeacons.Push() = {21, FALSE};
  scs.scs_amodMissionObjectives.Push() = {20, MOS_FAILED, 9};
  scs.scs_asedSecretEntities.Push() = {21, SES_NONE};
  // States no marker can be in: damaged records.
  scs.scs_amodMissionObjectives.Push() = {21, (MissionObjectiveState)9, 1};
  // ID and class are right this time and only the state is out of range. The bad records come
  // after the good ones, so applying them would overwrite the state just restored and fail the
  // checks.
  scs.scs_asedSecretEntities.Push() = {22, (SecretEntityState)-5};
  penBeacon->en_bActive = FALSE;
  penObjective->en_mosMissionObjectiveState = MOS_NONE;
  penObjective->en_iRenderingIndex = 0;
  penSecret->en_sesState = SES_NONE;
  gi_pgie->RestoreBeaconsAndObjectives();
  gi_pgie->RestoreSecrets();
  EXPECT_TRUE(penBeacon->en_bActive);
  EXPECT_EQ(penObjective->en_mosMissionObjectiveState, MOS_ACCOMPLISHED);
  EXPECT_EQ(penObjective->en_iRenderingIndex, 4);
  EXPECT_EQ(penSecret->en_sesState, SES_FULFILLED);
}

// One save of chapter A, with an active beacon and a fulfilled secret, is booted in several ways.
// What comes back depends on the boot type, on the booting chapter and on the name of the world.
TEST_F(ChapterSave, ABootOfTheSavedChapterRestoresByTheBootType) {
  CSecretEntity *penSecret = NewMarker<CSecretEntity>(22);
  CNavigationalBeaconEntity *penBeacon = NewMarker<CNavigationalBeaconEntity>(20);
  gi_pwie->en_cenSecrets.Add(penSecret);
  gi_pwie->en_cenNavBeacons.Add(penBeacon);
  penSecret->en_sesState = SES_FULFILLED;
  penBeacon->en_bActive = TRUE;
  // A simulation current over the fixture's world, which is held meanwhile.
  CSmartObject::AddReference(ecf_pwo);
  // The earlier simulation is remembered because sim lives on the stack and must not stay current
  // after the test.
  CSimulation *psimBefore = simGetCurrentSimulation();
  CSimulation sim;
  sim.sim_pwoWorld = ecf_pwo;
  // The store takes this name into the status, and a later boot under another name must not
  // restore anything.
  sim.sim_strWorldName = "Content/Levels/Saved.wld";
  simSetCurrentSimulation(&sim);
  gi_pgie->StoreChapterState();
  EXPECT_EQ(std::string(Current().scs_strWorld), "Content/Levels/Saved.wld");
  // Each row gives a boot type, the booting chapter and whether beacon and secret must come back.
  // A respawn after death restores the beacon only, a changed level the secret only, continuing
  // from the main menu both and joining a coop game neither. The last row boots B with the type
  // that restored both for A, and nothing may come back because B is not the saved chapter.
  struct {
    ChapterBootType cbt;
    CChapterInfoEntity *penBooting;
    BOOL bBeacon;
    BOOL bSecret;
  } atc[] = {
    {CBT_RESPAWN_AFTER_DEATH, cs_penA, TRUE, FALSE},
    {CBT_MAIN_MENU_CONTINUE_PLAYING, cs_penA, TRUE, TRUE},
    {CBT_LEVEL_CHANGED, cs_penA, FALSE, TRUE},
    {CBT_COOP_JOIN, cs_penA, FALSE, FALSE},
    {CBT_MAIN_MENU_CONTINUE_PLAYING, cs_penB, FALSE, FALSE},
  };
  for (const auto &tc : atc) {
    // Cleared for each row, so that a state restored by the row before cannot pass for this one's
    // result.
    penSecret->en_sesState = SES_NONE;
    penBeacon->en_bActive = FALSE;
    gi_pwie->en_cbtChapterBootType = tc.cbt;
    gi_pwie->en_henChapterInBooting = tc.penBooting;
    gi_pgie->OnBoot();
    EXPECT_EQ(penBeacon->en_bActive, tc.bBeacon) << tc.cbt;
    EXPECT_EQ(penSecret->en_sesState == SES_FULFILLED, tc.bSecret) << tc.cbt;
  }
  // Another world's save is not applied.
  sim.sim_strWorldName = "Content/Levels/Other.wld";
  // Boot type and chapter are those of the first row, which did bring the beacon back. Only the
  // world's name differs, so the name alone must prevent it.
  penBeacon->en_bActive = FALSE;
  gi_pwie->en_henChapterInBooting = cs_penA;
  gi_pwie->en_cbtChapterBootType = CBT_RESPAWN_AFTER_DEATH;
  gi_pgie->OnBoot();
  EXPECT_FALSE(penBeacon->en_bActive);
  gi_pwie->en_henChapterInBooting = nullptr;
  // The world belongs to the fixture, so the local simulation lets go of it before it is destroyed
  // at the end of the test.
  sim.sim_pwoWorld = nullptr;
  simSetCurrentSimulation(psimBefore);
  // The fixture's world is made current again for TearDown, and only then is the reference taken
  // at the start given back.
  wldSetCurrentWorld(ecf_pwo, FALSE);
  CSmartObject::RemoveReference(ecf_pwo);
}

}  // namespace
