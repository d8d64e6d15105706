// The sample level shown in a simulation widget as a player sees it on the
// GL device: the program starts into its menus at 640 x 480, a menu
// simulation of its own runs the sample level, and a test screen over the
// start screen holds a simulation widget of it in a box on a plain
// backdrop. Once the level runs, it is seen through its security camera (a
// camera of the view at the "SecurityCamera"'s place and field of view
// becomes the world's camera), and the box shows the lit level (many
// colours, hardly any of the backdrop) while the backdrop stays round it.
// The program runs in this process, as Vimo does, on the sample content and
// key of this build, under SDL's offscreen driver on Mesa's software
// renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WidgetViews.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Environment/Cameras/RemoteCameraEntity.h"
#include "Engine/Rendering/ChildViews/CameraRenderable.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SSW_WIDTH = 640, SSW_HEIGHT = 480;
constexpr ULONG SSW_BACKDROP = 0xFF2A6E5AUL;
// The widget's box on the screen (menu units are pixels at this height).
constexpr PIX SSW_X0 = 120, SSW_Y0 = 90, SSW_X1 = 520, SSW_Y1 = 390;

struct SSswRun {
  CMenuSimulation *sr_pms = nullptr;   // the sample level's, the test's own
  CSimulationWidget *sr_psw = nullptr;  // on the test screen
  BOOL sr_bPushed = FALSE;
  BOOL sr_bFailed = FALSE;
  INDEX sr_ctLooks = 0;       // frames the level ran without its camera found
  BOOL sr_bViewing = FALSE;  // the world's camera at the security camera's place
  Time sr_tmViewing = Time{0};
  BOOL sr_bShot = FALSE;
  INDEX sr_iFrame = 0, sr_iShotFrame = -1;
};
SSswRun ssw_sr;

class CSampleSimulationWidgetScreen : public CMenuScreen {
public:
  void BuildWidgets(const char *, const CMenuParamHolder *) override {
    CreateRootWidget();
    prg::CBackdropWidget *pwidBackdrop = new prg::CBackdropWidget;
    pwidBackdrop->bw_col = SSW_BACKDROP;
    pwidBackdrop->SetRelativeBox(Box2f(0, 0, 1000000, 1000000));
    pwidBackdrop->SetParent(ms_pwidRoot);
    CSimulationWidget *psw = new CSimulationWidget;
    psw->SetRelativeBox(Box2f((FLOAT)SSW_X0, (FLOAT)SSW_Y0, (FLOAT)SSW_X1, (FLOAT)SSW_Y1));
    psw->wid_pmsWorldSim = ssw_sr.sr_pms;
    psw->SetParent(ms_pwidRoot);
    ssw_sr.sr_psw = psw;
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSampleSimulationWidgetScreen>(); }
  BOOL HidesGameView(void) override { return TRUE; }
};

constexpr SDeclRecord _adrSampleSimulationWidgetScreen[] = {
  mdStruct<CSampleSimulationWidgetScreen>("CSampleSimulationWidgetScreen").Base("CMenuScreen"),
};

// In the menu simulation's world: a test camera at the security camera's
// place and field of view (the level's only remote camera, "SecurityCamera"
// as written; a running world keeps no properties to name it by) becomes
// the world's camera. False while the level has no world info or no
// security camera.
BOOL ViewThroughTheSecurityCamera(CMenuSimulation &ms) {
  CWorld *pwo = ms.ms_psimWorldSim->GetWorld();
  CWorldInfoEntity *pwie = simGetWorldInfoOf(pwo);
  if (pwie == nullptr) return FALSE;
  CSimulation *psimBefore = simGetCurrentSimulation();
  Ptr<CWorld> pwoBefore = wldGetCurrentWorld();
  simSetCurrentSimulation(ms.ms_psimWorldSim);
  BOOL bFound = FALSE;
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count() && !bFound; i++) {
    auto *prce = dynamic_cast<CRemoteCameraEntity *>(pwo->wo_cenEntities[i]);
    CCameraRenderable *pcr = prce != nullptr ? prce->en_hre.Get() : nullptr;
    if (pcr == nullptr) continue;
    CTestCameraEntity *pcam = tstNewTestCamera();
    pcam->tc_qvPlacement = prce->GetPlacement();
    pcam->tc_fFOV = pcr->cr_fCameraFOV * 180.0f / 3.14159265f;
    pwie->SetCamera(pcam);
    bFound = TRUE;
  }
  simSetCurrentSimulation(nullptr);
  if (psimBefore != nullptr) simSetCurrentSimulation(psimBefore);
  wldSetCurrentWorld(pwoBefore.Get(), TRUE);
  return bFound;
}

// The menus' own worlds load one after the other at the start: the level
// of the test loads after them.
BOOL MenuWorldsRun(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return FALSE;
  for (CMenuSimulation *pms : {ppi->pi_miMenus.mi_pmsMenuSim.get(), ppi->pi_miMenus.mi_pmsOrvantaSim.get()}) {
    if (pms != nullptr && !pms->IsReady() && !pms->ms_bFailedLoading) return FALSE;
  }
  return TRUE;
}

// The program's start screen opens the test screen over it with the
// sample level's simulation starting; once the level runs the widget looks
// through the security camera, and 2 s later the screenshot is taken. The
// simulation goes before the program ends.
void OnFrame(void *) {
  SSswRun &sr = ssw_sr;
  sr.sr_iFrame++;
  if (!sr.sr_bPushed && menGetActiveScreen() != nullptr && MenuWorldsRun()) {
    sr.sr_pms = new CMenuSimulation;
    sr.sr_pms->ms_strWorldFN = "Content/BrovikVimo/Levels/Sample/Sample.wld";
    // A copy of the level runs, as in any menu simulation.
    sr.sr_pms->Start();
    sr.sr_bPushed = menPushScreen("CSampleSimulationWidgetScreen", nullptr) != nullptr;
    if (!sr.sr_bPushed) sys_iQuitAfterFrames = 1;
    return;
  }
  if (sr.sr_pms == nullptr) return;
  if (sr.sr_pms->ms_bFailedLoading) {
    sr.sr_bFailed = TRUE;
  } else if (!sr.sr_bViewing && sr.sr_pms->IsReady()) {
    // The level's entities come with its boot, a frame or so after it runs.
    sr.sr_bViewing = ViewThroughTheSecurityCamera(*sr.sr_pms);
    sr.sr_tmViewing = timGetRealTime();
    if (!sr.sr_bViewing && ++sr.sr_ctLooks > 100) sr.sr_bFailed = TRUE;
  } else if (sr.sr_bViewing && !sr.sr_bShot && timToSeconds(timGetRealTime() - sr.sr_tmViewing) > 2.0f) {
    gfuTakeScreenShot();
    sr.sr_bShot = TRUE;
    sr.sr_iShotFrame = sr.sr_iFrame;
    return;
  }
  if (sr.sr_bFailed || (sr.sr_bShot && sr.sr_iFrame > sr.sr_iShotFrame + 1)) {
    if (sr.sr_psw != nullptr) sr.sr_psw->wid_pmsWorldSim = nullptr;
    delete sr.sr_pms;
    sr.sr_pms = nullptr;
    sys_iQuitAfterFrames = 1;
  }
}

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Tests/SampleSimulationWidgetScreen", _adrSampleSimulationWidgetScreen);

namespace {

TEST(ProgramSampleSimulationWidget, ASimulationWidgetShowsTheSampleLevelThroughItsSecurityCamera) {
  char strFolder[] = "/tmp/VimoSampleSimulationWidgetXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "SampleSimulationWidget",
                  "+width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 4000",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleSimulationWidget.log");
  ASSERT_TRUE(ssw_sr.sr_bPushed) << "no menu screen opened";
  ASSERT_FALSE(ssw_sr.sr_bFailed) << "the level did not run or has no security camera: " << strLog;
  ASSERT_TRUE(ssw_sr.sr_bShot) << "the main loop ended early";
  EXPECT_EQ(ssw_sr.sr_pms, nullptr);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, SSW_WIDTH, SSW_HEIGHT, aul));
  prg::ExpectSceneOnBackdrop(aul, SSW_WIDTH, SSW_HEIGHT, prg::SPicRegion{SSW_X0, SSW_Y0, SSW_X1, SSW_Y1}, SSW_BACKDROP);
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
