// The menu simulation driven from the menus: its step leaves the current
// simulation as it was, and its view is drawn into the view texture's
// leased canvas with the renderer's texture sampling held for the draw.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Menus/Screens/MenuSimulationView.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/World/Simulation/Simulation.h"
#include <memory>
#include <vector>

using namespace wds;

namespace {

// What the view's draw saw.
struct SViewDraw {
  CDrawPort *vd_pdp = nullptr;
  PIX vd_pixWidth = 0, vd_pixHeight = 0;
  INDEX vd_iFiltering = 0, vd_iAnisotropy = 0, vd_iDeviceFilter = 0;
  FLOAT vd_fLODBias = 0;
  // Uses of the view texture during the draw, or -1 when the simulation was given no texture to
  // watch.
  INDEX vd_ctInUse = 0;
  BOOL vd_bImposter = FALSE, vd_bPostprocessing = FALSE;
};

// A menu simulation that notes its steps and draws instead of running a
// world; its simulation is the test's own.
class CNotingSimulation : public CMenuSimulation {
public:
  std::vector<CSimulation *> ns_apsimCurrentAtStep;
  std::vector<SViewDraw> ns_avdDraws;
  CCanvasTexture *ns_ptxView = nullptr;
  // The simulation is a member of the fixture, not of this object. The pointer is cleared here
  // because the base destructor runs next and must not find a simulation it could take for its
  // own.
  ~CNotingSimulation() override { ms_psimWorldSim = nullptr; }
  // Notes which simulation is current during the step, which can't be seen from outside once the
  // caller has put the previous one back.
  BOOL Step(void) override {
    ns_apsimCurrentAtStep.push_back(simGetCurrentSimulation());
    return ms_psimWorldSim != nullptr;
  }
  // Reads the sampling globals at the moment of the draw, since the caller restores them before
  // the test gets control again. Every call adds one record, so the vector's size is also the
  // number of draws.
  void Draw(CDrawPort *pdp, BOOL bUseImposter) override {
    SViewDraw vd;
    vd.vd_bImposter = bUseImposter, vd.vd_bPostprocessing = ms_bApplyPostprocessing;
    vd.vd_pdp = pdp;
    vd.vd_pixWidth = pdp != nullptr ? pdp->GetFullWidth() : 0;
    vd.vd_pixHeight = pdp != nullptr ? pdp->GetFullHeight() : 0;
    vd.vd_iFiltering = tex_iFiltering, vd.vd_iAnisotropy = tex_iAnisotropy, vd.vd_fLODBias = tex_fLODBias;
    vd.vd_iDeviceFilter = gfx_iCurrentTexFilter;
    vd.vd_ctInUse = ns_ptxView != nullptr ? ns_ptxView->tx_ctInUse : -1;
    ns_avdDraws.push_back(vd);
  }
};

// Builds a project instance whose menu simulation only takes notes, gives the player distinctive
// sampling values and puts all globals back afterwards. The instance owns msv_pns, so that pointer
// is dead once a test resets mi_pmsMenuSim.
class MenuSimulationView : public WidgetDrawingFixture {
protected:
  CProjectInstance *msv_ppiWas = nullptr;
  CProjectInstance *msv_ppi = nullptr;
  CNotingSimulation *msv_pns = nullptr;
  CSimulation msv_simMenu;
  CSimulation msv_simGame;
  CSimulation *msv_psimWas = nullptr;
  INDEX msv_iFilteringWas = 0, msv_iAnisotropyWas = 0, msv_iDeviceFilterWas = 0, msv_iMaxAnisotropyWas = 0;
  FLOAT msv_fLODBiasWas = 0, msv_fMaxLODBiasWas = 0;
  INDEX msv_iPlayersDeviceFilter = 0;
  INDEX msv_bUseWas = 1;
  Ptr<CCanvasTexture> msv_ptxView;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    texStartTextureCanvasPool();
    msv_psimWas = simGetCurrentSimulation();
    msv_bUseWas = men_bUseMenuSimulation;
    men_bUseMenuSimulation = 1;
    msv_iFilteringWas = tex_iFiltering, msv_iAnisotropyWas = tex_iAnisotropy, msv_fLODBiasWas = tex_fLODBias;
    msv_iDeviceFilterWas = gfx_iCurrentTexFilter, msv_iMaxAnisotropyWas = gfx_iMaxTextureAnisotropy;
    // Remembered before the new instance is created, because no call here makes the new one
    // current by hand.
    msv_ppiWas = prjGetProjectInstance();
    msv_ppi = memNewObject<CProjectInstance>();
    msv_pns = new CNotingSimulation;
    msv_pns->ms_psimWorldSim = &msv_simMenu;
    msv_ppi->pi_miMenus.mi_pmsMenuSim.reset(msv_pns);
    msv_ptxView = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
    msv_pns->ns_ptxView = msv_ptxView.Get();
    // The player's own sampling, which the view must not take.
    tex_iFiltering = 11, tex_iAnisotropy = 2, tex_fLODBias = 1.5f;
    // The limits lie above the values in use, so normalizing has no reason to cut them: anisotropy
    // 2 for the player and 8 for the view fit under 16, and the bias of 1.5 fits under 4.
    gfx_iMaxTextureAnisotropy = 16;
    msv_fMaxLODBiasWas = gfx_fMaxTextureLODBias;
    gfx_fMaxTextureLODBias = 4.0f;
    texNormalizeFilterSettings();
    // Taken after the normalizing, so it is the device filter that belongs to the player's
    // settings, and ExpectPlayersSampling can compare with it.
    msv_iPlayersDeviceFilter = gfx_iCurrentTexFilter;
    // Two tests expect exactly one more guard report from their own calls, so reports made by
    // earlier tests must not use the sites up.
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    // The fixture's reference to the texture is dropped while the canvas pool is still running;
    // the pool is stopped last.
    msv_ptxView = nullptr;
    WidgetDrawingFixture::TearDown();
    // Also deletes the noting simulation if a test has not reset it. The fixture's simulations are
    // members and are still alive at this point.
    memDeleteObject(msv_ppi);
    prjSetProjectInstance(msv_ppiWas);
    simSetCurrentSimulation(msv_psimWas);
    men_bUseMenuSimulation = msv_bUseWas;
    tex_iFiltering = msv_iFilteringWas, tex_iAnisotropy = msv_iAnisotropyWas, tex_fLODBias = msv_fLODBiasWas;
    gfx_iCurrentTexFilter = msv_iDeviceFilterWas, gfx_iMaxTextureAnisotropy = msv_iMaxAnisotropyWas;
    gfx_fMaxTextureLODBias = msv_fMaxLODBiasWas;
    texStopTextureCanvasPool();
  }
  // Checks the player's four values after a call, which shows that the view's own sampling was
  // held for the draw only.
  void ExpectPlayersSampling(void) const {
    EXPECT_EQ(tex_iFiltering, 11);
    EXPECT_EQ(tex_iAnisotropy, 2);
    EXPECT_EQ(tex_fLODBias, 1.5f);
    EXPECT_EQ(gfx_iCurrentTexFilter, msv_iPlayersDeviceFilter);
  }
};

TEST_F(MenuSimulationView, AStepRunsWithTheMenuSimulationCurrentAndPutsThePreviousBack) {
  // Runs once with no current simulation and once with the game's, since null has to be put back
  // just as faithfully as a real one.
  for (CSimulation *psimBefore : {(CSimulation *)nullptr, &msv_simGame}) {
    simSetCurrentSimulation(psimBefore);
    msv_pns->ns_apsimCurrentAtStep.clear();
    EXPECT_TRUE(menStepMenuSimulation());
    ASSERT_EQ(msv_pns->ns_apsimCurrentAtStep.size(), 1u);
    EXPECT_EQ(msv_pns->ns_apsimCurrentAtStep[0], &msv_simMenu);
    EXPECT_EQ(simGetCurrentSimulation(), psimBefore);
  }
  // A holder without a running simulation steps nothing.
  msv_pns->ms_psimWorldSim = nullptr;
  simSetCurrentSimulation(&msv_simGame);
  EXPECT_FALSE(menStepMenuSimulation());
  EXPECT_EQ(simGetCurrentSimulation(), &msv_simGame);
  // Without a menu simulation: the code guard and nothing.
  msv_ppi->pi_miMenus.mi_pmsMenuSim.reset();
  // Only the difference is checked, as the counter may already hold reports from elsewhere.
  const INDEX ctReportsWas = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(menStepMenuSimulation());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReportsWas + 1);
  EXPECT_EQ(simGetCurrentSimulation(), &msv_simGame);
}

TEST_F(MenuSimulationView, TheViewIsDrawnIntoTheLeasedCanvasWithTheSamplingHeld) {
  ASSERT_TRUE(menRenderMenuSimulation(320, 200, msv_ptxView.Get()));
  ASSERT_EQ(msv_pns->ns_avdDraws.size(), 1u);
  // A copy, not a reference: the second render below appends to the vector, which may move its
  // elements, and this record is still needed for the last comparison.
  const SViewDraw vd = msv_pns->ns_avdDraws[0];
  EXPECT_EQ(vd.vd_pixWidth, 320);
  EXPECT_EQ(vd.vd_pixHeight, 200);
  EXPECT_NE(vd.vd_pdp, wdf_pcv->cv_pdpDrawPort);
  // The player has 11 and 2, so 22 and 8 can only be seen if the view set its own sampling before
  // drawing.
  EXPECT_EQ(vd.vd_iFiltering, 22);
  EXPECT_EQ(vd.vd_iAnisotropy, 8);
  EXPECT_EQ(vd.vd_fLODBias, 0.0f);
  EXPECT_EQ(vd.vd_iDeviceFilter, GFX_BILINEAR_BILINEAR_LINEAR);
  // Nothing samples the canvas while it is drawn; the texture shows it after.
  EXPECT_EQ(vd.vd_ctInUse, 1);
  EXPECT_EQ(msv_ptxView->tx_ctInUse, 0);
  CCanvas *pcv = msv_ptxView->GetCanvas();
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->cv_pdpDrawPort, vd.vd_pdp);
  EXPECT_EQ(msv_ptxView->GetWidth(), 320);
  EXPECT_EQ(msv_ptxView->GetHeight(), 200);
  ExpectPlayersSampling();
  // The next frame draws into the same canvas.
  ASSERT_TRUE(menRenderMenuSimulation(320, 200, msv_ptxView.Get()));
  ASSERT_EQ(msv_pns->ns_avdDraws.size(), 2u);
  EXPECT_EQ(msv_pns->ns_avdDraws[1].vd_pdp, vd.vd_pdp);
}

TEST_F(MenuSimulationView, NothingIsLeasedOrDrawnWithoutASimulationOrASize) {
  // Each row breaks one condition and keeps the others valid, so a refusal can be traced to that
  // condition. The oversized row is just one pixel above the limit.
  struct {
    const char *strCase;
    BOOL bSimulation;
    PIX pixWidth, pixHeight;
    BOOL bTexture;
  } aCases[] = {
    {"no simulation", FALSE, 320, 200, TRUE}, {"no width", TRUE, 0, 200, TRUE},
    {"negative height", TRUE, 320, -5, TRUE}, {"oversized", TRUE, DRAWPORT_MAX_SIZE + 1, 200, TRUE},
    {"no texture", TRUE, 320, 200, FALSE},
  };
  for (const auto &c : aCases) {
    // The holder stays in place and only its simulation is missing; the case with no holder at all
    // follows the loop and reports through the code guard.
    msv_pns->ms_psimWorldSim = c.bSimulation ? &msv_simMenu : nullptr;
    EXPECT_FALSE(menRenderMenuSimulation(c.pixWidth, c.pixHeight, c.bTexture ? msv_ptxView.Get() : nullptr))
      << c.strCase;
    EXPECT_TRUE(msv_pns->ns_avdDraws.empty()) << c.strCase;
    // All rows share one texture, so a canvas leased by mistake in one row would also show up in
    // the rows after it.
    EXPECT_FALSE(msv_ptxView->HasCanvas()) << c.strCase;
    ExpectPlayersSampling();
  }
  // Without a menu simulation: the code guard and nothing.
  msv_ppi->pi_miMenus.mi_pmsMenuSim.reset();
  const INDEX ctReportsWas = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(menRenderMenuSimulation(320, 200, msv_ptxView.Get()));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReportsWas + 1);
  EXPECT_FALSE(msv_ptxView->HasCanvas());
  ExpectPlayersSampling();
}

TEST_F(MenuSimulationView, TheFrameDrawsAWidgetsViewTextureOnceAndTheWidgetShowsIt) {
  if (wf_pms->ms_pwidRoot == nullptr) wf_pms->CreateRootWidget();
  CSimulationWidget *psw = NewWidget<CSimulationWidget>(wf_pms->ms_pwidRoot, Box2f(100, 100, 300, 200), "World");
  psw->wid_ptxView = msv_ptxView;
  // Both records are emptied first, so the counts after a call belong to that one frame.
  auto DrawFrame = [&]() {
    wdf_qd.qd_adq.clear();
    msv_pns->ns_avdDraws.clear();
    // Without a menu state the frame lays nothing out.
    LayOut(wf_pms->ms_pwidRoot);
    menRenderScreens(wdf_pcv->cv_pdpDrawPort);
  };
  DrawFrame();
  ASSERT_EQ(msv_pns->ns_avdDraws.size(), 1u);
  const SViewDraw vd = msv_pns->ns_avdDraws[0];
  // The view takes its size from the widget's box: 300 - 100 = 200 wide and 200 - 100 = 100 high.
  EXPECT_EQ(vd.vd_pixWidth, 200);
  EXPECT_EQ(vd.vd_pixHeight, 100);
  EXPECT_EQ(vd.vd_iFiltering, 22);
  ExpectPlayersSampling();
  // The widget shows the texture over its box.
  const INDEX iViewTexture = msv_ptxView->GetGfxTexture();
  // The frame may draw other quads too, so only those that use the view's texture are counted.
  std::vector<SDrawnQuad> adqView;
  for (const SDrawnQuad &dq : wdf_qd.qd_adq) {
    if (dq.dq_iTexture == iViewTexture) adqView.push_back(dq);
  }
  ASSERT_EQ(adqView.size(), 1u);
  EXPECT_EQ(adqView[0].OnCanvas(), Box2f(100, 100, 300, 200));
  // The widget's post-processing setting holds for its view alone.
  for (BOOL bWidget : {FALSE, TRUE}) {
    psw->wid_bApplyPostprocessing = bWidget;
    // The simulation gets the opposite of the widget's setting. The draw must see the widget's
    // value, and afterwards the simulation must have its own back.
    msv_pns->ms_bApplyPostprocessing = !bWidget;
    DrawFrame();
    ASSERT_EQ(msv_pns->ns_avdDraws.size(), 1u);
    EXPECT_EQ(msv_pns->ns_avdDraws[0].vd_bPostprocessing, bWidget);
    EXPECT_FALSE(msv_pns->ns_avdDraws[0].vd_bImposter);
    EXPECT_EQ(msv_pns->ns_avdDraws[0].vd_pdp, vd.vd_pdp);
    EXPECT_EQ(msv_pns->ms_bApplyPostprocessing, !bWidget);
  }
  // Hidden, the view is not drawn. Asked for the still image, with the menu
  // world stopped or without a texture, the widget draws it itself into the
  // screen, once, and the view texture is left alone.
  struct {
    const char *strCase;
    BOOL bHidden, bForceImposter, bUse, bTexture;
    size_t ctDraws;
    BOOL bImposter;
  } aCases[] = {
    {"hidden", TRUE, FALSE, TRUE, TRUE, 0, FALSE},
    {"still image", FALSE, TRUE, TRUE, TRUE, 1, TRUE},
    {"menu world stopped", FALSE, FALSE, FALSE, TRUE, 1, TRUE},
    {"no texture", FALSE, FALSE, TRUE, FALSE, 1, FALSE},
  };
  // Every row sets all four switches again, so nothing carries over from the row before, such as
  // the hidden state of the first.
  for (const auto &c : aCases) {
    if (c.bHidden) psw->Hide();
    else psw->Show();
    psw->wid_bForceImposter = c.bForceImposter;
    men_bUseMenuSimulation = c.bUse;
    psw->wid_ptxView = c.bTexture ? msv_ptxView : nullptr;
    DrawFrame();
    ASSERT_EQ(msv_pns->ns_avdDraws.size(), c.ctDraws) << c.strCase;
    // Without a draw there is no first record to look at.
    if (c.ctDraws == 0) continue;
    // Another draw port than the leased canvas's, together with the player's filtering of 11
    // below, shows that the widget drew directly and without the held sampling.
    EXPECT_NE(msv_pns->ns_avdDraws[0].vd_pdp, vd.vd_pdp) << c.strCase;
    EXPECT_EQ(msv_pns->ns_avdDraws[0].vd_bImposter, c.bImposter) << c.strCase;
    EXPECT_EQ(msv_pns->ns_avdDraws[0].vd_iFiltering, 11) << c.strCase;
  }
}

}  // namespace
