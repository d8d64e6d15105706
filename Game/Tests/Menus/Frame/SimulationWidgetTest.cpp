// The menu world in a widget: stepped by the widget's layout only while the
// menu world runs, drawn live or as its still image, with the widget's
// post-processing setting for the draw alone.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include <memory>
#include <vector>

using namespace wds;

namespace {

// Counts the steps and notes each draw's still-image flag and
// post-processing setting, then draws as the menu simulation does.
class CCountingSimulation : public CMenuSimulation {
public:
  INDEX cs_ctSteps = 0;
  std::vector<BOOL> cs_abImposter;
  std::vector<BOOL> cs_abPostprocessing;
  BOOL Step(void) override {
    cs_ctSteps++;
    return CMenuSimulation::Step();
  }
  void Draw(CDrawPort *pdp, BOOL bUseImposter) override {
    cs_abImposter.push_back(bUseImposter);
    cs_abPostprocessing.push_back(ms_bApplyPostprocessing);
    CMenuSimulation::Draw(pdp, bUseImposter);
  }
};

class SimulationWidget : public WidgetDrawingFixture {
protected:
  CProjectInstance *sw_ppiWas = nullptr;
  CProjectInstance *sw_ppi = nullptr;
  CCountingSimulation *sw_pcs = nullptr;
  INDEX sw_bUseWas = 1;
  CWidget *sw_pwidRoot = nullptr;
  Ptr<CStaticTexture> sw_ptxStill;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    sw_bUseWas = men_bUseMenuSimulation;
    sw_ppiWas = prjGetProjectInstance();
    sw_ppi = memNewObject<CProjectInstance>();
    sw_pcs = new CCountingSimulation;
    sw_ppi->pi_miMenus.mi_pmsMenuSim.reset(sw_pcs);
    sw_ptxStill = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    sw_ptxStill->Initialize(8, 8, TXF_RGBA8, 0);
    sw_ptxStill->tx_iGfxTexture = wdf_qd.CreateTexture(8, 8, 1, FALSE, GFX_RGBA8);
    sw_pcs->ms_pimImposter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(sw_ptxStill.Get());
    sw_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    delete sw_pwidRoot;
    sw_ptxStill = nullptr;
    // The screens first: the instance's end closes whatever is open.
    WidgetDrawingFixture::TearDown();
    memDeleteObject(sw_ppi);
    prjSetProjectInstance(sw_ppiWas);
    men_bUseMenuSimulation = sw_bUseWas;
  }
  // The quads that show the still image.
  size_t StillQuads(void) const { return QuadsOf(sw_ptxStill.Get()).size(); }
};

TEST_F(SimulationWidget, TakesTheMenuWorldAndIsNotFocusable) {
  CSimulationWidget *psw = NewWidget<CSimulationWidget>(sw_pwidRoot, Box2f(100, 100, 300, 200), "World");
  EXPECT_EQ(psw->wid_pmsWorldSim, sw_pcs);
  EXPECT_FALSE(psw->IsFocusable());
  EXPECT_TRUE(psw->wid_bApplyPostprocessing);
  // Without a menu world: the code guard, and none.
  sw_ppi->pi_miMenus.mi_pmsMenuSim.reset();
  sw_pcs = nullptr;
  dbgRearmCodeGuardSites();
  const INDEX ctReportsWas = dbgGetCodeGuardReportCount();
  CSimulationWidget *pswNone = new CSimulationWidget;
  EXPECT_EQ(pswNone->wid_pmsWorldSim, nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReportsWas + 1);
  // Laid out and drawn without one it draws nothing of its own.
  pswNone->SetRelativeBox(Box2f(0, 0, 100, 100));
  pswNone->SetParent(sw_pwidRoot);
  psw->wid_pmsWorldSim = nullptr;
  Draw(sw_pwidRoot);
  EXPECT_TRUE(wdf_qd.qd_adq.empty());
}

TEST_F(SimulationWidget, OnlyARunningMenuWorldIsSteppedAndShownLive) {
  CSimulationWidget *psw = NewWidget<CSimulationWidget>(sw_pwidRoot, Box2f(100, 100, 300, 200), "World");
  struct {
    INDEX bUse;
    BOOL bForceImposter;
    INDEX ctSteps;
    BOOL bImposter;
  } aCases[] = {{1, FALSE, 1, FALSE}, {1, TRUE, 1, TRUE}, {0, FALSE, 0, TRUE}, {0, TRUE, 0, TRUE}};
  for (const auto &c : aCases) {
    men_bUseMenuSimulation = c.bUse;
    psw->wid_bForceImposter = c.bForceImposter;
    sw_pcs->cs_ctSteps = 0;
    sw_pcs->cs_abImposter.clear();
    Draw(sw_pwidRoot);
    EXPECT_EQ(sw_pcs->cs_ctSteps, c.ctSteps) << c.bUse << c.bForceImposter;
    ASSERT_EQ(sw_pcs->cs_abImposter.size(), 1u) << c.bUse << c.bForceImposter;
    EXPECT_EQ(sw_pcs->cs_abImposter[0], c.bImposter) << c.bUse << c.bForceImposter;
    // The simulation has no world to draw: the still image fills the box.
    ASSERT_EQ(StillQuads(), 1u) << c.bUse << c.bForceImposter;
    EXPECT_EQ(QuadsOf(sw_ptxStill.Get())[0].OnCanvas(), Box2f(100, 100, 300, 200));
  }
}

TEST_F(SimulationWidget, ThePostProcessingSettingHoldsForTheDrawAlone) {
  CSimulationWidget *psw = NewWidget<CSimulationWidget>(sw_pwidRoot, Box2f(0, 0, 640, 480), "World");
  for (BOOL bWidget : {TRUE, FALSE}) {
    for (BOOL bSimulation : {TRUE, FALSE}) {
      psw->wid_bApplyPostprocessing = bWidget;
      sw_pcs->ms_bApplyPostprocessing = bSimulation;
      sw_pcs->cs_abPostprocessing.clear();
      Draw(sw_pwidRoot);
      ASSERT_EQ(sw_pcs->cs_abPostprocessing.size(), 1u);
      EXPECT_EQ(sw_pcs->cs_abPostprocessing[0], bWidget);
      EXPECT_EQ(sw_pcs->ms_bApplyPostprocessing, bSimulation);
    }
  }
}

}  // namespace
