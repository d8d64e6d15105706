// The game-pad layout screen on the GL device (SDL's offscreen driver on
// llvmpipe): with the button row focused the pad's picture shows the cut-out
// part of its texture and the commands' labels beside it; with the stick
// row focused the labels beside the pad are gone.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Rendering/Canvas.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Options/Gamepad/GamepadScreens.h"
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include "Game/Tests/Menus/WidgetScreenOGL/ScreenDrawingOGL.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr PIX GPO_WIDTH = 640, GPO_HEIGHT = 480;
// The pad's texture: blue where the picture cuts it out, red around.
constexpr ULONG GPO_PAD = 0xFF2040E0UL, GPO_AROUND = 0xFFE02020UL;

class GamepadPictureOGL : public GameTypesFixture {
protected:
  CGfxDevice *gpo_pgd = nullptr;
  CTextureCanvas *gpo_ptc = nullptr;
  CMenuFramework *gpo_pmfWas = nullptr;
  CMenuFramework gpo_mf;
  std::unique_ptr<CWidgetTestPalette> gpo_pwtp;
  std::unique_ptr<fid::CFakeDeviceSet> gpo_pfds;
  CPlayerProfile *gpo_pppWas = nullptr;
  CPlayerProfile *gpo_ppp = nullptr;
  INDEX gpo_iStickWas = 0, gpo_iButtonsWas = 0;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    GameTypesFixture::SetUp();
    gpo_pgd = gfx_pGfxDevice;
    gpo_ptc = gpo_pgd->CreateTextureCanvas(GPO_WIDTH, GPO_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    ASSERT_NE(gpo_ptc, nullptr);
    gpo_pmfWas = menGetFramework();
    menSetFramework(&gpo_mf);
    gpo_pwtp = std::make_unique<CWidgetTestPalette>();
    CMenuPalette &mp = *gpo_pwtp->wtp_pmp.Get();
    mp.mp_colGamepadMap = 0xFFFFFFFFUL;
    mp.mp_fFontSizeSmall = 9.0f;
    mp.mp_fFontSizeMedium = 16.0f;
    mp.mp_ptxLine = wtpTexture(1, 1, [](INDEX, INDEX) { return 0xFFFFFFFFUL; }).Get();
    mp.mp_ptxGamepad =
      wtpTexture(1024, 512, [](INDEX x, INDEX) { return x >= 244 && x < 756 ? GPO_PAD : GPO_AROUND; }).Get();
    gpo_pfds = std::make_unique<fid::CFakeDeviceSet>();
    // The profile's options and bindings are the input's; the rows show
    // their variables' values by their default copies.
    mdDeclareModuleBlocks("Input");
    cvarTakeDefaultCopies();
    gpo_iStickWas = prj_iGamepadStickLayout, gpo_iButtonsWas = prj_iGamepadButtonLayout;
    prj_iGamepadStickLayout = GAL_STANDARD, prj_iGamepadButtonLayout = GBL_STANDARD_A;
    gpo_pppWas = prjGetPlayerProfile();
    gpo_ppp = prjNewPlayerProfile("Pad");
    prjSetPlayerProfile(gpo_ppp);
  }
  void TearDown() override {
    if (gpo_pgd == nullptr) return;
    menCloseAllScreens();
    menDeleteClosedScreens();
    prjSetPlayerProfile(gpo_pppWas);
    if (gpo_ppp != nullptr) prjDestroyProfile(gpo_ppp);
    prj_iGamepadStickLayout = gpo_iStickWas, prj_iGamepadButtonLayout = gpo_iButtonsWas;
    gpo_pfds.reset();
    gpo_pwtp.reset();
    menSetFramework(gpo_pmfWas);
    if (gpo_ptc != nullptr) gpo_pgd->DeleteCanvas(gpo_ptc);
  }
};

ULONG GpoAt(const std::vector<ULONG> &aul, PIX x, PIX y) { return aul[(size_t)(y * GPO_WIDTH + x)]; }

BOOL GpoNear(ULONG ul, ULONG ulColour) {
  for (INDEX iShift : {0, 8, 16}) {
    if (std::abs((INDEX)((ul >> iShift) & 0xFF) - (INDEX)((ulColour >> iShift) & 0xFF)) > 8) return FALSE;
  }
  return TRUE;
}

// The pixels of a part of the map (in its own units) that are near the colour.
INDEX GpoCount(const std::vector<ULONG> &aul, const CMapWidget &mw, const Box2f &boxMap, ULONG ulColour) {
  const Box2l box = widGetPixelRect(&mw);
  const FLOAT fX = (box.x1 - box.x0) / (FLOAT)mw.wid_mwMapResolution.x;
  const FLOAT fY = (box.y1 - box.y0) / (FLOAT)mw.wid_mwMapResolution.y;
  const PIX x0 = std::max<PIX>(0, box.x0 + (PIX)(boxMap.x0 * fX));
  const PIX x1 = std::min<PIX>(GPO_WIDTH, box.x0 + (PIX)(boxMap.x1 * fX));
  const PIX y0 = std::max<PIX>(0, box.y0 + (PIX)(boxMap.y0 * fY));
  const PIX y1 = std::min<PIX>(GPO_HEIGHT, box.y0 + (PIX)(boxMap.y1 * fY));
  INDEX ct = 0;
  for (PIX y = y0; y < y1; y++) {
    for (PIX x = x0; x < x1; x++) ct += GpoNear(GpoAt(aul, x, y), ulColour);
  }
  return ct;
}

TEST_F(GamepadPictureOGL, ThePadShowsItsCutOutPictureAndTheLabelsOfTheButtonRow) {
  CMSGamepadLayout *pms = dynamic_cast<CMSGamepadLayout *>(menPushScreen("CMSGamepadLayout", nullptr));
  ASSERT_NE(pms, nullptr);
  ASSERT_NE(pms->ms_pmwButtonPicture, nullptr);
  pms->ms_vClientSize = Vector2l(GPO_WIDTH, GPO_HEIGHT);
  const CMapWidget &mw = *pms->ms_pmwButtonPicture;
  // Map units at the map's bottom left, beside the pad: the labels of the
  // left thumb and the direction pad; at the middle, the pad itself.
  const Box2f boxLabels(0, 400, 240, 530), boxPad(300, 100, 700, 400);

  pms->SetFocusedWidget(pms->ms_pmwButtonLayout, FALSE);
  const std::vector<ULONG> aulButtons = wsoDrawScreen(gpo_pgd, gpo_ptc, pms, 0xFF000000UL);
  ASSERT_EQ(aulButtons.size(), (size_t)GPO_WIDTH * GPO_HEIGHT);
  ASSERT_FALSE(pms->ms_pmwStickPicture->IsVisible());
  ASSERT_GT(widGetPixelRect(&mw).x1 - widGetPixelRect(&mw).x0, 100);
  EXPECT_GT(GpoCount(aulButtons, mw, boxLabels, 0xFFFFFFFFUL), 20);
  EXPECT_GT(GpoCount(aulButtons, mw, boxPad, GPO_PAD), 1000);
  EXPECT_EQ(GpoCount(aulButtons, mw, boxPad, GPO_AROUND), 0);

  pms->SetFocusedWidget(pms->ms_pmwStickLayout, FALSE);
  const std::vector<ULONG> aulSticks = wsoDrawScreen(gpo_pgd, gpo_ptc, pms, 0xFF000000UL);
  ASSERT_EQ(aulSticks.size(), aulButtons.size());
  EXPECT_EQ(GpoCount(aulSticks, mw, boxLabels, 0xFFFFFFFFUL), 0);
  EXPECT_GT(GpoCount(aulSticks, mw, boxPad, GPO_PAD), 1000);
}

}  // namespace
