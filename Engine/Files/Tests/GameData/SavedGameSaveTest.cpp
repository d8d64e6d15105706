// Saving a game end to end through the job thread: the prepare and create
// jobs, listing, reading back, deleting; the sequence of identifiers and the
// room made for quick saves.

#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/GameData/SavedGameWorld.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Loading/WorldLoader.h"
#include "Engine/Files/GameData/MemoryGameDataManager.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <thread>

namespace {

// Keeps the job thread busy until released, so a test sees what holds before
// the jobs queued after it run.
class CSgsBlockerTask : public CBaseTask {
public:
  // The flag belongs to the test, not to the task. It must outlive the task, and the test must set
  // it, or the job thread never gets to the jobs behind.
  std::atomic<bool> *sbt_pbRelease;
  explicit CSgsBlockerTask(std::atomic<bool> *pbRelease) : sbt_pbRelease(pbRelease) {}
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnExecuteTask(CTaskPool *) override {
    while (!sbt_pbRelease->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

// Gives each test a temporary save folder, the running job services and a test instance made
// current. Tests save through the real job queue and then look at the files, the log and the
// manager's list.
class SavedGameSave : public ::testing::Test {
protected:
  savtest::CTestInstance *sgs_pti = nullptr;
  std::unique_ptr<savtest::CSaveFolder> sgs_psf;
  // Taken when the fixture object is built, before a test can change the setting. TearDown puts it
  // back, so a changed limit does not leak into the next test.
  INDEX sgs_ctOldMaxQuickSaves = prj_ctMaxQuickSaves;

  void SetUp() override {
    mdDeclareBuiltinTypes();
    // Modules stay declared for the whole process while SetUp runs once for each test and more
    // often in one of them, so the module is declared only when it is not found.
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    svcStartGameDataJobs();
    sgs_psf = std::make_unique<savtest::CSaveFolder>();
    sgs_pti = new savtest::CTestInstance;
    sysSetCurrentInstance(sgs_pti);
  }
  void TearDown() override {
    // Jobs still queued may use the save folder and the instance, so they must be done before
    // either goes. The current instance is also cleared before it is deleted, so that nothing is
    // left pointing at freed memory.
    gdmWaitForJobs();
    sgs_psf.reset();
    svcStopGameDataJobs();
    sysSetCurrentInstance(nullptr);
    delete sgs_pti;
    prj_ctMaxQuickSaves = sgs_ctOldMaxQuickSaves;
  }

  template<class T> void Collect(CGameDataJobID &jid, const std::function<void(T &)> &pfTake) {
    savtest::CollectJob<T>(jid, pfTake);
  }

  // Saves through the jobs and gives the create job's result.
  BOOL Save(const char *strName, const char *strKind) {
    CSavingRecord sr;
    // The last argument is FALSE here, which queues both jobs straight away. The deferred tests
    // pass TRUE, and the create job is then queued later by a state of the instance.
    svgQueueSaveJobs(sr, strName, strKind, TRUE, FALSE);
    // The jobs are collected in the order they were queued. The record holds both identifiers, so
    // it has to live until the create job has been collected. The result starts as FALSE and
    // changes only if that job is handed over.
    Collect<CPrepareSavedGameJob>(sr.sr_jidPrepare, [](CPrepareSavedGameJob &) {});
    BOOL bResult = FALSE;
    Collect<CCreateSavedGameJob>(sr.sr_jidCreate, [&](CCreateSavedGameJob &job) { bResult = job.csgj_bResult; });
    return bResult;
  }

  std::vector<std::string> ListIdentifiers(void) { return savtest::ListSavedGameIdentifiers(); }
  std::string ReadState(const char *strFile, std::string &strError) { return savtest::ReadSavedState(strFile, strError); }
};

TEST_F(SavedGameSave, ARunningGameIsSavedListedReadAndDeleted) {
  CLogLines ll(LL_ALL);
  ASSERT_TRUE(Save("My game", "QuickSave"));
  // The log was opened before the save, so it holds the lines of both jobs. The times vary from
  // run to run, which is why only the start and the end of the lines are compared.
  EXPECT_TRUE(ll.HasPrefix("In memory saved game created successfully with size of 0.00MB(12.00MB) in "));
  EXPECT_TRUE(ll.HasPrefix("Game successfully saved with size of 0.00MB(3.00MB) at "));
  EXPECT_TRUE(ll.HasSubstring(". (save:/SavedGames/0000000000_QuickSave.sav)\n"));

  const std::string strBase = "SavedGames/0000000000_QuickSave";
  // The state is tiny, shown as 0.00MB in the log, yet the file is 3 * 1024 * 1024 = 3145728
  // bytes: small saves are filled up to the fixed size.
  EXPECT_EQ(sgs_psf->Read(strBase + ".sav").size(), 3145728u);
  EXPECT_EQ(sgs_psf->Read(strBase + "_Name.nfo"), "\xEF\xBB\xBFMy game");
  // No graphics device: a dummy thumbnail, flagged so in the information.
  const std::string strThumb = sgs_psf->Read(strBase + "_Thumb.tga");
  // An 18-byte header and 256 by 256 pixels of three bytes each make 196626 bytes.
  ASSERT_EQ(strThumb.size(), 18u + 256u * 256u * 3u);
  EXPECT_EQ(strThumb[2], 2);
  EXPECT_EQ((UBYTE)strThumb[16], 24);
  EXPECT_NE(sgs_psf->Read(strBase + "_Info.nfo").find("SaveParam.DummyThumbnail;=TRUE;"), std::string::npos);
  EXPECT_FALSE(sgs_psf->HasTemporaryFiles("SavedGames"));
  std::string strError;
  // Reading back goes through the file on disk, so this covers signing, packing and the filling at
  // the end. The extra bytes must not show up in the state.
  EXPECT_EQ(ReadState("save:/SavedGames/0000000000_QuickSave.sav", strError), sgs_pti->ti_sim.ts_strState);
  EXPECT_EQ(strError, "");

  ASSERT_EQ(ListIdentifiers(), std::vector<std::string>{"0000000000_QuickSave"});
  CSavedGame *psg = gdmGetManager()->GetSavedGame(0);
  ASSERT_NE(psg, nullptr);
  CGameDataJobID jid;
  gdjStartQuerySavedGameData(jid, psg);
  Collect<CGetSavedGameDataJob>(jid, [&](CGetSavedGameDataJob &job) {
    EXPECT_NE(std::string(job.gsgdj_strInfo).find("Level.FileName;=Content/Levels/Test.wld;"), std::string::npos);
    // The world's name is read correctly although no such level exists here. A missing world is
    // reported by its own flag and is not a failure of the name.
    EXPECT_STREQ(job.gsgdj_strWorldFileName, "Content/Levels/Test.wld");
    EXPECT_FALSE(job.gsgdj_bWorldNameFailed);
    EXPECT_FALSE(job.gsgdj_bWorldExists);
  });

  StartDeleteSavedGameJob(psg);
  gdmWaitForJobs();
  // A saved game is four files with a common base name, and deleting it must take all four.
  for (const char *strSuffix : {".sav", "_Name.nfo", "_Info.nfo", "_Thumb.tga"}) {
    EXPECT_FALSE(sgs_psf->Exists(strBase + strSuffix)) << strSuffix;
  }
  EXPECT_TRUE(ListIdentifiers().empty());
}

TEST_F(SavedGameSave, ADeferredSaveIsQueuedByItsStateAndForgetsTheRememberedSave) {
  // This save takes number 0, so the deferred one below becomes "0000000001_Manual". It also gives
  // the instance something to remember.
  ASSERT_TRUE(Save("First", "Manual"));
  CSavedGame *psgFirst = gdmGetManager()->GetSavedGame(0);
  sgs_pti->SetRememberedSavedGame(psgFirst);
  EXPECT_EQ(sgs_pti->GetRememberedSavedGame(), psgFirst);

  EXPECT_FALSE(svgIsWorldHeldForSaving());
  std::atomic<bool> bRelease{false};
  // The blocker is queued first, so the prepare job cannot start until it is released. That makes
  // the checks below independent of thread timing.
  res_ptpGameDataJobs->AppendTask(new (nullptr) CSgsBlockerTask(&bRelease));
  CSavingRecord sr;
  svgQueueSaveJobs(sr, "Later", "Manual", FALSE, TRUE);
  // The prepare job reads the world on the job thread: the world is held
  // until it has run.
  EXPECT_TRUE(svgIsWorldHeldForSaving());
  EXPECT_FALSE(sr.sr_jidCreate.IsPending());
  // Released before the first ASSERT that could leave the test, because TearDown waits for the
  // jobs and would otherwise wait for ever.
  bRelease = true;
  ASSERT_EQ(sgs_pti->pi_jsqStates.Count(), 1);
  // The state holds the queue until the prepare job ran, then queues the
  // create job and finishes.
  for (INDEX i = 0; i < 3000 && sgs_pti->pi_jsqStates.Count() > 0; i++) {
    sgs_pti->pi_jsqStates.ProcessFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(sgs_pti->pi_jsqStates.Count(), 0);
  EXPECT_TRUE(sr.sr_jidCreate.IsPending());
  // The create job has moved from the record's waiting slot into the job queue, so the record no
  // longer holds it.
  EXPECT_EQ(sr.sr_pcsgjWaiting, nullptr);
  Collect<CPrepareSavedGameJob>(sr.sr_jidPrepare, [](CPrepareSavedGameJob &) {});
  Collect<CCreateSavedGameJob>(sr.sr_jidCreate, [](CCreateSavedGameJob &job) { EXPECT_TRUE(job.csgj_bResult); });
  EXPECT_FALSE(svgIsWorldHeldForSaving());
  EXPECT_TRUE(sgs_psf->Exists("SavedGames/0000000001_Manual.sav"));
  // A new saved game is what loading the last one takes now.
  EXPECT_EQ(sgs_pti->GetRememberedSavedGame(), nullptr);
}

TEST_F(SavedGameSave, ADeferredSaveWhoseRecordWentQueuesNothing) {
  {
    // The record lives only in this block. The prepare job is collected inside it, so it has
    // certainly run, but no frame has been processed and the create job has not been queued.
    CSavingRecord sr;
    svgQueueSaveJobs(sr, "Gone", "Manual", FALSE, TRUE);
    Collect<CPrepareSavedGameJob>(sr.sr_jidPrepare, [](CPrepareSavedGameJob &) {});
  }
  ASSERT_EQ(sgs_pti->pi_jsqStates.Count(), 1);
  // One frame is enough here, because the prepare job is done and the state has nothing left to
  // wait for.
  sgs_pti->pi_jsqStates.ProcessFrame();
  EXPECT_EQ(sgs_pti->pi_jsqStates.Count(), 0);
  EXPECT_FALSE(svgIsWorldHeldForSaving());
  gdmWaitForJobs();
  EXPECT_EQ(gdmGetJobCount(), 0);
  EXPECT_FALSE(sgs_psf->Exists("SavedGames"));
}

TEST_F(SavedGameSave, IdentifiersFollowTheNewestAndAnEmptyNameIsUnnamed) {
  ASSERT_TRUE(Save("", "QuickSave"));
  ASSERT_TRUE(Save("Second", "Manual"));
  // The list is newest first. The number counts on across kinds: the quick save took 0 and the
  // manual save takes 1.
  EXPECT_EQ(ListIdentifiers(), (std::vector<std::string>{"0000000001_Manual", "0000000000_QuickSave"}));
  EXPECT_EQ(sgs_psf->Read("SavedGames/0000000000_QuickSave_Name.nfo"), "\xEF\xBB\xBF<unnamed>");
}

TEST_F(SavedGameSave, AStateLargerThanTheFileIsWrittenWholeAndReported) {
  std::string &strState = sgs_pti->ti_sim.ts_strState;
  // Random bytes do not pack.
  std::mt19937 rng(11);
  // 3500000 bytes are 354272 more than the 3145728 of the fixed size, or about 0.34MB, hence "0.3"
  // in the log line below. Headers add a little, so the later digits are left out of the
  // comparison.
  strState.resize(3500000);
  for (char &ch : strState) ch = (char)(rng() & 0xFF);
  CLogLines ll(LL_ALL);
  ASSERT_TRUE(Save("Big", "Manual"));
  EXPECT_TRUE(ll.HasPrefix(
    "File stream 'save:/SavedGames/0000000000_Manual.sav' exceeded max file size for 0.3"));
  EXPECT_TRUE(ll.HasSubstring("MB, while max size is set to 3"));
  EXPECT_TRUE(ll.HasPrefix("Game successfully saved with size of 3."));
  // The file grows past the fixed size rather than being cut, and the save still counts as
  // successful.
  EXPECT_GT(sgs_psf->Read("SavedGames/0000000000_Manual.sav").size(), 3145728u);
  std::string strError;
  EXPECT_EQ(ReadState("save:/SavedGames/0000000000_Manual.sav", strError), strState);
  EXPECT_EQ(strError, "");
}

TEST_F(SavedGameSave, ASaveChangedAfterSigningFailsToOpen) {
  // Random bytes do not pack: the signed data fills the file's first 5000 bytes.
  std::mt19937 rng(5);
  for (char &ch : sgs_pti->ti_sim.ts_strState) ch = (char)(rng() & 0xFF);
  ASSERT_TRUE(Save("Signed", "Manual"));
  const std::string strFile = "SavedGames/0000000000_Manual.sav";
  const std::string strGood = sgs_psf->Read(strFile);
  // Each changed byte of the packed signed data, from its start to its end.
  for (size_t iByte : {(size_t)200, (size_t)1000, (size_t)4000}) {
    // Each round starts from the good bytes, so exactly one byte is wrong at a time. XOR with 0x40
    // flips one bit, which changes the byte whatever its value was.
    std::string strBad = strGood;
    strBad[iByte] ^= 0x40;
    sgs_psf->Write(strFile, strBad);
    std::string strError;
    const std::string strState = ReadState("save:/SavedGames/0000000000_Manual.sav", strError);
    EXPECT_NE(strError, "") << iByte;
    EXPECT_TRUE(strState != sgs_pti->ti_sim.ts_strState) << iByte;
  }
}

TEST_F(SavedGameSave, ASaveWhoseCommentWasEditedIsRefused) {
  ASSERT_TRUE(Save("Bound", "Manual"));
  const std::string strFile = "SavedGames/0000000000_Manual.sav";
  BOOL bFailed = FALSE;
  // The unedited file is probed first, to show that the refusal below comes from the edit alone.
  EXPECT_STREQ(ProbeWorldFileOfSavedGame("save:/SavedGames/0000000000_Manual.sav", bFailed), "Content/Levels/Test.wld");
  EXPECT_FALSE(bFailed);
  // The comment stands in the file as written; another level's name of the
  // same length in its place.
  std::string strBytes = sgs_psf->Read(strFile);
  const size_t iAt = strBytes.find("Content/Levels/Test.wld");
  ASSERT_NE(iAt, std::string::npos);
  // Both names have 23 characters, so nothing behind the comment moves and the packed data stays
  // intact. Only the comment changes; the signed data still names "Test.wld", and the two no
  // longer agree.
  strBytes.replace(iAt, 23, "Content/Levels/Evil.wld");
  sgs_psf->Write(strFile, strBytes);
  bFailed = FALSE;
  ProbeWorldFileOfSavedGame("save:/SavedGames/0000000000_Manual.sav", bFailed);
  EXPECT_TRUE(bFailed);
  // Loading it is refused.
  CLogLines ll(LL_ERROR);
  CSimulation sim;
  CSavedGame *psg = new (mdTypeOf<CSavedGame>()) CSavedGame;
  sim.RequestWorld("save:/SavedGames/0000000000_Manual.sav", psg, 2);
  EXPECT_TRUE(ll.HasSubstring("Saved game names another world than its signed data"));
  // The request must end before the loader is started; an error line alone would not be enough.
  EXPECT_FALSE(sim.sim_pwlLoader->IsRequested());
  obDeleteObject(psg);
}

TEST_F(SavedGameSave, TheMemoryStoreKeepsTheFilesInMemory) {
  gdmGetManager()->SetImplementation(new (mdTypeOf<CMemoryGameDataManagerImp>()) CMemoryGameDataManagerImp);
  ASSERT_TRUE(Save("Kept", "Manual"));
  std::string strError;
  // The store's files have a prefix of their own and no folder, and the same reader opens them.
  // The save folder on disk is not even created.
  EXPECT_EQ(ReadState("memorysavedgames:0000000000_Manual.sav", strError), sgs_pti->ti_sim.ts_strState);
  EXPECT_EQ(strError, "");
  EXPECT_TRUE(filFileExists("memorysavedgames:0000000000_Manual_Thumb.tga"));
  EXPECT_FALSE(sgs_psf->Exists("SavedGames"));
  EXPECT_EQ(ListIdentifiers(), std::vector<std::string>{"0000000000_Manual"});
  // It holds one saved game: no room for another.
  CGameDataJobID jid;
  gdjStartFreeSpaceTest(jid, 2);
  Collect<CTestForFreeSpaceJob>(jid, [](CTestForFreeSpaceJob &job) { EXPECT_EQ(job.tfsj_iResult, 0); });
  // A quick save deletes no other saved game to make room: it fails.
  EXPECT_FALSE(Save("Quick", "QuickSave"));
  EXPECT_EQ(ListIdentifiers(), std::vector<std::string>{"0000000000_Manual"});
}

TEST_F(SavedGameSave, WithoutARunningWorldNothingIsSaved) {
  sgs_pti->ti_sim.ts_bRunning = FALSE;
  CLogLines ll(LL_ALL);
  // The missing world shows up as the result of the create job, so the failure travels through the
  // queue like a success does.
  EXPECT_FALSE(Save("x", "Manual"));
  EXPECT_TRUE(ll.Has("Cannot save simulation state - not within a valid simulation.\n"));
  EXPECT_TRUE(ListIdentifiers().empty());
}

TEST_F(SavedGameSave, QuickSavesMakeRoomByDeletingTheOldest) {
  // With a limit of 10 and 10 present, the oldest goes and the new save is number 10. With a limit
  // of 0 all three go but the new one is still written; the manual save numbered 0 is left, so it
  // becomes 1. With a limit of 3 and one present, nothing is deleted.
  const struct {
    INDEX ctMax;
    INDEX ctPresent;
    INDEX ctAfter;
    const char *strNew;  // numbered after the newest saved game left
  } acase[] = {{10, 10, 10, "0000000010_QuickSave"}, {0, 3, 1, "0000000001_QuickSave"},
               {3, 1, 2, "0000000001_QuickSave"}};
  for (const auto &c : acase) {
    // A fresh manager lists the files present now.
    TearDown();
    SetUp();
    // Set after SetUp, because the TearDown at the start of each round puts the old limit back.
    prj_ctMaxQuickSaves = c.ctMax;
    for (INDEX i = 0; i < c.ctPresent; i++) {
      // Odd numbers get the kind in small letters, so the counting and deleting of quick saves
      // must ignore case.
      sgs_psf->Write(std::string("SavedGames/") + savFormatIdentifier(i, i % 2 ? "quicksave" : "QuickSave").ConstData() +
                         ".sav", "x");
    }
    sgs_psf->Write("SavedGames/0000000000_Manual.sav", "x");
    ASSERT_TRUE(Save("q", "QuickSave"));
    const std::vector<std::string> astr = ListIdentifiers();
    // The extra one is the manual save, which does not count towards the limit.
    ASSERT_EQ((INDEX)astr.size(), c.ctAfter + 1) << c.ctMax;
    EXPECT_EQ(astr.front(), c.strNew);
    // The oldest quick saves went first; the other saved game stays.
    const INDEX ctGone = c.ctPresent + 1 - c.ctAfter;
    for (INDEX i = 0; i < c.ctPresent; i++) {
      const std::string strFile = std::string("SavedGames/") +
                                  savFormatIdentifier(i, i % 2 ? "quicksave" : "QuickSave").ConstData() + ".sav";
      // For the three cases the number gone is 10+1-10 = 1, 3+1-1 = 3 and 1+1-2 = 0. Files
      // numbered below it must be gone and the rest must still be there.
      EXPECT_EQ(sgs_psf->Exists(strFile), i >= ctGone) << c.ctMax << " " << i;
    }
    EXPECT_TRUE(sgs_psf->Exists("SavedGames/0000000000_Manual.sav"));
  }
}

}  // namespace
