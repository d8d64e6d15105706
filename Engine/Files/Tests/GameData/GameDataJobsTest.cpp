#include "Engine/Files/Tests/GameData/GdmTestUtil.h"
#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Platform/PlatformEvent.h"
#include "Platform/Tests/TestThreads.h"
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace {

// What the test jobs did, in the order they did it.
struct SGdjRecord {
  std::mutex r_mx;
  std::vector<ULONG> r_aulRan;
  INDEX r_ctDeleted = 0;
};

class CGdjTestJob : public CGameDataJob {
public:
  SGdjRecord *tj_prec;
  BOOL tj_bKept;
  CPlatformEvent *tj_ppeHold = nullptr;  // waited for before the job ends

  CGdjTestJob(SGdjRecord *prec, BOOL bKept) : tj_prec(prec), tj_bKept(bKept) {}
  ~CGdjTestJob() override {
    std::lock_guard<std::mutex> lg(tj_prec->r_mx);
    tj_prec->r_ctDeleted++;
  }
  void Execute(CGameDataManager &) override {
    if (tj_ppeHold != nullptr) tj_ppeHold->Wait();
    std::lock_guard<std::mutex> lg(tj_prec->r_mx);
    tj_prec->r_aulRan.push_back(gdj_ulJobID);
  }
  BOOL IsKept(void) const override { return tj_bKept; }
};

class GameDataJobs : public CGdmServiceTest {
protected:
  SGdjRecord gdj_rec;

  CGdjTestJob *NewJob(BOOL bKept) { return new CGdjTestJob(&gdj_rec, bKept); }
  std::vector<ULONG> Ran(void) {
    std::lock_guard<std::mutex> lg(gdj_rec.r_mx);
    return gdj_rec.r_aulRan;
  }
};

TEST_F(GameDataJobs, ResultsAreTakenInQueueOrderEvenWhenLaterJobsRan) {
  CGdjTestJob *pA = NewJob(TRUE);
  CGdjTestJob *pB = NewJob(TRUE);
  CGdjTestJob *pC = NewJob(TRUE);
  const ULONG ulA = gdmAddJob(pA);
  const ULONG ulB = gdmAddJob(pB);
  const ULONG ulC = gdmAddJob(pC);
  EXPECT_EQ(ulB, ulA + 1);
  EXPECT_EQ(ulC, ulB + 1);
  ASSERT_TRUE(WaitUntilTrue([&] { return gdmIsJobDone(ulC); }));
  EXPECT_EQ(Ran(), (std::vector<ULONG>{ulA, ulB, ulC}));

  // B ran, but A is still first.
  EXPECT_TRUE(gdmIsJobDone(ulB));
  EXPECT_EQ(gdmGetFinishedJob(ulB), nullptr);
  EXPECT_EQ(gdmGetFinishedJob(ulA), pA);
  gdmRemoveJob(ulA);
  EXPECT_EQ(gdmGetFinishedJob(ulB), pB);
  EXPECT_EQ(gdj_rec.r_ctDeleted, 1);

  // The job thread's id was given to the manager before the jobs ran.
  EXPECT_EQ(gdmGetManager()->GetImplementation()->gdmi_ulThreadID, res_ptpGameDataJobs->GetThreadID(0));
  gdmRemoveJob(ulB);
  gdmRemoveJob(ulC);
  EXPECT_EQ(gdmGetJobCount(), 0);
}

TEST_F(GameDataJobs, AJobThatIsNotKeptIsGoneRightAfterItRan) {
  // An identifier that is not listed counts as done.
  EXPECT_TRUE(gdmIsJobDone(987654));
  EXPECT_EQ(gdmGetFinishedJob(987654), nullptr);

  const ULONG ulGone = gdmAddJob(NewJob(FALSE));
  CGdjTestJob *pKept = NewJob(TRUE);
  CGameDataJobID jid;
  jid.Start(pKept);
  ASSERT_TRUE(WaitUntilTrue([&] { return gdmIsJobDone(jid.gdjid_ulJobID); }));
  EXPECT_EQ(Ran(), (std::vector<ULONG>{ulGone, jid.gdjid_ulJobID}));
  EXPECT_EQ(gdmGetJobCount(), 1);
  EXPECT_EQ(gdj_rec.r_ctDeleted, 1);

  // The kept job is now first; taking its result releases it and the
  // identifier.
  {
    CGameDataJobResult<CGdjTestJob> res(jid);
    EXPECT_EQ(res.Get(), pKept);
  }
  EXPECT_EQ(jid.gdjid_ulJobID, (ULONG)-1);
  EXPECT_EQ(gdmGetJobCount(), 0);
  EXPECT_EQ(gdj_rec.r_ctDeleted, 2);
  EXPECT_TRUE(res_seGameDataJobs.IsSet());
}

TEST_F(GameDataJobs, FinishingWaitsAndRemovingAnUnrunJobMeansItNeverRuns) {
  CPlatformEvent peHold(TRUE, FALSE);
  CGdjTestJob *pBlocker = NewJob(TRUE);
  pBlocker->tj_ppeHold = &peHold;
  const ULONG ulBlocker = gdmAddJob(pBlocker);
  const ULONG ulDropped = gdmAddJob(NewJob(TRUE));
  const ULONG ulLast = gdmAddJob(NewJob(TRUE));

  // Not done while the thread is held: the all-jobs-done event is reset.
  EXPECT_FALSE(gdmIsJobDone(ulDropped));
  gdmRemoveJob(ulDropped);
  EXPECT_EQ(gdj_rec.r_ctDeleted, 1);
  peHold.Set();
  gdmFinishJob(ulBlocker);
  gdmFinishJob(ulLast);
  gdmWaitForJobs();
  EXPECT_EQ(Ran(), (std::vector<ULONG>{ulBlocker, ulLast}));
  EXPECT_EQ(gdmGetJobCount(), 0);
  EXPECT_EQ(gdj_rec.r_ctDeleted, 3);

  // A null job queues nothing and keeps the identifier.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CGameDataJobID jid;
  jid.gdjid_ulJobID = 77;
  jid.Start(nullptr);
  EXPECT_EQ(jid.gdjid_ulJobID, 77UL);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(GameDataJobs, ARemovedRunningJobIsDeletedWhenItEnds) {
  CPlatformEvent peHold(TRUE, FALSE);
  CGdjTestJob *pJob = NewJob(TRUE);
  pJob->tj_ppeHold = &peHold;
  const ULONG ulJob = gdmAddJob(pJob);
  // Give the job thread time to enter the job; either way the job must be
  // deleted exactly once and never touched afterwards.
  pltSleepMilliseconds(20);
  gdmRemoveJob(ulJob);
  EXPECT_EQ(gdmGetJobCount(), 0);
  peHold.Set();
  gdmWaitForJobs();
  ASSERT_TRUE(WaitUntilTrue([&] {
    std::lock_guard<std::mutex> lg(gdj_rec.r_mx);
    return gdj_rec.r_ctDeleted == 1;
  }));
}

TEST_F(GameDataJobs, CancellingFreesTheHolderAtOnceAndTakingWantsAnEnumeration) {
  // A holder whose job still runs is free again at once; the job goes when
  // it ends.
  CPlatformEvent peHold(TRUE, FALSE);
  CGdjTestJob *pJob = NewJob(TRUE);
  pJob->tj_ppeHold = &peHold;
  CGameDataJobID jid;
  jid.Start(pJob);
  ASSERT_TRUE(jid.IsPending());
  gdjCancelJob(jid);
  EXPECT_FALSE(jid.IsPending());
  EXPECT_EQ(gdmGetJobCount(), 0);
  gdjCancelJob(jid);
  peHold.Set();
  gdmWaitForJobs();
  ASSERT_TRUE(WaitUntilTrue([&] {
    std::lock_guard<std::mutex> lg(gdj_rec.r_mx);
    return gdj_rec.r_ctDeleted == 1;
  }));
  // A finished job of another kind gives no saved games: the guard trips
  // and the job is released all the same.
  jid.Start(NewJob(TRUE));
  gdmWaitForJobs();
  CSavedGameList apsg;
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(gdjTakeSavedGames(jid, apsg));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_FALSE(jid.IsPending());
  EXPECT_EQ(gdmGetJobCount(), 0);
  // An empty holder gives none.
  EXPECT_FALSE(gdjTakeSavedGames(jid, apsg));
}

// A create job that reports the result it is given once let go.
class CGdjTestCreateJob : public CCreateSavedGameJob {
public:
  BOOL tcj_bGives = FALSE;
  CPlatformEvent *tcj_ppeHold = nullptr;
  void Execute(CGameDataManager &) override {
    if (tcj_ppeHold != nullptr) tcj_ppeHold->Wait();
    csgj_bResult = tcj_bGives;
  }
};

TEST_F(GameDataJobs, TheSaveResultIsTakenOnceTheCreateJobHasRun) {
  for (BOOL bGives : {TRUE, FALSE}) {
    CPlatformEvent peHold(TRUE, FALSE);
    CGdjTestCreateJob *pjob = new CGdjTestCreateJob;
    pjob->tcj_bGives = bGives;
    pjob->tcj_ppeHold = &peHold;
    CGameDataJobID jid;
    jid.Start(pjob);
    ASSERT_TRUE(jid.IsPending());
    BOOL bSuccess = 7;
    // Still running: nothing taken, the holder kept.
    EXPECT_FALSE(gdjTakeSaveResult(jid, bSuccess));
    EXPECT_EQ(bSuccess, 7);
    EXPECT_TRUE(jid.IsPending());
    peHold.Set();
    gdmWaitForJobs();
    EXPECT_TRUE(gdjTakeSaveResult(jid, bSuccess));
    EXPECT_EQ(bSuccess, bGives);
    EXPECT_FALSE(jid.IsPending());
    EXPECT_EQ(gdmGetJobCount(), 0);
    EXPECT_FALSE(gdjTakeSaveResult(jid, bSuccess));
  }
}

}  // namespace

namespace {

TEST(GameDataJobsWithoutService, NothingIsQueuedAndNothingLeaks) {
  ASSERT_EQ(res_ptpGameDataJobs, nullptr);
  SGdjRecord rec;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(gdmAddJob(new CGdjTestJob(&rec, TRUE)), (ULONG)-1);
  EXPECT_EQ(rec.r_ctDeleted, 1);
  EXPECT_EQ(gdmGetJobCount(), 0);
  // Without a manager the starters queue nothing either.
  ASSERT_EQ(gdmGetManager(), nullptr);
  CGameDataJobID jid;
  gdjStartEnumerateSavedGames(jid);
  EXPECT_FALSE(jid.IsPending());
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports + 1);
}

}  // namespace
