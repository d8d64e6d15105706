// A running level saved through the game-data jobs: the prepare job puts
// the simulation's state in memory, the create job writes the four files of
// a quick save; the listing finds it, its data names the level, its state
// loads back as a saved game that resumes the waiting script, and deleting
// it removes its files.

#include "Game/Project/Running/NullProjectInstance.h"
#include "Engine/World/Tests/EndToEnd/LevelRunSupport.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <functional>
#include <memory>

namespace {

// The project instance whose simulation the saving reads.
class CE2eSaveInstance : public CNullProjectInstance {
public:
  CSimulation *esi_psim = nullptr;
  BOOL SimulationStep(void) override { return FALSE; }
  CSimulation *GetSimulation(void) override { return esi_psim; }
};

class SavedGameRun : public LevelRunFixture {
protected:
  // On the engine heap: jobs refer to it by a weak handle.
  CE2eSaveInstance *sgr_pinst = nullptr;
  std::unique_ptr<savtest::CSaveFolder> sgr_psf;

  void SetUp() override {
    LevelRunFixture::SetUp();
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    svcStartGameDataJobs();
    sgr_psf = std::make_unique<savtest::CSaveFolder>();
    sgr_pinst = new CE2eSaveInstance;
    sysSetCurrentInstance(sgr_pinst);
  }
  void TearDown() override {
    gdmWaitForJobs();
    sgr_psf.reset();
    svcStopGameDataJobs();
    sysSetCurrentInstance(nullptr);
    delete sgr_pinst;
    sgr_pinst = nullptr;
    LevelRunFixture::TearDown();
  }

  // Takes the job's result once it is the current finished one. Meanwhile
  // the main loop goes on stepping the simulation, which must not tick while
  // a saving job reads the world.
  // Stepping the simulation while waiting for a job: it must not tick while
  // a saving job reads the world.
  void StepWhileWaiting(void) {
    if (m_psim == nullptr) return;
    const Time tmBefore = m_psim->GetCurrentTime();
    const BOOL bHeld = svgIsWorldHeldForSaving();
    m_psim->Step();
    if (bHeld) { EXPECT_EQ(m_psim->GetCurrentTime(), tmBefore); }
  }
  template<class T> void Collect(CGameDataJobID &jid, const std::function<void(T &)> &pfTake) {
    savtest::CollectJob<T>(jid, pfTake, [this]() { StepWhileWaiting(); });
  }
  std::vector<std::string> ListIdentifiers(void) {
    return savtest::ListSavedGameIdentifiers([this]() { StepWhileWaiting(); });
  }
  static std::string ReadState(const char *strFile) {
    std::string strError;
    const std::string strState = savtest::ReadSavedState(strFile, strError);
    EXPECT_TRUE(strError.empty()) << strError;
    return strState;
  }
};

}  // namespace

TEST_F(SavedGameRun, ARunningLevelIsSavedListedReadLoadedAndDeleted) {
  WriteLevel(e2e_strLevelFile);
  StartLevel(e2e_strLevelFile, nullptr);
  sgr_pinst->esi_psim = m_psim;

  CLogLines ll;
  CSavingRecord sr;
  svgQueueSaveJobs(sr, "Level save", "QuickSave", TRUE, FALSE);
  Collect<CPrepareSavedGameJob>(sr.sr_jidPrepare, [](CPrepareSavedGameJob &) {});
  BOOL bSaved = FALSE;
  Collect<CCreateSavedGameJob>(sr.sr_jidCreate, [&](CCreateSavedGameJob &job) { bSaved = job.csgj_bResult; });
  ASSERT_TRUE(bSaved);
  EXPECT_FALSE(svgIsWorldHeldForSaving());
  EXPECT_TRUE(ll.HasPrefix("In memory saved game created successfully with size of "));
  EXPECT_TRUE(ll.HasSubstring("MB(12.00MB) in "));
  EXPECT_TRUE(ll.HasPrefix("Game successfully saved with size of "));
  EXPECT_TRUE(ll.HasSubstring(". (save:/SavedGames/0000000000_QuickSave.sav)\n"));
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, ""), 0) << ll.Lines()[0];
  const std::string strBase = "SavedGames/0000000000_QuickSave";
  const char *astrSuffixes[] = {".sav", "_Name.nfo", "_Info.nfo", "_Thumb.tga"};
  for (const char *strSuffix : astrSuffixes) EXPECT_TRUE(sgr_psf->Exists(strBase + strSuffix)) << strSuffix;
  EXPECT_EQ(sgr_psf->Read(strBase + "_Name.nfo"), "\xEF\xBB\xBFLevel save");

  // Listed, and its data names the running level.
  ASSERT_EQ(ListIdentifiers(), std::vector<std::string>{"0000000000_QuickSave"});
  CSavedGame *psg = gdmGetManager()->GetSavedGame(0);
  ASSERT_NE(psg, nullptr);
  CGameDataJobID jid;
  gdjStartQuerySavedGameData(jid, psg);
  Collect<CGetSavedGameDataJob>(jid, [&](CGetSavedGameDataJob &job) {
    EXPECT_NE(std::string(job.gsgdj_strInfo).find(std::string("Level.FileName;=") + e2e_strLevelFile + ";"),
              std::string::npos);
    EXPECT_STREQ(job.gsgdj_strWorldFileName, e2e_strLevelFile);
    EXPECT_FALSE(job.gsgdj_bWorldNameFailed);
    EXPECT_TRUE(job.gsgdj_bWorldExists);
  });

  // Its state is the world as it was: loaded as a saved game, the script
  // that waited for its second when the game was saved prints once, later.
  const std::string strState = ReadState("save:/SavedGames/0000000000_QuickSave.sav");
  ASSERT_FALSE(strState.empty());
  StopLevel();
  sgr_pinst->esi_psim = nullptr;
  ASSERT_EQ(wldtWriteFile(e2e_strRestoredFile, strState), "");
  CLogLines llLoaded;
  CSavedGame *psgLoaded = new (mdTypeOf<CSavedGame>()) CSavedGame;
  StartLevel(e2e_strRestoredFile, psgLoaded);
  EXPECT_EQ(std::string(m_psim->GetWorldFileName().ConstData()), e2e_strLevelFile);
  Ticks(12);
  EXPECT_EQ(llLoaded.Count(LL_ALL, "Level script: one second later"), 1);
  EXPECT_FALSE(llLoaded.HasSubstring("Level script: started"));
  StopLevel();
  obDeleteObject(psgLoaded);

  StartDeleteSavedGameJob(psg);
  gdmWaitForJobs();
  for (const char *strSuffix : astrSuffixes) EXPECT_FALSE(sgr_psf->Exists(strBase + strSuffix)) << strSuffix;
  EXPECT_TRUE(ListIdentifiers().empty());
}
