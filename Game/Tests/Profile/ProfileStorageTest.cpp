// The player profile in storage: prepared on the main thread, written by a
// job to "save:/PlayerProfile.dat" (replacing it whole), read back as the
// same profile; and its level statistics.

#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Input/Tests/ReflectedGraph.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/GameData/ProfileFiles.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Game/Profile/ProfileLevelStats.h"
#include "Game/Profile/ProfileSaving.h"
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Fixture that runs real save and load jobs in a save folder of its own. Save and Load wrap the
// jobs so that a test can treat them as plain calls: Save waits for the queue, Load polls for its
// result. No profile is signed in; the tests pass their own objects.
class ProfileStorage : public ::testing::Test {
protected:
  std::unique_ptr<savtest::CSaveFolder> ps_psf;

  void SetUp() override {
    static bool bDeclared = false;
    if (!bDeclared) {
      bDeclared = true;
      rgr::DeclareTypes({"Input", "BrovikVimo_Project"});
      cvarTakeDefaultCopies();
    }
    svcStartGameDataJobs();
    ps_psf = std::make_unique<savtest::CSaveFolder>();
  }
  void TearDown() override {
    // A job still writing would need the folder, so the queue is emptied before the folder goes
    // and the service stops.
    gdmWaitForJobs();
    ps_psf.reset();
    svcStopGameDataJobs();
  }

  // The loaded profile (owned by the caller), or the null meta pointer.
  CMetaPointer Load(void) {
    CGameDataJobID jid;
    StartLoadPlayerProfileJob(jid);
    for (INDEX i = 0; i < 3000; i++) {
      // The result is asked for by the job's number, anew on each try; null means the job has not
      // finished. With 10 ms between tries, 3000 tries give up after about 30 seconds.
      CGameDataJobResult<CLoadPlayerProfileJob> res(jid);
      if (res.Get() != nullptr) {
        const CMetaPointer mp = res.Get()->lppj_mpProfile;
        // Clearing the job's pointer leaves the returned one as the only holder, so the object is
        // the caller's to delete.
        res.Get()->lppj_mpProfile.Clear();
        return mp;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the load did not finish";
    return CMetaPointer();
  }
  void Save(CPlayerProfile &pp) {
    StartSavePlayerProfileJob(&pp);
    gdmWaitForJobs();
  }
  // Takes the same two steps as a real save, prepare and write, but for any reflected type. The
  // file is thus signed properly and only the object inside is of the wrong type.
  void WriteProfileOfType(const char *strType, void *pvObject) {
    CStreamStack ss;
    CExceptionContext ec;
    savPrepareProfileStack_t(ec, ss, mdFindDataTypeByName(strType), pvObject, 98304);
    if (!ec.HasException()) savWriteProfileFile_t(ec, SAV_PROFILE_FILE_FOR_TESTS, ss, 98304);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  static constexpr const char *SAV_PROFILE_FILE_FOR_TESTS = "save:/PlayerProfile.dat";
};

// Fills fields of several kinds with values that depend on the record's index, so lost, swapped or
// repeated records show up in a comparison.
void ProfFill(CPlayerProfile &pp, INDEX ctLevels) {
  pp.pp_iLastLevel = 4;
  pp.pp_gdDifficulty = 2;
  pp.pp_ulFlags = 0x11;
  pp.pp_poOptions2.po_iGamepadStickLayout = 7;
  pp.pp_poOptions2.po_strGameOptionPlayerName = "Player One";
  pp.pp_psoSystemOptions.pso_fMusicVolume = 0.25f;
  for (INDEX i = 0; i < ctLevels; i++) {
    CProfileLevelStats &pls = pp.pp_aplsLevelsStats.Push();
    // The product wraps at 32 bits and is printed as eight hex digits: record 1 becomes
    // "L1_9E3779B1.wld" and record 2 "L2_3C6EF362.wld".
    pls.pls_strLevelPath = CString::PrintF("Content/Levels/L%1_%2.wld", i, fmtOption((ULONG)(i * 2654435761u), "08X"));
    // Above the 32-bit range, so both halves of the score have to survive the trip.
    pls.pls_gtlsSingle.gtls_uqScore.Set(1000000000000LL + i);
    pls.pls_gtlsSingle.gtls_ulEnemiesKIA = (ULONG)i;
    // Negative from record 1 on, which shows that the sign is kept.
    pls.pls_gtlsCoop.gtls_slPlayTime = -i;
    pls.pls_ulDifficultyFlags = 3;
  }
}

TEST_F(ProfileStorage, AMissingFileLoadsAsNothingWithoutAMessage) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  EXPECT_FALSE(Load().IsValid());
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(ProfileStorage, ASavedProfileLoadsBackTheSame) {
  CPlayerProfile pp;
  ProfFill(pp, 3);
  CLogLines ll(LL_ALL);
  Save(pp);
  EXPECT_TRUE(ll.HasPrefix("Player profile saved with size "));
  EXPECT_TRUE(ll.HasSubstring("kB(96.00kB) at "));
  // Three small records still give a file of the full 98,304 bytes (96 kB): the size is fixed and
  // does not follow the content.
  EXPECT_EQ(ps_psf->Read("PlayerProfile.dat").size(), 98304u);
  EXPECT_FALSE(ps_psf->HasTemporaryFiles(""));

  const CMetaPointer mp = Load();
  ASSERT_TRUE(mp.IsValid());
  // The cast below checks nothing itself, so the type has to be certain first.
  ASSERT_EQ(mp.mp_pdtDataType, mdFindDataTypeByName("CPlayerProfile"));
  const CPlayerProfile &ppLoaded = *(const CPlayerProfile *)mp.mp_pvObject;
  EXPECT_EQ(ppLoaded.pp_iLastLevel, 4);
  EXPECT_EQ(ppLoaded.pp_gdDifficulty, 2);
  EXPECT_EQ(ppLoaded.pp_ulFlags, 0x11u);
  EXPECT_EQ(ppLoaded.pp_poOptions2.po_iGamepadStickLayout, 7);
  EXPECT_STREQ(ppLoaded.pp_poOptions2.po_strGameOptionPlayerName, "Player One");
  EXPECT_EQ(ppLoaded.pp_psoSystemOptions.pso_fMusicVolume, 0.25f);
  ASSERT_EQ(ppLoaded.pp_aplsLevelsStats.Count(), 3);
  for (INDEX i = 0; i < 3; i++) {
    const CProfileLevelStats &pls = ppLoaded.pp_aplsLevelsStats[i];
    EXPECT_STREQ(pls.pls_strLevelPath, pp.pp_aplsLevelsStats[i].pls_strLevelPath);
    EXPECT_EQ(pls.pls_gtlsSingle.gtls_uqScore.Get(), 1000000000000LL + i);
    EXPECT_EQ(pls.pls_gtlsSingle.gtls_ulEnemiesKIA, (ULONG)i);
    EXPECT_EQ(pls.pls_gtlsCoop.gtls_slPlayTime, -i);
    EXPECT_EQ(pls.pls_ulDifficultyFlags, 3u);
  }
  // The loader made this object through its type description, so it is deleted the same way.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

TEST_F(ProfileStorage, FailedSavesLeaveTheStoredProfileAsItWas) {
  CPlayerProfile pp;
  ProfFill(pp, 2);
  Save(pp);
  const std::string strStored = ps_psf->Read("PlayerProfile.dat");
  ASSERT_EQ(strStored.size(), 98304u);

  // Too large for 98,304 bytes: fails while prepared, nothing is queued.
  CPlayerProfile ppLarge;
  // 6000 records cannot fit the fixed size, while the 2, 3 or 5 of the other saves do.
  ProfFill(ppLarge, 6000);
  {
    CLogLines ll(LL_ERROR);
    const INDEX ctJobs = gdmGetJobCount();
    StartSavePlayerProfileJob(&ppLarge);
    // An unchanged count shows that the save gave up before a job was made, so the stored file was
    // never opened for writing.
    EXPECT_EQ(gdmGetJobCount(), ctJobs);
    EXPECT_EQ(ll.Lines().size(), 1u);
  }
  gdmWaitForJobs();
  EXPECT_EQ(ps_psf->Read("PlayerProfile.dat"), strStored);

  // The disk refuses the write half-way.
  CPlayerProfile ppOther;
  ProfFill(ppOther, 5);
  {
    CLogLines ll(LL_ERROR | LL_WARNING);
    // 50,000 is below the 98,304 bytes of a profile file, so the write breaks off part-way. The
    // limit ends with this block, before the file is read back.
    savtest::CFileSizeLimit fsl(50000);
    Save(ppOther);
    EXPECT_TRUE(ll.Has("Failed to save player profile.\n"));
  }
  // ppOther has five records against two stored, so even a partly replaced file would differ here.
  EXPECT_EQ(ps_psf->Read("PlayerProfile.dat"), strStored);
  EXPECT_FALSE(ps_psf->HasTemporaryFiles(""));
}

TEST_F(ProfileStorage, FilesThatAreNotThisInstallationsProfileLoadAsNothing) {
  // Another type of object, properly signed: deleted without a message.
  CGameTypeLevelStats gtls;
  WriteProfileOfType("CGameTypeLevelStats", &gtls);
  {
    CLogLines ll(LL_ERROR | LL_WARNING);
    EXPECT_FALSE(Load().IsValid());
    EXPECT_TRUE(ll.Lines().empty());
  }
  // Junk, and a profile without the installation's signature: a warning.
  CPlayerProfile pp;
  ProfFill(pp, 1);
  CStreamStack ss;
  CExceptionContext ec;
  ss.SetMode("w");
  ss.OpenFile(ec, "save:/PlayerProfile.dat");
  // Only the compression is added by hand, without the signature that savPrepareProfileStack_t
  // would bring.
  if (!ec.HasException()) ss.PushCompressedLayer(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  mdWriteMetaDataFile_t(ec, ss.Build(), mdFindDataTypeByName("CPlayerProfile"), &pp);
  ss.Finish_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The empty string stands for leaving the file alone: the first round loads the unsigned profile
  // written above, the second replaces it with junk. Each gives one warning.
  for (const std::string &strJunk : {std::string(), std::string("\x1F\x8B junk junk junk")}) {
    if (!strJunk.empty()) ps_psf->Write("PlayerProfile.dat", strJunk);
    CLogLines ll(LL_WARNING);
    EXPECT_FALSE(Load().IsValid());
    EXPECT_EQ(ll.Lines().size(), 1u);
  }
}

// Stands in for the game's level list. The worlds come unsorted, and two of them should get no
// record: the menu and the custom level. The episodes stay empty.
void ProfFillLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &) {
  for (const char *strWorld :
       {"Content/Levels/C.wld", "Content/Levels/A.wld", "Content/Levels/Menu.wld", "Content/Levels/Custom.wld"}) {
    SLevelInfo &li = ali.Push();
    li.li_strWorldFileName = strWorld;
    // The search gives a position, so 0 or more means found: in "Content/Levels/Menu.wld" the word
    // starts at 15.
    li.li_bNoStatistics = strFindNoCase(strWorld, "Menu") >= 0;
    li.li_bCustomLevel = strFindNoCase(strWorld, "Custom") >= 0;
  }
}

TEST_F(ProfileStorage, MissingLevelsGetRecordsInLevelOrder) {
  svcStartResourceLoader();
  // The filler has to be set before the loading starts, since the loading takes the levels from
  // it.
  gdmSetLevelListFiller(ProfFillLevels);
  StartLevelListLoading();
  CPlayerProfile pp;
  // C gets its record first, so the result can show that existing records keep their place. TRUE
  // adds it without a warning.
  GetProfileLevelStats(pp, "Content/Levels/C.wld", TRUE);
  CLogLines ll(LL_WARNING);
  AddMissingProfileLevelStats(pp);
  EXPECT_TRUE(ll.Lines().empty());
  // Of the four levels only A was missing: C has a record, Menu keeps no statistics and Custom is
  // a custom level. A goes behind C, although it sorts before it.
  ASSERT_EQ(pp.pp_aplsLevelsStats.Count(), 2);
  EXPECT_STREQ(pp.pp_aplsLevelsStats[0].pls_strLevelPath, "Content/Levels/C.wld");
  EXPECT_STREQ(pp.pp_aplsLevelsStats[1].pls_strLevelPath, "Content/Levels/A.wld");
  CStaticStackArray<SLevelInfo> ali;
  GetSortedLevelList(ali);
  ASSERT_EQ(ali.Count(), 4);
  EXPECT_STREQ(ali[0].li_strWorldFileName, "Content/Levels/A.wld");
  EXPECT_STREQ(ali[3].li_strWorldFileName, "Content/Levels/Menu.wld");
  // The loading is stopped and the jobs have ended before the filler is taken away, so nothing can
  // still call it.
  StopLevelListLoading();
  gdmWaitForJobs();
  gdmSetLevelListFiller(nullptr);
  svcStopResourceLoader();
}

TEST(ProfileLevelStats, RecordsAreAddedOnceAndValuesOnlyForPlayedOnes) {
  CPlayerProfile pp;
  {
    CLogLines ll(LL_WARNING);
    EXPECT_EQ(GetProfileLevelStats(pp, "Content/Levels/A.wld", FALSE), 0);
    EXPECT_EQ(GetProfileLevelStats(pp, "Content/Levels/A.wld", FALSE), 0);
    // TRUE adds the record silently: three records are made here, but only two warnings are
    // counted below.
    EXPECT_EQ(GetProfileLevelStats(pp, "Content/Levels/B.wld", TRUE), 1);
    // World file names compare with case.
    EXPECT_EQ(GetProfileLevelStats(pp, "content/levels/a.wld", FALSE), 2);
    EXPECT_EQ(ll.Count(LL_WARNING, "Increasing player profile size for newly added 'Content/Levels/A.wld' world stats.\n"),
              1);
    EXPECT_EQ(ll.Lines().size(), 2u);
  }
  EXPECT_EQ(pp.pp_aplsLevelsStats.Count(), 3);

  CGameTypeLevelStats &gtls = pp.pp_aplsLevelsStats[0].pls_gtlsSingle;
  CStringMap sm;
  GetLevelStatsValues(gtls, 100.0f, sm);
  // The block's difficulty is still that of a level never played, so no values are written, not
  // even zeros.
  EXPECT_EQ(sm.Count(), 0);
  gtls.gtls_gdDifficulty = 2;
  gtls.gtls_uqScore.Set(5000000000LL);
  gtls.gtls_ulScoreMultiplier = 3;
  gtls.gtls_ulEnemiesKIA = 10;
  gtls.gtls_ulEnemiesMAX = 12;
  gtls.gtls_ulSecretsFound = 1;
  gtls.gtls_ulSecretsMAX = 4;
  gtls.gtls_slPlayTime = 321;
  // The estimate is cut, not rounded: 99.9 becomes "99".
  GetLevelStatsValues(gtls, 99.9f, sm);
  const char *const astrKeys[] = {"Score",   "Difficulty", "Scoremultiplier", "Kills",      "Killsmax",
                                  "Secrets", "Secretsmax", "Playtime",        "Playtimeest"};
  const char *const astrValues[] = {"5000000000", "", "3", "10", "12", "1", "4", "321", "99"};
  // Has to hold before the loop, which asks for nine entries by index and so also fixes their
  // order.
  ASSERT_EQ(sm.Count(), 9);
  for (INDEX i = 0; i < 9; i++) {
    EXPECT_STREQ(sm.GetKey(i), astrKeys[i]);
    // Entry 1 is the difficulty, whose text is left unchecked; its key is still compared.
    if (i != 1) { EXPECT_STREQ(sm.GetValue(i), astrValues[i]) << astrKeys[i]; }
  }
}

TEST(ProfileLevelStats, SavingWithoutAManagerWritesNothing) {
  CPlayerProfile pp;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // This test has no fixture and starts no job service, so the save finds no manager, trips the
  // code guard once and returns.
  StartSavePlayerProfileJob(&pp);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

}  // namespace
