/*
 * Tests the stores for saved games and the two layers that choose or wrap them. The memory store
 * is driven directly, the front manager is given a memory store through SetImplementation, and the
 * router is built by its type name and asked which of its stores answers. The fixture keeps the
 * job service running, which the front manager needs. Front manager, current environment and code
 * guard counts are shared, so tests put back what they install and compare counts with a value
 * taken just before.
 */
#include "Engine/Files/Tests/GameData/GdmTestUtil.h"
#include "Engine/Files/GameData/MemoryGameDataManager.h"
#include "Engine/Files/GameData/RouterGameDataManager.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <string>
#include <vector>

namespace {

using GameDataStores = CGdmServiceTest;

// The store is allocated through the engine's new with its reflected type, and is released with
// obDeleteObject instead of delete.
CMemoryGameDataManagerImp *NewMemoryStore(void) {
  return new (mdTypeOf<CMemoryGameDataManagerImp>()) CMemoryGameDataManagerImp;
}

// Each step runs only if no earlier one raised an exception, so a failure ends in the one
// expectation at the end, with its text. The four bytes are written without a terminator.
void WriteStoreFile(const CString &strName) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strName, "w");
  if (!ec.HasException()) strm.Write_t(ec, "data", 4);
  if (!ec.HasException()) strm.Close();
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
}

TEST_F(GameDataStores, TheMemoryStoreHoldsOneSavedGameInItsEntriesAndFiles) {
  // The store brings a file system of its own, which serves the "memorysavedgames:" names. The
  // count goes up by one here and must be back to this value once the store is deleted.
  const INDEX ctFileSystems = filGetFileSystemCount();
  CMemoryGameDataManagerImp *pm = NewMemoryStore();
  EXPECT_EQ(filGetFileSystemCount(), ctFileSystems + 1);
  // The store has room for exactly one game: one fits and two don't while it is empty, and with
  // one entry not even one more fits.
  EXPECT_TRUE(pm->HasRoomForSavedGames(1));
  EXPECT_FALSE(pm->HasRoomForSavedGames(2));

  CSavedGame *psg = pm->CreateSavedGame("0000000000_QuickSave", "Shown");
  ASSERT_NE(psg, nullptr);
  EXPECT_EQ(psg->mdGetDataType(), mdTypeOf<CMemorySavedGame>());
  ASSERT_EQ(pm->mgdmi_cmse.Count(), 1);
  // The entry records its player, taken from the game environment that is current when it is
  // created.
  EXPECT_STREQ(pm->mgdmi_cmse[0]->mse_strPlayerUID, genvGetCurrent()->GetUserIdentifier());
  EXPECT_STREQ(pm->GetSavedGameName(psg), "Shown");
  pm->SetSavedGameInfo(psg, "Info");
  EXPECT_STREQ(pm->GetSavedGameInfo(psg), "Info");
  EXPECT_FALSE(pm->HasRoomForSavedGames(1));
  EXPECT_TRUE(pm->ProvidesOwnSavedGameName());

  // Both file names come from the identifier and not from the shown name: "0000000000_QuickSave"
  // plus ".sav", and plus "_Thumb.tga".
  const CString strSav = pm->GetSavedGameFileName(psg);
  const CString strThumb = pm->GetSavedGameThumbnailFileName(psg);
  EXPECT_STREQ(strSav, "memorysavedgames:0000000000_QuickSave.sav");
  EXPECT_STREQ(strThumb, "memorysavedgames:0000000000_QuickSave_Thumb.tga");
  // Creating the entry is not relied on to make files. They are written here so that the deletion
  // below has something to remove.
  WriteStoreFile(strSav);
  WriteStoreFile(strThumb);
  EXPECT_TRUE(filFileExists(strSav));

  // A listing is a new record per entry, pointing at it.
  CSavedGameList apsg;
  pm->EnumerateSavedGames(apsg);
  ASSERT_EQ(apsg.Count(), 1);
  EXPECT_STREQ(apsg[0]->sg_strIdentifier, "0000000000_QuickSave");
  EXPECT_STREQ(pm->GetSavedGameInfo(apsg[0]), "Info");
  // This frees only the listed record. The entry and its files stay, and psg still names them.
  obDeleteObject(apsg[0]);

  // Deleting the saved game removes the entry and both files but not the record, so the record is
  // freed separately, and only afterwards because the call still needs it.
  pm->DeleteSavedGame(psg);
  obDeleteObject(psg);
  EXPECT_EQ(pm->mgdmi_cmse.Count(), 0);
  EXPECT_FALSE(filFileExists(strSav));
  EXPECT_FALSE(filFileExists(strThumb));
  EXPECT_TRUE(pm->HasRoomForSavedGames(1));

  obDeleteObject(pm);
  EXPECT_EQ(filGetFileSystemCount(), ctFileSystems);
}

TEST_F(GameDataStores, TheFrontSortsItsListAndGuardsItsArguments) {
  CGameDataManager *pgdm = gdmGetManager();
  ASSERT_NE(pgdm, nullptr);
  EXPECT_EQ(pgdm->GetImplementation()->mdGetDataType(), mdTypeOf<CGameDataManagerImp>());
  CMemoryGameDataManagerImp *pm = NewMemoryStore();
  // The records are freed at once while the entries stay in the store. Three entries fit although
  // the store reports room for one: HasRoomForSavedGames answers a question, and creation does not
  // enforce it.
  for (const char *str : {"0000000001_x", "0000000002_a", "0000000002_B"}) obDeleteObject(pm->CreateSavedGame(str, ""));
  pgdm->SetImplementation(pm);

  // Newest first, ASCII case ignored.
  ASSERT_EQ(pgdm->GetSavedGameCount(), 3);
  std::vector<std::string> astr;
  for (INDEX i = 0; i < 3; i++) astr.push_back(pgdm->GetSavedGame(i)->sg_strIdentifier.ConstData());
  // The order is descending: "0000000002" comes before "0000000001", and at equal numbers "b"
  // ranks above "a". With case respected, "a" (97) would outrank "B" (66) and the first two would
  // swap.
  EXPECT_EQ(astr, (std::vector<std::string>{"0000000002_B", "0000000002_a", "0000000001_x"}));
  // The list is made once: a new entry shows only through the front's own
  // creation.
  obDeleteObject(pm->CreateSavedGame("0000000009_z", ""));
  EXPECT_EQ(pgdm->GetSavedGameCount(), 3);

  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(pgdm->GetSavedGame(-1), nullptr);
  EXPECT_EQ(pgdm->GetSavedGame(3), nullptr);
  // Both bad indexes give null, yet together they add one report.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_STREQ(pgdm->GetSavedGameInfo(nullptr), "");

  // Null installs a new disk store; the sizes are the disk store's.
  pgdm->SetImplementation(nullptr);
  EXPECT_EQ(pgdm->GetImplementation()->mdGetDataType(), mdTypeOf<CGameDataManagerImp>());
  EXPECT_EQ(pgdm->GetGameDataSizes().GetMaxSavedGameFileSize(), 3145728);
  EXPECT_EQ(pgdm->GetGameDataSizes().GetThumbnailWidth(), 256);
  EXPECT_TRUE(pgdm->IsSavingEnabled());
}

// A platform store that always has room and always has a profile.
class CGdmPlatformStore : public CGameDataManagerImp {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
  BOOL HasRoomForSavedGames(INDEX) override { return TRUE; }
  // The pointer only has to be valid. The tests ask IsValid and never look at the object as a
  // saved game.
  CMetaPointer LoadPlayerProfile(void) override { return CMetaPointer(mdTypeOf<CSavedGame>(), (void *)this); }
};

// The router asks the environment for the active user, so the test switches users by setting
// ue_iUser.
class CGdmUserEnvironment : public CGameEnvInterface {
public:
  INDEX ue_iUser = 0;
  INDEX GetActiveUserIndex(void) override { return ue_iUser; }
};

TEST_F(GameDataStores, TheRouterChoosesByUserSavingAndTheForcedValue) {
  CDataType *pdtRouter = mdFindDataTypeByName("CRouterGameDataManagerImp");
  ASSERT_NE(pdtRouter, nullptr);
  CMetaPointer mp;
  mdCreateObjectOfType(mp, pdtRouter);
  CRouterGameDataManagerImp *pr = (CRouterGameDataManagerImp *)mp.mp_pvObject;
  ASSERT_NE(pr, nullptr);
  EXPECT_EQ(pr->rgdmi_iForcedManager, -1);
  ASSERT_NE(pr->rgdmi_pgdmiM, nullptr);
  // The test supplies the platform store itself. Its answers differ from those of the other
  // stores, so a result shows which store was asked.
  pr->rgdmi_pgdmiS = new (nullptr) CGdmPlatformStore;

  // The environment without a manager: the router's own saving flag counts.
  CGdmUserEnvironment env;
  genvSetCurrent(&env);
  struct SCase {
    INDEX iUser;
    BOOL bSaving;
    INDEX iForced;
    bool bPlatformForGames;
    bool bPlatformForProfile;
  };
  // For saved games, forced value 0 picks the platform store whatever the user and the saving
  // flag; with -1 it takes user 0 and saving on; 2 keeps it out. The profile follows the saving
  // flag alone: {1, FALSE, 0} uses the platform store for games but not for the profile.
  const SCase acases[] = {
    {0, TRUE, -1, true, true},  {1, TRUE, -1, false, true}, {0, FALSE, -1, false, false},
    {1, TRUE, 0, true, true},   {1, FALSE, 0, true, false}, {0, TRUE, 2, false, true},
  };
  for (const SCase &c : acases) {
    env.ue_iUser = c.iUser;
    pr->gdmi_bSavingEnabled = c.bSaving;
    pr->rgdmi_iForcedManager = c.iForced;
    // Only the platform store has room for five and a profile.
    EXPECT_EQ(pr->HasRoomForSavedGames(5) != FALSE, c.bPlatformForGames) << c.iUser << c.bSaving << c.iForced;
    EXPECT_EQ(pr->LoadPlayerProfile().IsValid() != FALSE, c.bPlatformForProfile) << c.iUser << c.bSaving << c.iForced;
  }

  // Without its platform store the router uses the memory store.
  obDeleteObject(pr->rgdmi_pgdmiS);
  // The pointer is cleared along with the deletion, as the router is still used and deleted
  // afterwards. Forced value 0 would now pick the missing store; the memory store answers instead,
  // has no room for five, and one report is made.
  pr->rgdmi_pgdmiS = nullptr;
  pr->rgdmi_iForcedManager = 0;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(pr->HasRoomForSavedGames(5));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The environment is a local object, so it must stop being the current one before the test
  // returns.
  genvSetCurrent(nullptr);
  obDeleteObject(pr);
}

}  // namespace

// The new name is read from the store and not from the front, which proves that the call was
// passed on.
TEST_F(GameDataStores, TheFrontRenamesThroughItsStoreAndGuardsANullSavedGame) {
  CGameDataManager *pgdm = gdmGetManager();
  ASSERT_NE(pgdm, nullptr);
  CMemoryGameDataManagerImp *pm = NewMemoryStore();
  pgdm->SetImplementation(pm);
  CSavedGame *psg = pgdm->CreateSavedGame("Before", "QuickSave");
  ASSERT_NE(psg, nullptr);
  pgdm->RenameSavedGame(psg, "After the bridge");
  EXPECT_STREQ(pm->GetSavedGameName(psg), "After the bridge");
  // A null saved game reports once at its site and changes nothing.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Two calls add one report because a site stays silent after its first. The rearming above makes
  // sure that an earlier test has not already used it up.
  for (INDEX i = 0; i < 2; i++) pgdm->RenameSavedGame(nullptr, "Nobody");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_STREQ(pm->GetSavedGameName(psg), "After the bridge");
  pgdm->DeleteSavedGame(psg);
  // Null puts a disk store back, so the shared manager does not keep this test's memory store.
  pgdm->SetImplementation(nullptr);
}
