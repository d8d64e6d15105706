// The menu simulation on its own: its start, its step through a world's
// load, its drawing without a view and its release, each leaving the
// program's current application state, network interface, simulation and
// time as they were.

#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/WorldFile.h"
#include "Network/Interfaces/LocalInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <gtest/gtest.h>
#include <string>

namespace {

CScriptInterface *MstCreateInterface(void) { return scrCreateInterface(); }

constexpr COLOR MST_CLEAR = 0xFF000000UL;

// The program's side as the test sets it before each call.
struct SMstCurrent {
  IProjectInstance *mc_ppi = nullptr;
  CNetworkInterface *mc_pni = nullptr;
  CSimulation *mc_psim = nullptr;
  Time mc_tm{0};
  bool operator==(const SMstCurrent &mc) const {
    return mc_ppi == mc.mc_ppi && mc_pni == mc.mc_pni && mc_psim == mc.mc_psim && mc_tm == mc.mc_tm;
  }
};
SMstCurrent MstCurrent(void) {
  return SMstCurrent{appGetCurrentState(), netGetNetworkInterface(), simGetCurrentSimulation(), tim_tmCurrentTime};
}

class MenuSimulation : public HudDrawingFixture {
protected:
  std::unique_ptr<CFileTestRoot> mst_pftr;
  std::unique_ptr<CCoreFileTypesScope> mst_pcft;
  IProjectInstance *mst_ppiWas = nullptr;
  CNetworkInterface *mst_pniWas = nullptr;
  CSimulation *mst_psimWas = nullptr;
  CProjectInstance *mst_ppiProjectWas = nullptr;
  Time mst_tmWas{0};
  // The worlds' start draws random numbers.
  SRandomState mst_rsWas = mth_rsRandom;
  // A stopped world must not clean up the stock under what other tests of
  // the process keep by raw pointers.
  INDEX mst_bBlockCleanupWas = net_bBlockStockCleanup;
  CNullProjectInstance mst_npi;  // the program's state meanwhile
  CNetworkInterface mst_ni;      // and its interface
  CDrawPort mst_dp;
  // A world file of the test's own name: the stock never mixes two tests'.
  std::string mst_strWorld;

  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    mst_pcft = std::make_unique<CCoreFileTypesScope>();
    sltDeclareScriptLua("Engine");
    mst_pftr = std::make_unique<CFileTestRoot>();
    mst_ppiWas = appGetCurrentState();
    mst_pniWas = netGetNetworkInterface();
    mst_psimWas = simGetCurrentSimulation();
    mst_ppiProjectWas = prjGetProjectInstance();
    mst_tmWas = tim_tmCurrentTime;
    net_bBlockStockCleanup = 1;
    appSetCurrentState(&mst_npi);
    netSetNetworkInterface(&mst_ni);
    simSetCurrentSimulation(nullptr);
    timSetCurrentTime(Time{(SQUAD)77 * TIM_ONESECOND});
    // A widget's part of the screen.
    hdf_pcv->cv_pdpDrawPort->GetSubDrawPort(mst_dp, Box2l(0, 0, 320, 200));
    // Worlds are content: read only when signed.
    sgntestPrepareKeys();
    sgntestRegisterKey(sgnGetFirstKeyName());
    mst_strWorld = std::string("Content/MenuSimulationTest/") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wld";
    WriteWorld(mst_strWorld.c_str());
    // Written without a script interface; the worlds run start one.
    scrSetInterfaceFactory(&MstCreateInterface);
    ForgetDrawn();
  }
  void TearDown(void) override {
    appSetCurrentState(mst_ppiWas);
    netSetNetworkInterface(mst_pniWas);
    simSetCurrentSimulation(mst_psimWas);
    prjSetProjectInstance(mst_ppiProjectWas);
    timSetCurrentTime(mst_tmWas);
    mth_rsRandom = mst_rsWas;
    net_bBlockStockCleanup = mst_bBlockCleanupWas;
    // What the test's worlds held (other tests keep theirs).
    resFreeUnusedStock();
    resRunPendingResourceTasks();
    if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
    mst_pftr.reset();
    scrSetInterfaceFactory(nullptr);
    mst_pcft.reset();
    HudDrawingFixture::TearDown();
  }
  // The bytes of a new empty world's file.
  static std::string EmptyWorldBytes(void) {
    CWorld *pwo = wldCreateEmptyWorldFile();
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), pwo->GetFile());
    std::string strBytes((size_t)strm.GetSize(), '\0');
    strm.SetPos_t(ec, 0);
    strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
    obDeleteObject(pwo->GetFile());
    return strBytes;
  }
  // An empty world written as a signed file under the name.
  void WriteWorld(const char *strFile) { WriteSigned(strFile, EmptyWorldBytes()); }
  void WriteSigned(const char *strFile, const std::string &strBytes) {
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strFile, "wO");
    strm.Write_t(ec, strBytes.data(), (SLONG)strBytes.size());
    strm.Finish_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  // Steps until the world runs or its load failed; the steps taken.
  INDEX StepUntilSettled(CMenuSimulation &ms) {
    INDEX ct = 0;
    while (ct < 200 && !ms.IsReady() && !ms.ms_bFailedLoading) {
      ms.Step();
      ct++;
    }
    return ct;
  }
  // The fills of the whole draw port in the colour.
  INDEX CountFills(COLOR col) const {
    INDEX ct = 0;
    for (const SHudDraw &hd : hdf_hqd.hqd_ahd) {
      ct += hd.hd_ctQuads == 1 && hd.hd_col == col && hd.hd_box == Box2f(0, 0, 320, 200);
    }
    return ct;
  }
};

TEST_F(MenuSimulation, StartMakesItsSimulationAndInterfaceAndASecondStartTripsTheGuardOnce) {
  CMenuSimulation ms;
  ms.ms_strWorldFN = mst_strWorld.c_str();
  const SMstCurrent mcBefore = MstCurrent();
  Ptr<CWorld> pwoCurrent = wldGetCurrentWorld();
  ms.Start();
  EXPECT_EQ(MstCurrent(), mcBefore);
  EXPECT_EQ(wldGetCurrentWorld(), pwoCurrent.Get());
  ASSERT_NE(ms.ms_psimWorldSim, nullptr);
  ASSERT_NE(ms.ms_pliNetwork, nullptr);
  EXPECT_FALSE(ms.ms_bFailedLoading);
  // Requested, not yet loaded: not ready.
  EXPECT_TRUE(ms.ms_psimWorldSim->sim_pwlLoader->IsRequested());
  EXPECT_FALSE(ms.IsReady());

  CSimulation *psimFirst = ms.ms_psimWorldSim;
  CLocalInterface *pliFirst = ms.ms_pliNetwork;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ms.Start();
  ms.Start();
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  EXPECT_EQ(ms.ms_psimWorldSim, psimFirst);
  EXPECT_EQ(ms.ms_pliNetwork, pliFirst);
}

TEST_F(MenuSimulation, AWorldNamedByAnythingButAnExistingRelativeContentPathFails) {
  const struct {
    const char *c_strWorld;
    BOOL c_bMissing;  // a content path of no file, rather than no content path
  } acases[] = {
    {"../Outside.wld", FALSE}, {"/etc/Level.wld", FALSE}, {"C:Level.wld", FALSE},
    {"http://host/Level.wld", FALSE}, {"Content\\Level.wld", FALSE}, {"", FALSE},
    {"Content/MenuSimulationTest/Missing.wld", TRUE},
  };
  for (const auto &c : acases) {
    CLogLines ll(LL_ERROR);
    CMenuSimulation ms;
    ms.ms_strWorldFN = c.c_strWorld;
    ms.Start();
    EXPECT_TRUE(ms.ms_bFailedLoading) << c.c_strWorld;
    const std::string strName = std::string("'") + c.c_strWorld + "'";
    const std::string strError = c.c_bMissing
                                   ? "CMenuSimulation::Start(): Cannot open world file " + strName + ".\n"
                                   : "CMenuSimulation::Start(): The world file name " + strName +
                                       " is not a relative content path.\n";
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{strError}) << c.c_strWorld;
    EXPECT_FALSE(ms.ms_psimWorldSim->sim_pwlLoader->IsRequested()) << c.c_strWorld;
    // Once set it stays: stepping loads nothing and is never ready.
    ms.Step();
    EXPECT_TRUE(ms.ms_bFailedLoading) << c.c_strWorld;
    EXPECT_FALSE(ms.IsReady()) << c.c_strWorld;
  }
}

TEST_F(MenuSimulation, StepAndRenderSceneLeaveTheProgramsStateInterfaceSimulationAndTimeAsTheyWere) {
  CMenuSimulation ms;
  EXPECT_FALSE(ms.Step());
  EXPECT_FALSE(ms.RenderScene(&mst_dp));
  ms.ms_strWorldFN = mst_strWorld.c_str();
  ms.Start();
  const SMstCurrent mcBefore = MstCurrent();
  EXPECT_TRUE(ms.Step());
  EXPECT_EQ(MstCurrent(), mcBefore);
  StepUntilSettled(ms);
  ASSERT_TRUE(ms.IsReady());
  EXPECT_FALSE(ms.ms_bFailedLoading);
  EXPECT_EQ(MstCurrent(), mcBefore);
  // A world without a world info has nothing to look through.
  EXPECT_FALSE(ms.RenderScene(&mst_dp));
  EXPECT_EQ(MstCurrent(), mcBefore);

  // From no state and no interface too.
  appSetCurrentState(nullptr);
  netSetNetworkInterface(nullptr);
  const SMstCurrent mcNone = MstCurrent();
  EXPECT_TRUE(ms.Step());
  EXPECT_FALSE(ms.RenderScene(&mst_dp));
  EXPECT_EQ(MstCurrent(), mcNone);
  EXPECT_EQ(simGetCurrentSimulation(), nullptr);
}

TEST_F(MenuSimulation, ALoadThatGivesNoWorldSetsTheFailureAndIsNeverReady) {
  WriteSigned("Content/MenuSimulationTest/Broken.wld", "not a world at all");
  CMenuSimulation ms;
  ms.ms_strWorldFN = "Content/MenuSimulationTest/Broken.wld";
  ms.Start();
  StepUntilSettled(ms);
  EXPECT_TRUE(ms.ms_bFailedLoading);
  EXPECT_FALSE(ms.IsReady());
  ms.Step();
  EXPECT_TRUE(ms.ms_bFailedLoading);
}

TEST_F(MenuSimulation, DrawWithoutAViewDrawsTheImposterOrClearsThePort) {
  CStaticTexture *ptx = NewTexture(64, 32);
  for (const BOOL bSimulation : {FALSE, TRUE}) {
    CMenuSimulation ms;
    if (bSimulation) {
      ms.ms_strWorldFN = mst_strWorld.c_str();
      ms.Start();
      StepUntilSettled(ms);
    }
    // No imposter: the port cleared, no simulation left current.
    ForgetDrawn();
    ms.Draw(&mst_dp, FALSE);
    EXPECT_EQ(CountFills(MST_CLEAR), 1) << bSimulation;
    EXPECT_EQ(simGetCurrentSimulation(), nullptr) << bSimulation;
    // With one, asked for or not: the imposter over the whole port.
    ms.ms_pimImposter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
    for (const BOOL bUseImposter : {FALSE, TRUE}) {
      ForgetDrawn();
      ms.Draw(&mst_dp, bUseImposter);
      EXPECT_EQ(CountFills(MST_CLEAR), 0) << bSimulation << bUseImposter;
      const std::vector<SHudQuad> ahq = QuadsOf(ptx);
      ASSERT_EQ(ahq.size(), 1u) << bSimulation << bUseImposter;
      EXPECT_EQ(ahq[0].hq_box, Box2f(0, 0, 320, 200)) << bSimulation << bUseImposter;
      EXPECT_EQ(simGetCurrentSimulation(), nullptr) << bSimulation << bUseImposter;
    }
  }
  // The simulation current before a draw of the imposter is current after it.
  CMenuSimulation ms;
  ms.ms_strWorldFN = mst_strWorld.c_str();
  ms.Start();
  simSetCurrentSimulation(hdf_psim);
  ms.Draw(&mst_dp, TRUE);
  EXPECT_EQ(simGetCurrentSimulation(), hdf_psim);
  simSetCurrentSimulation(nullptr);
}

TEST_F(MenuSimulation, ReleaseDeletesTheSimulationAndTheInterfaceOnceAndThenTripsTheGuard) {
  CMenuSimulation ms;
  ms.ms_strWorldFN = mst_strWorld.c_str();
  ms.Start();
  StepUntilSettled(ms);
  const SMstCurrent mcBefore = MstCurrent();
  ms.Release();
  EXPECT_EQ(ms.ms_psimWorldSim, nullptr);
  EXPECT_EQ(ms.ms_pliNetwork, nullptr);
  EXPECT_EQ(MstCurrent(), mcBefore);
  EXPECT_FALSE(ms.Step());
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ms.Release();
  ms.Release();
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  // Started again afterwards, it runs again; its destructor releases it.
  ms.Start();
  EXPECT_NE(ms.ms_psimWorldSim, nullptr);
}

TEST_F(MenuSimulation, TheWorldLoadersTasksRunOnlyForALoadThatStarted) {
  CWorldLoader wl;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(wldRunLoadingTasks(wl), 0);
  wl.Request(mst_strWorld.c_str(), 3);
  EXPECT_EQ(wldRunLoadingTasks(wl), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  wl.Start();
  wldRunLoadingTasks(wl);
  EXPECT_EQ(resGetPendingTaskCount(), 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
}

}  // namespace

namespace {

TEST_F(MenuSimulation, TheModelEventReachesAScriptOfTheMenuWorldThatWaitsForIt) {
  // The running game holds the menu simulation.
  CMenuFramework *pmfWas = menGetFramework();
  CMenuFramework mf;
  menSetFramework(&mf);
  CProjectInstance *ppi = memNewObject<CProjectInstance>();
  ppi->pi_miMenus.mi_pmsMenuSim = std::make_unique<CMenuSimulation>();
  CMenuSimulation &ms = *ppi->pi_miMenus.mi_pmsMenuSim;
  ms.ms_strWorldFN = mst_strWorld.c_str();
  ms.Start();
  StepUntilSettled(ms);
  ASSERT_TRUE(ms.IsReady());
  // The test's world was written without a script interface: it gets one,
  // which its scripting domain owns from here.
  CScriptingDomain *psd = ms.ms_psimWorldSim->GetWorld()->wo_psdScripting;
  ASSERT_NE(psd, nullptr);
  if (psd->sd_psiScriptInterface == nullptr) psd->sd_psiScriptInterface = scrCreateScriptInterface(SENV_WORLD);
  CScriptInterface *psi = psd->sd_psiScriptInterface;
  ASSERT_NE(psi, nullptr);

  // Nobody waits yet: not sent.
  const SMstCurrent mcBefore = MstCurrent();
  EXPECT_FALSE(menSendModelEvent(nullptr, "Idle", 2.5f, 1.5f, 90.0f, 1, 2, 3));
  EXPECT_EQ(MstCurrent(), mcBefore);
  ASSERT_TRUE(psi->RunChunk("RunAsync(function() local e = Wait(CustomEvent('SetOrvantaModel')) "
                            "worldGlobals.size = e:GetModelSize() worldGlobals.rotation = e:GetModelRotation() "
                            "worldGlobals.noModel = e:GetOrvantaModel() == nil end)",
                            0));
  EXPECT_TRUE(menSendModelEvent(nullptr, "Idle", 2.5f, 1.5f, 90.0f, 1, 2, 3));
  EXPECT_EQ(MstCurrent(), mcBefore);
  BOOL bArrived = FALSE;
  for (INDEX i = 0; i < 200 && !bArrived; i++) {
    thrSleep(0.002f);
    ms.Step();
    bArrived = psi->RunChunk("assert(worldGlobals.size == 2.5 and worldGlobals.rotation == 90 and worldGlobals.noModel)", SCR_RUN_SILENT);
  }
  EXPECT_TRUE(bArrived);
  memDeleteObject(ppi);
  menSetFramework(pmfWas);
}

}  // namespace

namespace {

TEST_F(MenuSimulation, TheStartSequenceGoesOnFromEachMenuWorldOnlyOnceItRunsOrFailed) {
  CMenuFramework *pmfWas = menGetFramework();
  CMenuFramework mf;
  menSetFramework(&mf);
  INDEX bUseWas = men_bUseMenuSimulation;
  men_bUseMenuSimulation = 1;
  CProjectInstance *ppi = memNewObject<CProjectInstance>();
  // The menu's world is there; the assistant's is not.
  ppi->pi_miMenus.mi_pmsMenuSim = std::make_unique<CMenuSimulation>();
  ppi->pi_miMenus.mi_pmsMenuSim->ms_strWorldFN = mst_strWorld.c_str();
  ppi->pi_miMenus.mi_pmsOrvantaSim = std::make_unique<CMenuSimulation>();
  ppi->pi_miMenus.mi_pmsOrvantaSim->ms_strWorldFN = "Content/MenuSimulationTest/NoAssistant.wld";
  CMenuSimulation &msMenu = *ppi->pi_miMenus.mi_pmsMenuSim;
  CMenuSimulation &msAssistant = *ppi->pi_miMenus.mi_pmsOrvantaSim;
  ppi->pi_iStartSequence = SSQ_BOOT;
  BOOL bMenuRanBeforeAssistant = TRUE;
  for (INDEX i = 0; i < 20 && ppi->pi_iStartSequence != SSQ_DONE; i++) {
    ppi->StepStartSequence();
    if (ppi->pi_iStartSequence == SSQ_MENUSIM) {
      EXPECT_NE(msMenu.ms_psimWorldSim, nullptr);
    }
    if (msAssistant.ms_psimWorldSim != nullptr && !msMenu.IsReady()) bMenuRanBeforeAssistant = FALSE;
  }
  EXPECT_EQ(ppi->pi_iStartSequence, SSQ_DONE);
  EXPECT_TRUE(bMenuRanBeforeAssistant);
  EXPECT_TRUE(msMenu.IsReady());
  EXPECT_TRUE(msAssistant.ms_bFailedLoading);
  memDeleteObject(ppi);
  men_bUseMenuSimulation = bUseWas;
  menSetFramework(pmfWas);
}

}  // namespace
