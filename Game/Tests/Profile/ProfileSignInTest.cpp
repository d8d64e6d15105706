// Signing the profile in: the sign-in step loads the stored profile through a
// game-data job (or signs in a default "Player" at once without storage), a
// loaded profile is cleaned of values it cannot hold, and misuse trips the
// code guard.

#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/GameData/ProfileFiles.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Tests/ReflectedGraph.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Instance/InteractionSteps.h"
#include "Game/Fuzz/PlayerProfileFuzzing.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GameConstants.h"
#include "Game/Profile/ProfileSaving.h"
#include "Game/Profile/ProfileSignIn.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// SetUp calls this for each test, but the flag lets the work happen once per process. It has to
// come before the lookups by type name in SetUp, which need the declared types.
void DeclareAll(void) {
  static bool bDone = false;
  if (bDone) return;
  bDone = true;
  rgr::DeclareTypes({"Engine", "Input", "BrovikVimo_Project"});
  cvarTakeDefaultCopies();
}

// Holds the job thread until released, so that the jobs behind it wait.
class CBlockingJob : public CGameDataJob {
public:
  // Points to a flag owned by the test, which must outlive the job; the tests therefore wait for
  // the jobs before the flag goes out of scope.
  std::atomic<bool> *bj_pbRelease;
  explicit CBlockingJob(std::atomic<bool> *pbRelease) : bj_pbRelease(pbRelease) {}
  // Polls once a millisecond. Until the flag is set this does not return, so a test has to release
  // it before it waits for the jobs.
  void Execute(CGameDataManager &) override {
    while (!bj_pbRelease->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  BOOL IsKept(void) const override { return FALSE; }
};

// Signing in changes process-wide state: the current profile, the option variables and the tamper
// mark. The fixture saves all three, starts each test with no profile set and an own save folder,
// and puts everything back, so the tests do not depend on their order.
class ProfileSignIn : public ::testing::Test {
protected:
  std::unique_ptr<savtest::CSaveFolder> psi_psf;
  // The hinted variables as they were, put back after the test.
  std::unique_ptr<CProfileOptions2> psi_ppoVariables;
  std::unique_ptr<CProfileSystemOptions2> psi_psoVariables;
  ULONG psi_ulTampered = 0;
  CPlayerProfile *psi_pppBefore = nullptr;
  // Each test gets a new fixture object and with it a step that has not been started.
  CPlayerProfileSignIn psi_sis;

  void SetUp() override {
    DeclareAll();
    psi_ppoVariables = std::make_unique<CProfileOptions2>();
    psi_psoVariables = std::make_unique<CProfileSystemOptions2>();
    // TOSTRUCT copies the variables into the struct. It has to be done before a test signs in,
    // because signing in writes the profile's options over the variables.
    cvarSyncHintedCvars(mdFindDataTypeByName("CProfileOptions2"), psi_ppoVariables.get(), CVAR_HINT_PROFILEOPTION,
                        CVAR_SYNC_TOSTRUCT);
    cvarSyncHintedCvars(mdFindDataTypeByName("CProfileSystemOptions2"), psi_psoVariables.get(),
                        CVAR_HINT_SYSTEMOPTION, CVAR_SYNC_TOSTRUCT);
    psi_ulTampered = syn_ulTampered.load();
    psi_pppBefore = prjGetPlayerProfile();
    prjSetPlayerProfile(nullptr);
    svcStartGameDataJobs();
    psi_psf = std::make_unique<savtest::CSaveFolder>();
    // The profiles start once the job service and the save folder are there, and TearDown stops
    // them before either goes.
    prjStartPlayerProfiles();
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    prjStopPlayerProfiles();
    // Jobs may still be using the save folder, so they have to end before it is removed.
    gdmWaitForJobs();
    psi_psf.reset();
    svcStopGameDataJobs();
    prjSetPlayerProfile(psi_pppBefore);
    syn_ulTampered.store(psi_ulTampered);
    // FROMSTRUCT is the way back: the values saved in SetUp overwrite what the test's sign-in left
    // in the variables.
    cvarSyncHintedCvars(mdFindDataTypeByName("CProfileOptions2"), psi_ppoVariables.get(), CVAR_HINT_PROFILEOPTION,
                        CVAR_SYNC_FROMSTRUCT);
    cvarSyncHintedCvars(mdFindDataTypeByName("CProfileSystemOptions2"), psi_psoVariables.get(),
                        CVAR_HINT_SYSTEMOPTION, CVAR_SYNC_FROMSTRUCT);
  }

  // Returns only when the job is done, so the file is in place before the caller starts a load.
  void Store(CPlayerProfile &pp) {
    StartSavePlayerProfileJob(&pp);
    gdmWaitForJobs();
  }
  // Steps the sign-in until it finished (or a bound of tries passed).
  INDEX StepUntilFinished(void) {
    INDEX iResult = ISR_RUNNING;
    // At most 3000 tries with 2 ms of sleep between them, so at least six seconds before giving
    // up. The result is then still ISR_RUNNING, which fails the caller's check instead of hanging
    // the test.
    for (INDEX i = 0; i < 3000 && iResult == ISR_RUNNING; i++) {
      iResult = psi_sis.Step();
      if (iResult == ISR_RUNNING) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return iResult;
  }
};

TEST_F(ProfileSignIn, WithoutStorageADefaultPlayerIsSignedInAtOnce) {
  CGameDataManagerImp *pgdmi = gdmGetManager()->GetImplementation();
  // Saving is off only around Start and is put back before the first check, so a failing assertion
  // cannot leave it off for later tests.
  pgdmi->gdmi_bSavingEnabled = FALSE;
  // Any value other than the default 4 would do: it shows below that the sign-in really wrote the
  // variable.
  prj_iGameOptionCrosshair = 7;
  const BOOL bStarted = psi_sis.Start();
  pgdmi->gdmi_bSavingEnabled = TRUE;
  // TRUE means the sign-in is complete and no Step is needed. With storage, Start answers FALSE
  // and Step has to be called until it finishes.
  EXPECT_EQ(bStarted, TRUE);
  CPlayerProfile *ppp = prjGetSignedInProfile();
  ASSERT_NE(ppp, nullptr);
  EXPECT_STREQ(ppp->pp_strName, "Player");
  EXPECT_EQ(prjGetPlayerProfile(), ppp);
  EXPECT_EQ(prjIsProfileLoadPending(), FALSE);
  // The default options went to their variables.
  EXPECT_EQ(prj_iGameOptionCrosshair, 4);
  ASSERT_NE(ppp->po_poOptions.po_pibBindings, nullptr);
  EXPECT_EQ(ppp->po_poOptions.po_pibBindings->ip_iVersion, INP_PLAYER_BINDINGS_VERSION);
  // The default environment's user is its number.
  EXPECT_EQ(prjGetSignInUserName(), "0");
}

TEST_F(ProfileSignIn, WithoutACurrentProfileTheDefaultOneIsGiven) {
  CPlayerProfile *pppTemporary = prjGetTemporaryProfile();
  ASSERT_NE(pppTemporary, nullptr);
  EXPECT_EQ(prjGetPlayerProfile(), pppTemporary);
  // Clearing the current profile does not leave the game without one: the same default object is
  // given again.
  prjSetPlayerProfile(nullptr);
  EXPECT_EQ(prjGetPlayerProfile(), pppTemporary);
  // A signed-in profile is current; once it is gone the default is again.
  CPlayerProfile *ppp = prjCreateDefaultProfile();
  ASSERT_NE(ppp, nullptr);
  EXPECT_EQ(prjGetPlayerProfile(), ppp);
  // The pointer is dead after this call; only the fallback is checked.
  prjDeleteProfile(ppp);
  EXPECT_EQ(prjGetPlayerProfile(), pppTemporary);
  // Without the profiles service there is none at all.
  prjStopPlayerProfiles();
  EXPECT_EQ(prjGetPlayerProfile(), nullptr);
  prjStartPlayerProfiles();
  // Both sides are asked for anew, since pppTemporary belongs to the service that was stopped
  // above.
  EXPECT_EQ(prjGetPlayerProfile(), prjGetTemporaryProfile());
}

TEST_F(ProfileSignIn, StepRunsWhileTheLoadRunsAndAMissingFileSignsInTheDefault) {
  std::atomic<bool> bRelease{false};
  // Queued ahead of the load, this job holds it back, so the two ISR_RUNNING answers below do not
  // depend on how fast the disk is.
  gdmAddJob(new CBlockingJob(&bRelease));
  EXPECT_EQ(psi_sis.Start(), FALSE);
  EXPECT_EQ(prjIsProfileLoadPending(), TRUE);
  EXPECT_EQ(psi_sis.Step(), ISR_RUNNING);
  EXPECT_EQ(psi_sis.Step(), ISR_RUNNING);
  EXPECT_EQ(prjGetSignedInProfile(), nullptr);
  // While the load is pending there is still a current profile for callers to read, though nobody
  // is signed in.
  EXPECT_TRUE(prjIsTemporaryProfile(prjGetPlayerProfile()));
  // The release has to come before the wait, which would otherwise never return.
  bRelease = true;
  gdmWaitForJobs();
  // The frame the load finished in finishes the step.
  EXPECT_EQ(psi_sis.Step(), ISR_FINISHED);
  // Nothing was stored in this test's folder, so the load finds no file and the default profile
  // takes its place.
  ASSERT_NE(prjGetSignedInProfile(), nullptr);
  EXPECT_STREQ(prjGetSignedInProfile()->pp_strName, "Player");
  EXPECT_EQ(prjIsProfileLoadPending(), FALSE);
}

// The start screen's list: running while the load runs, done once it
// finished and the steps behind the sign-in ran; reset, it signs out.
TEST_F(ProfileSignIn, TheStepListWaitsForTheLoadThenRunsTheRest) {
  std::atomic<bool> bRelease{false};
  gdmAddJob(new CBlockingJob(&bRelease));
  CInteractionHandler ih;
  prjRegisterInteractionSteps(ih);
  EXPECT_EQ(ih.Process(), ISR_RUNNING);
  EXPECT_EQ(ih.Process(), ISR_RUNNING);
  // The list stays busy for as long as the sign-in step waits for its load.
  EXPECT_EQ(ih.ih_bBusy, TRUE);
  bRelease = true;
  gdmWaitForJobs();
  // The pass that finishes the last step still runs; the next is done.
  EXPECT_EQ(ih.Process(), ISR_RUNNING);
  // Busy already drops in the pass that ran the last step, one pass before Process answers
  // ISR_FINISHED.
  EXPECT_EQ(ih.ih_bBusy, FALSE);
  ASSERT_NE(prjGetSignedInProfile(), nullptr);
  EXPECT_EQ(ih.Process(), ISR_FINISHED);
  // Resetting the list resets the sign-in step in it, and that is what signs the player out.
  ih.ResetAll();
  EXPECT_EQ(prjGetSignedInProfile(), nullptr);
  EXPECT_TRUE(prjIsTemporaryProfile(prjGetPlayerProfile()));
}

TEST_F(ProfileSignIn, AStoredProfileIsSignedInWithWhatItCanHold) {
  CPlayerProfile *pppStored = prjNewPlayerProfile("Stored");
  pppStored->pp_poOptions2.po_iGameOptionCrosshair = 2;
  pppStored->pp_poOptions2.po_strGameOptionPlayerName = "Brovik";
  pppStored->pp_psoSystemOptions.pso_fMusicVolume = 0.25f;
  pppStored->po_poOptions.po_pibBindings->ip_iVersion = 5;
  // 3 and 6 can be held and 7 cannot, so the upper limit is tested from both sides. -1 and the
  // largest 32-bit value cover a negative and a huge number.
  for (INDEX iDifficulty : {3, 7, -1, 6, 0x7FFFFFFF}) {
    CProfileLevelStats &pls = pppStored->pp_aplsLevelsStats.Push();
    pls.pls_gtlsSingle.gtls_gdDifficulty = iDifficulty;
    pls.pls_gtlsCoop.gtls_gdDifficulty = iDifficulty;
  }
  Store(*pppStored);
  // The original is gone before the sign-in, so whatever is found afterwards was read from the
  // file.
  prjDestroyProfile(pppStored);

  // Has to exist before the load, because the warning about the bindings is counted from it
  // further down.
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(psi_sis.Start(), FALSE);
  EXPECT_EQ(StepUntilFinished(), ISR_FINISHED);
  CPlayerProfile *ppp = prjGetSignedInProfile();
  ASSERT_NE(ppp, nullptr);
  // The profile was stored under the name "Stored", yet the signed-in one is "Player": the name it
  // was created with does not come back.
  EXPECT_STREQ(ppp->pp_strName, "Player");
  EXPECT_EQ(prjGetPlayerProfile(), ppp);
  EXPECT_EQ(prj_iGameOptionCrosshair, 2);
  EXPECT_STREQ(prj_strGameOptionPlayerName, "Brovik");
  // Unknown difficulties count as never played.
  const INDEX aiExpected[] = {3, GD_NONE, GD_NONE, 6, GD_NONE};
  ASSERT_EQ(ppp->pp_aplsLevelsStats.Count(), 5);
  for (INDEX i = 0; i < 5; i++) {
    EXPECT_EQ(ppp->pp_aplsLevelsStats[i].pls_gtlsSingle.gtls_gdDifficulty, aiExpected[i]) << i;
    EXPECT_EQ(ppp->pp_aplsLevelsStats[i].pls_gtlsCoop.gtls_gdDifficulty, aiExpected[i]) << i;
  }
  // Bindings of version 5 are reset.
  EXPECT_EQ(ll.Count(LL_WARNING, "Resetting player input bindings to defaults due to the version mismatch '5->6'.\n"),
            1);
  EXPECT_EQ(ppp->po_poOptions.po_pibBindings->ip_iVersion, INP_PLAYER_BINDINGS_VERSION);
  // Replacing bad difficulties leaves the scores and their check words intact, so cleaning does
  // not count as tampering.
  EXPECT_EQ(syn_ulTampered.load(), psi_ulTampered);

  // Resetting the finished step signs the player out; the temporary profile
  // stands in again.
  psi_sis.m_bFinished = TRUE;
  // The step was driven by hand here, so the finished flag was set by hand too; Reset clears it
  // again.
  EXPECT_EQ(psi_sis.Reset(), 0);
  EXPECT_EQ(prjGetSignedInProfile(), nullptr);
  EXPECT_TRUE(prjIsTemporaryProfile(prjGetPlayerProfile()));
  EXPECT_EQ(prjGetSignInUserName(), "");
  EXPECT_EQ(psi_sis.m_bFinished, FALSE);
}

TEST_F(ProfileSignIn, AnEditedScoreMarksTheGameAsTampered) {
  syn_ulTampered.store(0);
  CPlayerProfile *ppp = prjNewPlayerProfile("Edited");
  CProfileLevelStats &pls = ppp->pp_aplsLevelsStats.Push();
  pls.pls_gtlsSingle.gtls_uqScore.Set(100);
  // Set stored 100 along with its check word. This writes the value behind its back, so the two no
  // longer agree when the profile is signed in.
  pls.pls_gtlsSingle.gtls_uqScore.sq_ssLow.ss_slValue = 100000;
  prjSignInLoadedProfile(ppp);
  // A tampered profile is still signed in; only the game is marked.
  EXPECT_EQ(prjGetSignedInProfile(), ppp);
  EXPECT_NE(syn_ulTampered.load(), 0u);
}

TEST_F(ProfileSignIn, MisuseTripsTheCodeGuardAndChangesNothing) {
  CPlayerProfile *pppTemporary = prjGetTemporaryProfile();
  ASSERT_NE(pppTemporary, nullptr);
  // The count runs through the whole test: each misuse trips a site of its own and adds exactly
  // one, up to five at the end.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  prjDeleteProfile(pppTemporary);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(prjGetTemporaryProfile(), pppTemporary);
  EXPECT_EQ(prjGetPlayerProfile(), pppTemporary);
  prjDeleteProfile(nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  // Finishing without a load.
  EXPECT_EQ(prjFinishProfileLoad(), TRUE);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 3);

  // Signed in: no second default, no load.
  CPlayerProfile *ppp = prjCreateDefaultProfile();
  ASSERT_NE(ppp, nullptr);
  // With a profile signed in the call gives null and leaves that profile in place.
  EXPECT_EQ(prjCreateDefaultProfile(), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 4);
  prjStartProfileLoad();
  // The refused start must not leave a load pending, since nothing would ever finish it.
  EXPECT_EQ(prjIsProfileLoadPending(), FALSE);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 5);
  EXPECT_EQ(prjGetSignedInProfile(), ppp);
  // Deleting the signed-in profile signs it out.
  prjDeleteProfile(ppp);
  EXPECT_EQ(prjGetSignedInProfile(), nullptr);
  EXPECT_EQ(prjGetPlayerProfile(), pppTemporary);
}

TEST_F(ProfileSignIn, ResettingTheAutomaticStartKeepsThePlayerSignedIn) {
  CPlayerProfile *ppp = prjCreateDefaultProfile();
  CAutoStartInteractionStep as;
  as.m_bFinished = TRUE;
  as.Reset();
  EXPECT_EQ(as.m_bFinished, FALSE);
  // Unlike the sign-in step, this one clears only its own finished flag when reset.
  EXPECT_EQ(prjGetSignedInProfile(), ppp);
}

// Stored bytes, whole and damaged, through the reader, the sign-in and the
// sign-out of the fuzz entry point.
TEST_F(ProfileSignIn, OutsideBytesSignInOnlyWhatReads) {
  CPlayerProfile *pppSeed = prjNewPlayerProfile("Seed");
  pppSeed->po_poOptions.po_pibBindings->ip_iVersion = 3;
  // Out of range but readable, like the version 3 above and the difficulty 99 below: the seed must
  // read as a whole, so that the cleaning gets something to do.
  pppSeed->pp_poOptions2.po_fMouseSensitivity = 1e30f;
  CProfileLevelStats &pls = pppSeed->pp_aplsLevelsStats.Push();
  pls.pls_strLevelPath = "Content/Levels/A.wld";
  pls.pls_gtlsCoop.gtls_gdDifficulty = 99;
  CStreamStack ss;
  CExceptionContext ec;
  savPrepareProfileStack_t(ec, ss, mdFindDataTypeByName("CPlayerProfile"), pppSeed, 98304);
  prjDestroyProfile(pppSeed);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // The bottom stream holds the finished bytes as they would lie in the file. They are copied out
  // before Finish_t ends the stack.
  CStream &strmBytes = ss.GetBottomStream();
  std::string strSeed((size_t)strmBytes.GetSize(), '\0');
  strmBytes.SetPos_t(ec, 0);
  strmBytes.Read_t(ec, strSeed.data(), (SLONG)strSeed.size());
  ss.Finish_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();

  CLogLines ll(LL_ALL);
  auto Run = [](const std::string &str) { return prjFuzzProfileBytes((const uint8_t *)str.data(), str.size()); };
  EXPECT_EQ(Run(strSeed), TRUE);
  EXPECT_EQ(Run(std::string()), FALSE);
  // Even a file that lacks just its last byte is refused, not read as far as it goes.
  for (size_t ct : {size_t(1), size_t(8), strSeed.size() / 2, strSeed.size() - 1}) {
    EXPECT_EQ(Run(strSeed.substr(0, ct)), FALSE) << ct;
  }
  // XOR with 0x5A changes any byte, so each round damages exactly one, every seventh in turn. The
  // answer is not checked; what counts is that the call returns and that nobody is left signed in
  // at the end.
  for (size_t i = 0; i < strSeed.size(); i += 7) {
    std::string strDamaged = strSeed;
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    Run(strDamaged);
  }
  EXPECT_EQ(prjGetSignedInProfile(), nullptr);
}

}  // namespace
