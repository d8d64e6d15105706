// The end-of-game marker in a game that really runs: the instance's own
// simulation steps the test world, so a marker reached by the player's
// automatic actions ends the game from inside that step, and the game hands
// the player to the statistics page.

#include "Game/Tests/Player/AutoActions/AutoActionSupport.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Game/States/AppStates.h"
#include "Game/States/MenuState.h"
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs what the test gives it when it is triggered.
class CEogProbe : public SBaseEntity {
public:
  std::function<void(void)> ep_pfOnTrigger;
  CDataType *mdGetDataType(void) const override;
  INDEX HandleEvent(const CEntityEvent &ee) override {
    if (ee.ee_iEventID == EEID_TRIGGER && ep_pfOnTrigger) ep_pfOnTrigger();
    return 0;
  }
};

CDataType *CEogProbe::mdGetDataType(void) const { return mdTypeOf<CEogProbe>(); }

constexpr SDeclRecord _adrEndOfGameTest[] = {
  mdStruct<CEogProbe>("CEogProbe").Base("SBaseEntity"),
};

// A local game's network interface that notes its update phases where the
// test reads them after the stop has deleted it.
class CEogNetwork : public CNetworkInterface {
public:
  std::vector<INDEX> &en_aiPhases;
  explicit CEogNetwork(std::vector<INDEX> &aiPhases) : en_aiPhases(aiPhases) { ni_iState = NIS_RUNNING; }
  BOOL IsClient(void) const override { return FALSE; }
  BOOL IsServer(void) const override { return FALSE; }
  BOOL IsLocal(void) const override { return TRUE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
  void MessageLoop(void) override { en_aiPhases.push_back(netGetUpdatePhase()); }
};

class PlayerEndOfGame : public PlayerAutoActionFixture {
protected:
  CProjectInstance *peg_ppi = nullptr;
  CPlayerPuppetEntity *peg_ppup = nullptr;
  std::vector<INDEX> peg_aiNetworkPhases;
  INDEX peg_iBlockCleanupSaved = 0;

  void SetUp(void) override {
    PlayerAutoActionFixture::SetUp();
    if (modFindModule("EndOfGameTest") == nullptr) mdDeclareModule("EndOfGameTest");
    else mdDeclareModuleBlocks("EndOfGameTest");
    peg_ppup = AddLocalPlayer();
    ASSERT_NE(peg_ppup, nullptr);
    Ticks(2);
    // The stop leaves the stock alone: the fixture's files are in it.
    peg_iBlockCleanupSaved = net_bBlockStockCleanup;
    net_bBlockStockCleanup = 1;
    // The game is current from its construction on.
    peg_ppi = memNewObject<CProjectInstance>();
    peg_ppi->pi_bRunning = TRUE;
    peg_ppi->pi_iStartSequence = SSQ_DONE;
    peg_ppi->pi_pppParams->sgp_gtGameType = GT_SINGLEPLAYER;
    RunWorld();
  }
  void TearDown(void) override {
    // A simulation it still has goes with it.
    if (peg_ppi != nullptr) memDeleteObject(peg_ppi);
    peg_ppi = nullptr;
    net_bBlockStockCleanup = peg_iBlockCleanupSaved;
    prjSetProjectInstance(paf_pgame);
    PlayerAutoActionFixture::TearDown();
  }
  // The game gets a simulation of its own, current, that runs the fixture's
  // world on from the time that stands now, and a network interface.
  void RunWorld(void) {
    const Time tmNow = simGetCurrentSimulation() != nullptr ? prjGetCurrentTime() : plf_sim.sim_tmCurrent;
    CSimulation *psim = prjCreateSimulation();
    psim->sim_pwoWorld = ecf_pwo;
    psim->sim_bWorldRunning = TRUE;
    psim->sim_tmCurrent = psim->sim_tmTarget = tmNow;
    psim->sim_tmLastReal = timGetRealTime();
    peg_ppi->pi_psimSimulation = psim;
    peg_ppi->pi_pniNetwork = new CEogNetwork(peg_aiNetworkPhases);
    simSetCurrentSimulation(psim);
  }
  CEogProbe *NewProbe(void) {
    auto *pen = new (mdTypeOf<CEogProbe>()) CEogProbe;
    wldAddEntity(pen);
    pen->OnCreate(nullptr);
    return pen;
  }
  // A marker chain that the player's step reaches: a short wait, then the
  // marker of the action, whose trigger is the probe.
  CEogProbe *NewChainInStep(PlayerAutoAction paa) {
    const Vector3f vHere = peg_ppup->GetPlacement().v;
    CVQ1PlayerActionMarkerEntity *penWait = NewMarker(PAA_WAIT, vHere);
    penWait->en_fWait = 0.05f;
    CVQ1PlayerActionMarkerEntity *penAction = NewMarker(paa, vHere);
    penWait->en_henTarget = penAction;
    CEogProbe *penProbe = NewProbe();
    penAction->en_henTrigger = penProbe;
    Trigger(penWait, peg_ppup);
    return penProbe;
  }
  // The states the end of a local game queues: the locked statistics page
  // of the end of the game, then the stop of the game after it.
  void ExpectStatisticsPageQueued(void) {
    // The page's state may have started already at the end of the frame.
    std::vector<const CJorrState *> apjs;
    const CJorrStateQueue &jsq = peg_ppi->pi_jsqStates;
    if (jsq.ssq_pssCurrent != nullptr) apjs.push_back(jsq.ssq_pssCurrent);
    for (INDEX i = 0; i < jsq.ssq_cssQueue.Count(); i++) apjs.push_back(jsq.ssq_cssQueue[i]);
    ASSERT_EQ(apjs.size(), 2u);
    const CMenuState *pms = dynamic_cast<const CMenuState *>(apjs[0]);
    ASSERT_NE(pms, nullptr);
    EXPECT_STREQ(pms->ms_strScreen, MEN_ASSISTANT_CLASS);
    EXPECT_STREQ(pms->ms_mphParams.GetNamedString("MenuParam.DesiredTheme"), "Statistics");
    EXPECT_STREQ(pms->ms_mphParams.GetNamedString("MenuParam.LockToStats"), "TRUE");
    EXPECT_STREQ(pms->ms_mphParams.GetNamedString("MenuParam.EndOfGame"), "TRUE");
    EXPECT_NE(dynamic_cast<const CCustomAppState *>(apjs[1]), nullptr);
    EXPECT_EQ(peg_ppi->pi_iStopMode, PSM_NONE);
    EXPECT_EQ(peg_ppi->pi_tmStopTime, TIME_NEVER);
  }
  // Frames of the game until the probe was triggered (at most 20); how many.
  INDEX FramesUntil(const BOOL &bTriggered) {
    for (INDEX ct = 1; ct <= 20; ct++) {
      EXPECT_TRUE(peg_ppi->SimulationStep());
      if (bTriggered) return ct;
    }
    return -1;
  }
};

TEST_F(PlayerEndOfGame, TheMarkerReachedInTheWorldsStepHandsThePlayerToTheStatisticsPage) {
  // The chain goes on to the marker's trigger in the same step, over a game
  // that is still whole.
  BOOL bTriggered = FALSE;
  BOOL bSimulationThen = FALSE;
  CEogProbe *penProbe = NewChainInStep(PAA_ENDOFGAME);
  CSimulation *psim = peg_ppi->pi_psimSimulation;
  penProbe->ep_pfOnTrigger = [&]() {
    bTriggered = TRUE;
    bSimulationThen = peg_ppi->pi_psimSimulation == psim && psim->IsInStep() &&
                      simGetCurrentSimulation() == psim && prjGetProjectInstance() == peg_ppi;
  };
  ASSERT_GT(FramesUntil(bTriggered), 0);
  EXPECT_TRUE(bSimulationThen);
  ExpectStatisticsPageQueued();
  // The game goes on under the page: its world, its network and its
  // bindings stay, and the frame ran both network phases.
  EXPECT_EQ(peg_ppi->pi_psimSimulation, psim);
  EXPECT_NE(peg_ppi->pi_pniNetwork, nullptr);
  EXPECT_EQ(prjGetProjectInstance(), peg_ppi);
  ASSERT_FALSE(peg_aiNetworkPhases.empty());
  EXPECT_EQ(peg_aiNetworkPhases.back(), 1);
}

TEST_F(PlayerEndOfGame, TheMarkerTriggeredOutsideAStepHandsOverAtOnce) {
  CVQ1PlayerActionMarkerEntity *pen = NewMarker(PAA_ENDOFGAME, peg_ppup->GetPlacement().v);
  CEogProbe *penProbe = NewProbe();
  pen->en_henTrigger = penProbe;
  INDEX ctQueuedThen = -1;
  penProbe->ep_pfOnTrigger = [&]() { ctQueuedThen = peg_ppi->pi_jsqStates.ssq_cssQueue.Count(); };
  Trigger(pen, peg_ppup);
  EXPECT_EQ(ctQueuedThen, 2);
  ExpectStatisticsPageQueued();
  EXPECT_NE(peg_ppi->pi_psimSimulation, nullptr);
  EXPECT_EQ(prjGetProjectInstance(), peg_ppi);
}

TEST_F(PlayerEndOfGame, AStopAskedForInTheStepFollowsItAndAStartThereIsRefused) {
  const struct {
    const char *strCase;
    std::function<void(CProjectInstance &)> pfAsk;
    BOOL bStops;
  } aCases[] = {
    {"stop", [](CProjectInstance &pi) { pi.StopGame(); }, TRUE},
    {"single player", [](CProjectInstance &pi) { pi.StartSinglePlayer("", nullptr); }, FALSE},
    {"server", [](CProjectInstance &pi) { pi.StartServer("Content/Levels/Other.wld"); }, FALSE},
    {"stop again", [](CProjectInstance &pi) { pi.StopGame(); }, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    if (peg_ppi->pi_psimSimulation == nullptr) RunWorld();
    dbgRearmCodeGuardSites();
    const INDEX ctGuards = dbgGetCodeGuardReportCount();
    BOOL bTriggered = FALSE;
    BOOL bSimulationThen = FALSE;
    CEogProbe *penProbe = NewChainInStep(PAA_DRAWWEAPON);
    CSimulation *psim = peg_ppi->pi_psimSimulation;
    CNetworkInterface *pni = peg_ppi->pi_pniNetwork;
    penProbe->ep_pfOnTrigger = [&]() {
      bTriggered = TRUE;
      c.pfAsk(*peg_ppi);
      bSimulationThen = peg_ppi->pi_psimSimulation == psim && psim->IsRunning();
    };
    ASSERT_GT(FramesUntil(bTriggered), 0);
    EXPECT_TRUE(bSimulationThen);
    // A stop does not end the game: the instance stays current.
    EXPECT_EQ(prjGetProjectInstance(), peg_ppi);
    if (c.bStops) {
      EXPECT_EQ(peg_ppi->pi_psimSimulation, nullptr);
      EXPECT_EQ(peg_ppi->pi_pniNetwork, nullptr);
      EXPECT_EQ(peg_aiNetworkPhases.back(), 0);
      EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
    } else {
      // The start would replace the simulation the step runs on: refused,
      // and the game goes on as it was.
      EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
      EXPECT_EQ(peg_ppi->pi_psimSimulation, psim);
      EXPECT_EQ(peg_ppi->pi_pniNetwork, pni);
      EXPECT_TRUE(psim->IsRunning());
      EXPECT_FALSE(psim->IsLoadingWorld());
      EXPECT_EQ(peg_aiNetworkPhases.back(), 1);
    }
    penProbe->ep_pfOnTrigger = nullptr;
  }
}

}  // namespace

MD_DECLARE_BLOCK("EndOfGameTest", "EndOfGameTest", _adrEndOfGameTest);
