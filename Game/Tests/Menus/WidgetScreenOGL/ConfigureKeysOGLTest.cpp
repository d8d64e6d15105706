// The key list on the GL device (SDL's offscreen driver on llvmpipe) as a
// player sees it: every row prints its command and, right of it, the names
// of its keys; with the overlay open for a row, the screen above and below
// that row is dimmed, the row stays as bright and its key column shows the
// waiting mark.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Rendering/Canvas.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Screens/Options/Keys/KeyScreens.h"
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include "Game/Tests/Menus/WidgetScreenOGL/ScreenDrawingOGL.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr PIX CKO_WIDTH = 640, CKO_HEIGHT = 480;
constexpr COLOR CKO_BACKGROUND = 0xFF182028UL;

class ConfigureKeysOGL : public GameTypesFixture {
protected:
  CGfxDevice *cko_pgd = nullptr;
  CTextureCanvas *cko_ptc = nullptr;
  std::unique_ptr<fid::CFakeDeviceSet> cko_pfds;
  std::unique_ptr<CWidgetTestPalette> cko_pwtp;
  std::unique_ptr<CPlayerProfile> cko_ppp;
  CPlayerProfile *cko_pppWas = nullptr;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    GameTypesFixture::SetUp();
    cko_pgd = gfx_pGfxDevice;
    cko_ptc = cko_pgd->CreateTextureCanvas(CKO_WIDTH, CKO_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    ASSERT_NE(cko_ptc, nullptr);
    cko_pfds = std::make_unique<fid::CFakeDeviceSet>();
    cko_pwtp = std::make_unique<CWidgetTestPalette>();
    cko_pppWas = prjGetPlayerProfile();
    cko_ppp = std::make_unique<CPlayerProfile>();
    prjSetupNewProfileBindings(*cko_ppp);
    prjSetPlayerProfile(cko_ppp.get());
  }
  void TearDown() override {
    if (cko_pgd == nullptr) return;
    menCloseAllScreens();
    menDeleteClosedScreens();
    menBlockCommandPolling(FALSE);
    prjSetPlayerProfile(cko_pppWas);
    cko_ppp.reset();
    cko_pwtp.reset();
    cko_pfds.reset();
    if (cko_ptc != nullptr) cko_pgd->DeleteCanvas(cko_ptc);
  }
  // The screens from the key list up, laid out and drawn over the
  // background, read back (top row first).
  std::vector<ULONG> Draw(CMenuScreen *pmsKeys) {
    CMenuScreen *pmsTop = menGetActiveScreen();
    if (pmsTop != pmsKeys) pmsTop->LayoutRoot();
    pmsKeys->LayoutRoot();
    {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, cko_ptc->cv_pdpDrawPort, GFX_DRAW_2D);
      gfxTestBeginOpaqueDrawing(cko_pgd, CKO_BACKGROUND);
      pmsKeys->Render(cko_ptc->cv_pdpDrawPort);
      if (pmsTop != pmsKeys) pmsTop->Render(cko_ptc->cv_pdpDrawPort);
    }
    cko_pgd->Finish(FALSE);
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = cko_pgd->GrabDrawPort(cko_ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
    std::vector<ULONG> aul;
    if (pub == nullptr) return aul;
    if (pixW == CKO_WIDTH && pixH == CKO_HEIGHT) aul.assign((ULONG *)pub, (ULONG *)pub + pixW * pixH);
    memFree(pub);
    return aul;
  }
  // The pixels of the box that are not the background, and their mean
  // brightness (0 to 255).
  static INDEX CountDrawn(const std::vector<ULONG> &aul, const Box2l &box) {
    INDEX ct = 0;
    for (SLONG y = std::max<SLONG>(box.y0, 0); y < std::min<SLONG>(box.y1, CKO_HEIGHT); y++) {
      for (SLONG x = std::max<SLONG>(box.x0, 0); x < std::min<SLONG>(box.x1, CKO_WIDTH); x++) {
        ct += (aul[(size_t)(y * CKO_WIDTH + x)] & 0xFFFFFFUL) != (CKO_BACKGROUND & 0xFFFFFFUL);
      }
    }
    return ct;
  }
  static FLOAT Brightness(const std::vector<ULONG> &aul, const Box2l &box) {
    DOUBLE dSum = 0;
    INDEX ct = 0;
    for (SLONG y = std::max<SLONG>(box.y0, 0); y < std::min<SLONG>(box.y1, CKO_HEIGHT); y++) {
      for (SLONG x = std::max<SLONG>(box.x0, 0); x < std::min<SLONG>(box.x1, CKO_WIDTH); x++) {
        const ULONG ul = aul[(size_t)(y * CKO_WIDTH + x)];
        dSum += ((ul & 0xFF) + ((ul >> 8) & 0xFF) + ((ul >> 16) & 0xFF)) / 3.0;
        ct++;
      }
    }
    return ct > 0 ? (FLOAT)(dSum / ct) : 0.0f;
  }
  // The rows of the key list within the list's view, top to bottom, and
  // the left edge of the scroll bar beside them.
  SLONG cko_slBarLeft = CKO_WIDTH;
  std::vector<CInputBindingWidget *> ShownRows(CMenuScreen *pms) {
    std::vector<CInputBindingWidget *> apibw;
    CStaticStackArray<CWidget *> apwid;
    apwid.Push() = pms->ms_pwidRoot;
    Box2l boxView(0, 0, CKO_WIDTH, CKO_HEIGHT);
    while (apwid.Count() > 0) {
      CWidget *pwid = apwid.Pop();
      if (auto *psb = dynamic_cast<CScrollbarWidget *>(pwid)) {
        cko_slBarLeft = widGetScreenBox(psb).x0;
        if (psb->GetScrolledWidget() != nullptr) boxView = widGetScreenBox(psb->GetScrolledWidget()->GetParent());
      }
      for (INDEX i = pwid->wid_cwidWidgets.Count() - 1; i >= 0; i--) apwid.Push() = pwid->wid_cwidWidgets[i];
    }
    apwid.Push() = pms->ms_pwidRoot;
    while (apwid.Count() > 0) {
      CWidget *pwid = apwid.Pop();
      auto *pibw = dynamic_cast<CInputBindingWidget *>(pwid);
      if (pibw != nullptr) {
        const Box2l box = widGetScreenBox(pibw);
        if (box.y0 >= boxView.y0 && box.y1 <= boxView.y1 && box.y1 > box.y0) apibw.push_back(pibw);
      }
      for (INDEX i = pwid->wid_cwidWidgets.Count() - 1; i >= 0; i--) apwid.Push() = pwid->wid_cwidWidgets[i];
    }
    return apibw;
  }
  // The key column of the row on the screen, up to the scroll bar.
  Box2l KeyColumn(CInputBindingWidget *pibw) const {
    const Box2l box = widGetScreenBox(pibw);
    return Box2l(box.x0 + (SLONG)((box.x1 - box.x0) * pibw->wid_fSeparatorEnd), box.y0, std::min(box.x1, cko_slBarLeft),
                 box.y1);
  }
  // The right end of what is drawn in the box (its left edge for nothing).
  static SLONG DrawnRight(const std::vector<ULONG> &aul, const Box2l &box) {
    SLONG slRight = box.x0;
    for (SLONG y = std::max<SLONG>(box.y0, 0); y < std::min<SLONG>(box.y1, CKO_HEIGHT); y++) {
      for (SLONG x = std::max<SLONG>(box.x0, 0); x < std::min<SLONG>(box.x1, CKO_WIDTH); x++) {
        if ((aul[(size_t)(y * CKO_WIDTH + x)] & 0xFFFFFFUL) != (CKO_BACKGROUND & 0xFFFFFFUL)) slRight = std::max(slRight, x);
      }
    }
    return slRight;
  }
};

TEST_F(ConfigureKeysOGL, TheRowsShowTheirKeysAndTheOverlayDimsAllButItsRow) {
  CMenuScreen *pms = menPushScreen("CMSConfigureKeys", nullptr);
  ASSERT_NE(dynamic_cast<CMSConfigureKeys *>(pms), nullptr);
  pms->ms_vClientSize = Vector2l(CKO_WIDTH, CKO_HEIGHT);
  std::vector<ULONG> aul = Draw(pms);
  ASSERT_EQ(aul.size(), (size_t)CKO_WIDTH * CKO_HEIGHT);
  const std::vector<CInputBindingWidget *> apibw = ShownRows(pms);
  ASSERT_GE(apibw.size(), 5u);
  // Every shown row: its command on the left, its keys (or "None") right.
  for (CInputBindingWidget *pibw : apibw) {
    SCOPED_TRACE(pibw->GetLabelText().ConstData());
    const Box2l boxRow = widGetScreenBox(pibw);
    const Box2l boxKeys = KeyColumn(pibw);
    EXPECT_GT(CountDrawn(aul, Box2l(boxRow.x0, boxRow.y0, boxKeys.x0, boxRow.y1)), 10);
    EXPECT_GT(CountDrawn(aul, boxKeys), 10);
  }
  // The keys of a row with two reach further right than with one.
  CInputBindingWidget *pibwFirst = apibw[0];
  CInputBindings &ib = *cko_ppp->po_poOptions.po_pibBindings;
  const IDENT idCommand = ib.GetTable()->GetCommandID(pibwFirst->wid_iCommand);
  ib.RemoveDeviceBindings(inpFindDevice(INP_KEYBOARD_MOUSE));
  ib.BindControl(INP_KEYBOARD_MOUSE, "Q", idCommand);
  aul = Draw(pms);
  const SLONG slOne = DrawnRight(aul, KeyColumn(pibwFirst));
  EXPECT_GT(slOne, KeyColumn(pibwFirst).x0);
  ib.BindControl(INP_KEYBOARD_MOUSE, "Z", idCommand);
  aul = Draw(pms);
  EXPECT_GT(DrawnRight(aul, KeyColumn(pibwFirst)), slOne + 10);

  // The overlay for the third row: the rows around it darken, it does not.
  CInputBindingWidget *pibw = apibw[2];
  const Box2l boxRow = widGetScreenBox(pibw);
  const Box2l boxAbove(0, 0, CKO_WIDTH, boxRow.y0 - 1), boxBelow(0, boxRow.y1 + 2, CKO_WIDTH, CKO_HEIGHT);
  const FLOAT fAbove = Brightness(aul, boxAbove), fBelow = Brightness(aul, boxBelow);
  const INDEX ctLabel = CountDrawn(aul, Box2l(boxRow.x0, boxRow.y0 + 2, KeyColumn(pibw).x0, boxRow.y1 - 2));
  ASSERT_TRUE(pibw->OnCommandPressed(MC_OK, 0));
  ASSERT_NE(dynamic_cast<CMSInputBindingMenu *>(menGetActiveScreen()), nullptr);
  const std::vector<ULONG> aulWaiting = Draw(pms);
  ASSERT_EQ(aulWaiting.size(), aul.size());
  EXPECT_LT(Brightness(aulWaiting, boxAbove), fAbove - 2.0f);
  EXPECT_LT(Brightness(aulWaiting, boxBelow), fBelow - 2.0f);
  EXPECT_NEAR(CountDrawn(aulWaiting, Box2l(boxRow.x0, boxRow.y0 + 2, KeyColumn(pibw).x0, boxRow.y1 - 2)), ctLabel,
              ctLabel / 10 + 2);
  EXPECT_GT(CountDrawn(aulWaiting, KeyColumn(pibw)), 10);
  EXPECT_STREQ(pibw->GetKeyColumnText().ConstData(), "?");  // no key left: the wait starts anew
}

}  // namespace
