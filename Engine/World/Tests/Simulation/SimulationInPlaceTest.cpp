// A world run in place leaves the stock's file of its name for a file of its
// own: the name loads afresh while it runs, an existing copy's file is
// reused, and the simulation frees what it ran.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceProxy.h"

namespace {

class SimulationInPlace : public SimulationFixture {
protected:
  INDEX m_ctStockBefore = 0;

  void SetUp() override {
    SimulationFixture::SetUp();
    thrRegisterMainThread();
    svcStartResourceLoader();
    WriteEntityWorld("Temp/Simulation/InPlace.wld", 2, nullptr);
    m_ctStockBefore = resGetStockCount();
  }
  void TearDown() override {
    delete m_psim;
    m_psim = nullptr;
    resFreeUnusedProxies();
    svcStopResourceLoader();
    thrUnregisterMainThread();
    SimulationFixture::TearDown();
  }
  // The level as the stock gives it now (loaded when it holds none).
  static CWorld *Obtain(Ptr<CResource> &pHolder) {
    const Ptr<CWorld> pwo = resObtainWorld("Temp/Simulation/InPlace.wld", 0, 0);
    pHolder = pwo.Get();
    return pwo.Get();
  }
};

TEST_F(SimulationInPlace, PreparingTwiceByTheSameNameReusesTheCopysFileAndFreesItsEarlierWorld) {
  CSimulation sim;
  sim.sim_iInPlace = 1;
  Ptr<CResource> pres;
  CWorld *pwoFirst = Obtain(pres);
  ASSERT_NE(pwoFirst, nullptr);
  EXPECT_NE(resFindFileByName("Temp/Simulation/InPlace.wld"), nullptr);
  ASSERT_EQ(sim.PrepareWorld(pwoFirst, nullptr), pwoFirst);
  CResourceFile *prfRun = pwoFirst->GetFile();
  EXPECT_TRUE(simIsRunnableWorldFile(prfRun));
  // The stock no longer hands the running world out by its name.
  EXPECT_EQ(resFindFileByName("Temp/Simulation/InPlace.wld"), nullptr);
  EXPECT_EQ(resGetStockCount(), m_ctStockBefore + 1);
  const Handle<CWorld> hwoFirst(pwoFirst);
  pres = nullptr;

  // Loaded again: a fresh world, not the one that runs.
  CWorld *pwoSecond = Obtain(pres);
  ASSERT_NE(pwoSecond, nullptr);
  ASSERT_NE(pwoSecond, pwoFirst);
  EXPECT_EQ(pwoSecond->wo_cenEntities.Count(), 2);
  pres = nullptr;
  ASSERT_EQ(sim.PrepareWorld(pwoSecond, pwoFirst), pwoSecond);
  // The copy's file took the new world over, the earlier world went with
  // nothing left behind, and the name's file left the stock again.
  EXPECT_EQ(pwoSecond->GetFile(), prfRun);
  EXPECT_EQ(hwoFirst.Get(), nullptr);
  Ptr<CResource> presDefault = prfRun->GetDefaultResource();
  EXPECT_EQ(presDefault.Get(), pwoSecond);
  presDefault = nullptr;
  EXPECT_EQ(resGetStockCount(), m_ctStockBefore + 1);

  // No proxy of the name holds a world that is gone or running.
  CWorld *pwoThird = Obtain(pres);
  ASSERT_NE(pwoThird, nullptr);
  EXPECT_NE(pwoThird, pwoSecond);
  EXPECT_EQ(pwoThird->wo_cenEntities.Count(), 2);
  CResourceFile *prfThird = pwoThird->GetFile();
  pres = nullptr;
  // The name's proxy lets the third world go before its file does.
  resFreeUnusedProxies();
  obDeleteObject(prfThird);
  obDeleteObject(prfRun);
  EXPECT_EQ(resGetStockCount(), m_ctStockBefore);
}

TEST_F(SimulationInPlace, ACopyOfAnotherSourceOrTheWorldItselfIsNoCopyToReuse) {
  CSimulation sim;
  sim.sim_iInPlace = 1;
  // A runnable world of another level.
  CWorld *pwoOther = NewFileWorld();
  pwoOther->wo_pwsdSaveData = memNewObject<CWorldSaveData>();
  pwoOther->wo_pwsdSaveData->wsd_strWorldFN = wldMakeSourceFileName("Temp/Simulation/Other.wld");
  CResourceFile *prfOther = pwoOther->GetFile();
  Ptr<CResource> pres;
  CWorld *pwo = Obtain(pres);
  ASSERT_NE(pwo, nullptr);
  pres = nullptr;
  ASSERT_EQ(sim.PrepareWorld(pwo, pwoOther), pwo);
  EXPECT_NE(pwo->GetFile(), prfOther);
  EXPECT_EQ(prfOther->GetDefaultResource().Get(), pwoOther);
  // Already in a file of its own: it stays there.
  CResourceFile *prfRun = pwo->GetFile();
  ASSERT_EQ(sim.PrepareWorld(pwo, pwo), pwo);
  EXPECT_EQ(pwo->GetFile(), prfRun);
  obDeleteObject(prfRun);
  EXPECT_EQ(resGetStockCount(), m_ctStockBefore + 1);
}

TEST_F(SimulationInPlace, AStoppedWorldRunInPlaceIsFreedAndItsNameLoadsAgain) {
  sim_iRunWorldInPlace = 1;
  for (INDEX iRun = 0; iRun < 2; iRun++) {
    SCOPED_TRACE(iRun);
    delete m_psim;
    m_psim = new CSimulation;
    simSetCurrentSimulation(m_psim);
    m_psim->SetHolding(FALSE);
    m_psim->RequestWorld("Temp/Simulation/InPlace.wld", nullptr, 0);
    ASSERT_TRUE(StepUntilRunning(m_psim));
    CWorld *pwo = m_psim->GetWorld();
    ASSERT_NE(pwo, nullptr);
    EXPECT_EQ(pwo->wo_cenEntities.Count(), 2);
    EXPECT_TRUE(simIsRunnableWorldFile(pwo->GetFile()));
    const Handle<CWorld> hwo(pwo);
    CLogLines ll;
    m_psim->Stop();
    EXPECT_EQ(hwo.Get(), nullptr);
    EXPECT_FALSE(ll.HasPrefix("World Temp/Simulation/InPlace.wld couldn't be freed"));
    EXPECT_EQ(resGetStockCount(), m_ctStockBefore);
  }
}

}  // namespace
