// The menus in the game's render step: a level behind a menu screen dimmed
// by the palette's preset, the drawn pointer in place of the window's
// cursor, and the saving notice placed as the HUD is.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuRenderStep.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/Widget.h"
#include "Game/Instance/RenderFrame.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Saving/SavingIndicator.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Input/Controllers/InputController.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Renders frames through if_ppi->Render and checks what the menus add to them. A view controller
// copies the post-processing layers it finds, and a recording device keeps the drawn quads, so the
// tests can look at both after the frame. The palette, pointer slot, menu scale and cursor switch
// are globals shared with other tests: the fixture saves them, lets the tests change them and puts
// them back. The overlay screen is opened by name, which works through the reflection block at the
// end. The last test calls CSavingIndicator directly, without a frame.
extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;

using namespace pit;

namespace {

// A screen over a level that lets the level be seen.
class CMrtOverlayScreen : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CMrtOverlayScreen>(); }
  // The dimming test relies on this: the player's view must still be drawn while the screen is
  // open, or vc_ctViews would not reach 2.
  BOOL HidesGameView(void) override { return FALSE; }
};

// Notes the frame's post-processing layers when it draws the player's view.
class CMrtViewController : public CInputController {
public:
  std::vector<CPostProcessingLayer> vc_applLayers;
  INDEX vc_ctViews = 0;
  const char *GetTypeName(void) const override { return "CMrtViewController"; }
  void RenderOverlay(CDrawPort *) override {
    vc_ctViews++;
    // Holds the latest view's layers alone, copied by value so they can be read after the
    // renderer's list is cleared.
    vc_applLayers.clear();
    const CStaticStackArray<CPostProcessingLayer> &appl = renGetPostProcessLayers();
    for (INDEX i = 0; i < appl.Count(); i++) vc_applLayers.push_back(appl[i]);
  }
};

// Keeps the corners of every quad drawn with positions, and the texture of
// sampler 0 at each.
class CMrtQuadDevice : public CRecordingDevice {
public:
  struct SQuad {
    std::vector<Vector3f> q_av;
    INDEX q_iTexture;
  };
  std::vector<SQuad> qd_aqQuads;
  std::vector<Vector3f> qd_avPositions;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    // Other streams, a null pointer or another stride leave the positions of the last matching
    // call in place.
    if (iStream != GFU_SSI_POS || pv == nullptr || iStride != (INDEX)sizeof(Vector3f)) return;
    const Vector3f *av = static_cast<const Vector3f *>(pv);
    // The size is in bytes: four corners of three 4-byte floats give 48 / 12 = 4 positions.
    qd_avPositions.assign(av, av + slSize / (SLONG)sizeof(Vector3f));
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    // The whole position stream is taken and ct and iFirst are not looked at, so an entry is one
    // quad only if the stream held four corners; the pointer test asserts that size.
    if (gp == GFX_QUADS) qd_aqQuads.push_back(SQuad{qd_avPositions, rd_arsSamplers[0].rs_iTexture});
  }
};

class MenuRenderStep : public InstanceFixture {
protected:
  Ptr<CMenuPalette> mrs_pmpSaved;
  Ptr<CResource> mrs_presPointerSaved;
  FLOAT mrs_fScaleOverrideSaved = 0.0f;
  BOOL mrs_bHardwareCursorSaved = TRUE;
  CDrawPort mrs_dp;  // 640 x 480, no canvas

  void SetUp(void) override {
    InstanceFixture::SetUp();
    mdDeclareModuleBlocks("ProcRender");
    // SetUp runs for each test in the same process, while the module is declared once; later runs
    // declare just its blocks.
    if (modFindModule("MenuRenderStepTest") == nullptr) mdDeclareModule("MenuRenderStepTest");
    else mdDeclareModuleBlocks("MenuRenderStepTest");
    mrs_pmpSaved = menGetMenuPalette();
    mrs_presPointerSaved = menGetResourceSet().mrs_apresTextures[MTS_MOUSE_POINTER];
    mrs_fScaleOverrideSaved = men_fScaleOverride;
    mrs_bHardwareCursorSaved = prj_bHardwareMouseCursor;
    // The palette's dimming is a preset of its own.
    CMenuPalette *pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    // A fresh object, so a layer pointing at its parameters can have come from this palette alone.
    pmp->mp_ppppBackgroundLevelDimming = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
    menSetMenuPalette(pmp);
    // The menus are up: the game's start would load them again.
    if_ppi->pi_miMenus.mi_bInitialized = TRUE;
    renClearPostProcessParams();
    mrs_dp.dp_slFullRight = mrs_dp.dp_slVisRight = 640;
    mrs_dp.dp_slFullBottom = mrs_dp.dp_slVisBottom = 480;
    if_ppi->pi_psimSimulation = prjCreateSimulation();
  }
  void TearDown(void) override {
    renClearPostProcessParams();
    menSetMenuPalette(mrs_pmpSaved);
    mrs_pmpSaved = nullptr;
    menGetResourceSet().mrs_apresTextures[MTS_MOUSE_POINTER] = mrs_presPointerSaved;
    mrs_presPointerSaved = nullptr;
    men_fScaleOverride = mrs_fScaleOverrideSaved;
    prj_bHardwareMouseCursor = mrs_bHardwareCursorSaved;
    InstanceFixture::TearDown();
  }
  // Looks the palette up at each call and goes through its preset, so it must not be called once a
  // test has set the preset to null.
  CPostProcessParams *Dimming(void) { return &menGetMenuPalette()->mp_ppppBackgroundLevelDimming->ppp_ppp; }
};

TEST_F(MenuRenderStep, ALevelBehindAMenuScreenIsDimmedWhenItsViewIsDrawn) {
  CMrtViewController *pvc = new CMrtViewController;
  // The instance gets a plain pointer; the test takes it back before deleting the controller, so
  // the instance is not left with a dead one.
  if_ppi->pi_picController = pvc;
  // No menu: the view has no dimming.
  if_ppi->Render(&mrs_dp);
  // Proves that the controller was reached, so the empty list below means no dimming and not an
  // undrawn view.
  ASSERT_EQ(pvc->vc_ctViews, 1);
  EXPECT_TRUE(pvc->vc_applLayers.empty());
  renClearPostProcessParams();

  ASSERT_NE(menPushScreen("CMrtOverlayScreen", nullptr), nullptr);
  if_ppi->Render(&mrs_dp);
  ASSERT_EQ(pvc->vc_ctViews, 2);
  ASSERT_EQ(pvc->vc_applLayers.size(), 1u);
  EXPECT_EQ(pvc->vc_applLayers[0].ppl_fPriority, 200000.0f);
  EXPECT_EQ(pvc->vc_applLayers[0].ppl_fWeight, 1.0f);
  // Compares addresses: the layer refers to the preset's own parameters, not to a copy.
  EXPECT_EQ(pvc->vc_applLayers[0].ppl_pppParams, Dimming());
  renClearPostProcessParams();

  // A palette without the preset dims nothing.
  menGetMenuPalette()->mp_ppppBackgroundLevelDimming = nullptr;
  if_ppi->Render(&mrs_dp);
  // The screen is still open and the list held the previous frame's layer, so it is empty only if
  // the view was drawn again without one.
  EXPECT_TRUE(pvc->vc_applLayers.empty());
  if_ppi->pi_picController = nullptr;
  delete pvc;
}

TEST_F(MenuRenderStep, TheStartScreenTheCheatsAndTheCreditsDimNothing) {
  EXPECT_FALSE(menAddMenuPostProcessing());  // no screen
  for (const char *strScreen : {"CStartScreenMenu", "CMSCheats2", "CMSCredits"}) {
    SCOPED_TRACE(strScreen);
    // A screen that does get dimming lies underneath, so the FALSE below is due to the top screen.
    ASSERT_NE(menPushScreen("CMrtOverlayScreen", nullptr), nullptr);
    ASSERT_NE(menPushScreen(strScreen, nullptr), nullptr);
    EXPECT_FALSE(menAddMenuPostProcessing());
    EXPECT_EQ(renGetPostProcessLayers().Count(), 0);
    // Only the top one counts.
    menGetActiveScreen()->Close(0);
    EXPECT_TRUE(menAddMenuPostProcessing());
    EXPECT_EQ(renGetPostProcessLayers().Count(), 1);
    menCloseAllScreens();
    renClearPostProcessParams();
  }
}

TEST_F(MenuRenderStep, WithoutTheHardwareCursorThePointerIsDrawnAtTheMouseAndTheCursorHidden) {
  CStdWndSystem sws;
  sws.sws_pwsi = new CWinSysImp_NULL;
  IWindowSystem *pwsBefore = wnd_pWindowSystem;
  // The global points at a local object, so it has to be set back before the test returns.
  wnd_pWindowSystem = &sws;
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_iGfxTexture = 7;
  ptx->tx_ulFlags |= TXF_ACQUIRED;  // the handle is the test's
  menGetResourceSet().mrs_apresTextures[MTS_MOUSE_POINTER] = ptx;
  men_fScaleOverride = 1.5f;
  if_ppi->pi_bMouseInside = TRUE;
  if_ppi->pi_pixRawMouseX = 37;
  if_ppi->pi_pixRawMouseY = 53;

  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  const GfxAPI gaPrevious = gfx_gaCurrentAPI;
  const ULONG ulCapabilitiesPrevious = gfx_ulCapabilities;
  {
    CMrtQuadDevice qd;
    CExceptionContext ec;
    PIX pixW = 0, pixH = 0;
    GfxTestForgetTables();
    qd.Initialize(ec, pixW, pixH, 0);
    gfx_pGfxDevice = &qd;
    // Declared after the device, so it is destroyed before the device that made it.
    std::unique_ptr<CRenderCanvas> pcv(qd.CreateRenderCanvas(640, 480, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
    // Returns the quads drawn with texture 7 and empties the record, so a call covers the frames
    // since the last one; a second call without a frame returns nothing.
    auto PointerQuads = [&]() {
      std::vector<CMrtQuadDevice::SQuad> aq;
      for (const CMrtQuadDevice::SQuad &q : qd.qd_aqQuads) {
        if (q.q_iTexture == 7) aq.push_back(q);
      }
      qd.qd_aqQuads.clear();
      return aq;
    };

    // The window's cursor where it is asked for: no pointer drawn.
    prj_bHardwareMouseCursor = TRUE;
    if_ppi->Render(pcv->cv_pdpDrawPort);
    EXPECT_TRUE(PointerQuads().empty());
    EXPECT_TRUE(sws.IsMouseCursorVisible());

    prj_bHardwareMouseCursor = FALSE;
    if_ppi->Render(pcv->cv_pdpDrawPort);
    const std::vector<CMrtQuadDevice::SQuad> aq = PointerQuads();
    ASSERT_EQ(aq.size(), 1u);
    ASSERT_EQ(aq[0].q_av.size(), 4u);
    Box2f box(aq[0].q_av[0].x, aq[0].q_av[0].y, aq[0].q_av[0].x, aq[0].q_av[0].y);
    for (const Vector3f &v : aq[0].q_av) box = Box2f(std::min(box.x0, v.x), std::min(box.y0, v.y),
                                                     std::max(box.x1, v.x), std::max(box.y1, v.y));
    // 20 x the menu scale, from the mouse's corner.
    EXPECT_FLOAT_EQ(box.x0, 37.0f);
    EXPECT_FLOAT_EQ(box.y0, 53.0f);
    // 20 x 1.5 = 30, so the pointer spans 37 to 67 across and 53 to 83 down.
    EXPECT_FLOAT_EQ(box.x1, 37.0f + 30.0f);
    EXPECT_FLOAT_EQ(box.y1, 53.0f + 30.0f);
    EXPECT_FALSE(sws.IsMouseCursorVisible());

    // Out of the window the window's cursor comes back and nothing is drawn.
    if_ppi->pi_bMouseInside = FALSE;
    // The hardware cursor is still switched off here, so the mouse having left is what changes the
    // result.
    if_ppi->Render(pcv->cv_pdpDrawPort);
    EXPECT_TRUE(PointerQuads().empty());
    EXPECT_TRUE(sws.IsMouseCursorVisible());
  }
  GfxTestForgetTables();
  gfx_pGfxDevice = pgdPrevious;
  gfx_gaCurrentAPI = gaPrevious;
  gfx_ulCapabilities = ulCapabilitiesPrevious;
  wnd_pWindowSystem = pwsBefore;
}

TEST_F(MenuRenderStep, TheSavingNoticeIsPlacedAndScaledAsTheHud) {
  const FLOAT fScaleSaved = hud_fCustomScale;
  const FLOAT fSafeXSaved = gfx_fSafeAreaX, fSafeYSaved = gfx_fSafeAreaY;
  hud_fCustomScale = 1.0f;
  EXPECT_EQ(CSavingIndicator::GetMessagePosition(640, 480), Vector2f(50, 50));
  hud_fCustomScale = 2.0f;
  EXPECT_EQ(CSavingIndicator::GetMessagePosition(640, 480), Vector2f(100, 100));
  // Inside the safe area: a tenth of 1920 pixels is split between the sides.
  hud_fCustomScale = 1.0f;
  gfx_fSafeAreaX = 0.9f;
  gfx_fSafeAreaY = 1.0f;
  const Vector2f v = CSavingIndicator::GetMessagePosition(1920, 1080);
  // 1920 x (1 - 0.9) = 192, half of it 96, so 50 becomes 146; the tolerance is there because 0.9
  // has no exact float.
  EXPECT_NEAR(v.x, 50.0f + 96.0f, 0.001f);
  EXPECT_EQ(v.y, 50.0f);
  hud_fCustomScale = fScaleSaved;
  gfx_fSafeAreaX = fSafeXSaved, gfx_fSafeAreaY = fSafeYSaved;
}

constexpr SDeclRecord _adrMenuRenderStepTest[] = {
  mdStruct<CMrtOverlayScreen>("CMrtOverlayScreen").Base("CMenuScreen"),
};

}  // namespace
// The first name has to match the module that SetUp declares.
MD_DECLARE_BLOCK("MenuRenderStepTest", "Game/Tests/Menus/Framework/MenuRenderStepTest", _adrMenuRenderStepTest);
