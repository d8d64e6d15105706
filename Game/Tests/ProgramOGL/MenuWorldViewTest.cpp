// The menu world drawn into a widget as a player sees it on the GL device:
// the program starts into its menus at 640 x 480 (its start sequence starts
// the menu world's simulation from the sample content), and a test screen
// over the start screen holds a simulation widget of that simulation in a
// box on a plain backdrop. The box shows the world's view (a scene of
// several colours, not the backdrop's), the backdrop stays round it, and
// the program's current simulation, network interface and application
// state are the same after each draw of the widget as before it. The
// program runs in this process, as Vimo does, on the sample content and key
// of this build, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WidgetViews.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX MWV_WIDTH = 640, MWV_HEIGHT = 480;
constexpr ULONG MWV_BACKDROP = 0xFF5A2A6EUL;
// The widget's box on the screen (menu units are pixels at this height).
constexpr PIX MWV_X0 = 120, MWV_Y0 = 90, MWV_X1 = 520, MWV_Y1 = 390;

// What the draws of the widget found round them.
struct SMwvDraws {
  INDEX md_ctDraws = 0;
  INDEX md_ctChanged = 0;   // draws after which something current differed
  INDEX md_ctReadyDraws = 0;  // draws while the menu world ran
};
SMwvDraws mwv_md;

// The simulation widget, watched: what is current before its draw must be
// after it.
class CMwvSimulationWidget : public CSimulationWidget {
public:
  void Render(CDrawPort *pdp) override {
    CSimulation *psimBefore = simGetCurrentSimulation();
    CNetworkInterface *pniBefore = netGetNetworkInterface();
    IProjectInstance *ppiBefore = appGetCurrentState();
    CSimulationWidget::Render(pdp);
    mwv_md.md_ctDraws++;
    if (wid_pmsWorldSim != nullptr && wid_pmsWorldSim->IsReady()) mwv_md.md_ctReadyDraws++;
    if (simGetCurrentSimulation() != psimBefore || netGetNetworkInterface() != pniBefore ||
        appGetCurrentState() != ppiBefore) {
      mwv_md.md_ctChanged++;
    }
  }
};

class CMenuWorldViewScreen : public CMenuScreen {
public:
  void BuildWidgets(const char *, const CMenuParamHolder *) override {
    CreateRootWidget();
    prg::CBackdropWidget *pwidBackdrop = new prg::CBackdropWidget;
    pwidBackdrop->bw_col = MWV_BACKDROP;
    pwidBackdrop->SetRelativeBox(Box2f(0, 0, 1000000, 1000000));
    pwidBackdrop->SetParent(ms_pwidRoot);
    CMwvSimulationWidget *psw = new CMwvSimulationWidget;
    psw->SetRelativeBox(Box2f((FLOAT)MWV_X0, (FLOAT)MWV_Y0, (FLOAT)MWV_X1, (FLOAT)MWV_Y1));
    psw->SetParent(ms_pwidRoot);
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMenuWorldViewScreen>(); }
  BOOL HidesGameView(void) override { return TRUE; }
};

constexpr SDeclRecord _adrMenuWorldViewScreen[] = {
  mdStruct<CMenuWorldViewScreen>("CMenuWorldViewScreen").Base("CMenuScreen"),
};

INDEX mwv_iFrame = 0;
BOOL mwv_bPushed = FALSE;
Time mwv_tmPushed = Time{0};
BOOL mwv_bShot = FALSE;
INDEX mwv_iShotFrame = -1;
BOOL mwv_bHadMenuWorld = FALSE;

void OnFrame(void *) {
  mwv_iFrame++;
  if (!mwv_bPushed && menGetActiveScreen() != nullptr) {
    mwv_bHadMenuWorld = menGetMenuWorldSimulation() != nullptr;
    mwv_bPushed = menPushScreen("CMenuWorldViewScreen", nullptr) != nullptr;
    mwv_tmPushed = timGetRealTime();
    return;
  }
  // Once the screens' fade-in has long ended.
  if (mwv_bPushed && !mwv_bShot && timToSeconds(timGetRealTime() - mwv_tmPushed) > 2.0f) {
    gfuTakeScreenShot();
    mwv_bShot = TRUE;
    mwv_iShotFrame = mwv_iFrame;
    return;
  }
  if (mwv_bShot && mwv_iFrame > mwv_iShotFrame + 1) sys_iQuitAfterFrames = 1;
}

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Tests/MenuWorldViewScreen", _adrMenuWorldViewScreen);

namespace {

TEST(ProgramMenuWorld, ASimulationWidgetShowsTheMenuWorldAndLeavesTheProgramsSimulationAsItWas) {
  char strFolder[] = "/tmp/VimoMenuWorldViewXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "MenuWorldView",
                  "+width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 3000",
                  OnFrame);
  ASSERT_TRUE(mwv_bHadMenuWorld) << "the menus have no world";
  ASSERT_TRUE(mwv_bPushed) << "no menu screen opened";
  ASSERT_TRUE(mwv_bShot) << "the main loop ended early";
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/MenuWorldView.log");
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  EXPECT_NE(strLog.find("Started simulation on 'Content/BrovikVimo/Levels/Menu/MenuLevel.wld'"), std::string::npos);
  EXPECT_GT(mwv_md.md_ctReadyDraws, 0);
  EXPECT_EQ(mwv_md.md_ctChanged, 0) << "of " << mwv_md.md_ctDraws << " draws";

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, MWV_WIDTH, MWV_HEIGHT, aul));
  // Round the box the backdrop, in it the world.
  prg::ExpectSceneOnBackdrop(aul, MWV_WIDTH, MWV_HEIGHT, prg::SPicRegion{MWV_X0, MWV_Y0, MWV_X1, MWV_Y1}, MWV_BACKDROP);
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
