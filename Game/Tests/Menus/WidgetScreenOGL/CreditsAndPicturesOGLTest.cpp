// The credits, the cross-fading picture and the information pane on the GL
// device (SDL's offscreen driver on llvmpipe), drawn with the built-in font
// and real textures: the credits show as centred lines in the middle of
// their box halfway through the roll and not at all before or after it;
// a picture fades in over black and the next one over it; the pane shows
// its widget's picture above lines of text.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/Canvas.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Text/CreditsWidget.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include "Game/Tests/Menus/WidgetScreenOGL/ScreenDrawingOGL.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr PIX CPO_WIDTH = 320, CPO_HEIGHT = 240;
constexpr COLOR CPO_BACKGROUND = 0xFF182028UL;

Time _tmCpoNow = Time{(SQUAD)5000 * TIM_ONESECOND};
Time CpoNow(void) { return _tmCpoNow; }

class CreditsAndPicturesOGL : public GameTypesFixture {
protected:
  CGfxDevice *cpo_pgd = nullptr;
  CTextureCanvas *cpo_ptc = nullptr;
  CMenuFramework *cpo_pmfWas = nullptr;
  CMenuFramework cpo_mf;
  std::unique_ptr<CWidgetTestPalette> cpo_pwtp;
  CMenuScreen *cpo_pms = nullptr;
  Time cpo_tmStart = _tmCpoNow;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    GameTypesFixture::SetUp();
    cpo_pgd = gfx_pGfxDevice;
    cpo_ptc = cpo_pgd->CreateTextureCanvas(CPO_WIDTH, CPO_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    ASSERT_NE(cpo_ptc, nullptr);
    timSetRealTimeSource(CpoNow);
    cpo_pmfWas = menGetFramework();
    menSetFramework(&cpo_mf);
    cpo_pwtp = std::make_unique<CWidgetTestPalette>();
    cpo_pms = new CMenuScreen;
    cpo_pms->ms_vClientSize = Vector2l(CPO_WIDTH, CPO_HEIGHT);
    cpo_pms->CreateRootWidget();
  }
  void TearDown() override {
    if (cpo_pgd == nullptr) return;
    delete cpo_pms;
    cpo_pwtp.reset();
    menSetFramework(cpo_pmfWas);
    timSetRealTimeSource(nullptr);
    _tmCpoNow = cpo_tmStart;
    if (cpo_ptc != nullptr) cpo_pgd->DeleteCanvas(cpo_ptc);
  }
  template<class T> T *NewWidget(const Box2f &box) {
    T *pw = new T;
    pw->SetRelativeBox(box);
    pw->SetParent(cpo_pms->ms_pwidRoot);
    return pw;
  }
  static void SetSeconds(const Time &tmStart, DOUBLE dSeconds) {
    _tmCpoNow = Time{tmStart.value + (SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)};
  }
  // The screen drawn over the background, read back (top row first).
  std::vector<ULONG> Draw(void) { return wsoDrawScreen(cpo_pgd, cpo_ptc, cpo_pms, CPO_BACKGROUND); }
};

ULONG CpoAt(const std::vector<ULONG> &aul, PIX x, PIX y) { return aul[(size_t)(y * CPO_WIDTH + x)]; }

BOOL CpoNear(ULONG ul, ULONG ulColour, INDEX iSteps) {
  for (INDEX iShift : {0, 8, 16}) {
    if (std::abs((INDEX)((ul >> iShift) & 0xFF) - (INDEX)((ulColour >> iShift) & 0xFF)) > iSteps) return FALSE;
  }
  return TRUE;
}

// The bright pixels of the box (the brightest channel above the half), and
// the box around them.
INDEX CpoCountBright(const std::vector<ULONG> &aul, const Box2l &box, Box2l *pboxAround = nullptr) {
  INDEX ct = 0;
  Box2l boxAround(CPO_WIDTH, CPO_HEIGHT, 0, 0);
  for (PIX y = box.y0; y < box.y1; y++) {
    for (PIX x = box.x0; x < box.x1; x++) {
      const ULONG ul = CpoAt(aul, x, y);
      if (std::max({(ul >> 16) & 0xFFUL, (ul >> 8) & 0xFFUL, ul & 0xFFUL}) <= 0x80UL) continue;
      ct++;
      boxAround = Box2l(std::min(boxAround.x0, x), std::min(boxAround.y0, y), std::max(boxAround.x1, x + 1),
                        std::max(boxAround.y1, y + 1));
    }
  }
  if (pboxAround != nullptr) *pboxAround = boxAround;
  return ct;
}

constexpr Box2l CPO_WHOLE(0, 0, CPO_WIDTH, CPO_HEIGHT);

TEST_F(CreditsAndPicturesOGL, HalfwayTheCreditsStandCentredInTheMiddleAndBeforeAndAfterNowhere) {
  CCreditsWidget *pcw = NewWidget<CCreditsWidget>(Box2f(1000000, 1000000, 1000000, 1000000));
  pcw->wid_ptrScrollText = new (mdTypeOf<CTextResource>()) CTextResource;
  pcw->wid_ptrScrollText->tr_str = "BROVIK VIMO\n\nMADE BY\nTHE TEAM";
  pcw->wid_idFontTemplate = IDENT(WTP_FONT_TEMPLATE);
  pcw->wid_fFontSize = 16;
  pcw->wid_fDuration = 10.0f;
  pcw->wid_tmStarted = cpo_tmStart;
  // Not yet in: nothing shows.
  SetSeconds(cpo_tmStart, 0.0);
  std::vector<ULONG> aul = Draw();
  ASSERT_EQ(aul.size(), (size_t)CPO_WIDTH * CPO_HEIGHT);
  EXPECT_EQ(CpoCountBright(aul, CPO_WHOLE), 0);
  EXPECT_TRUE(CpoNear(CpoAt(aul, 160, 120), CPO_BACKGROUND, 2));
  // Halfway the four lines (one empty) stand round the middle, centred.
  SetSeconds(cpo_tmStart, 5.0);
  aul = Draw();
  Box2l boxText;
  EXPECT_GT(CpoCountBright(aul, CPO_WHOLE, &boxText), 200);
  EXPECT_NEAR((boxText.x0 + boxText.x1) / 2.0, CPO_WIDTH / 2.0, 3.0);
  EXPECT_NEAR((boxText.y0 + boxText.y1) / 2.0, CPO_HEIGHT / 2.0, 8.0);
  EXPECT_LT(boxText.y1 - boxText.y0, CPO_HEIGHT / 2);
  EXPECT_GT(boxText.x1 - boxText.x0, 60);
  // A second on the lines have moved up by a tenth of the way.
  SetSeconds(cpo_tmStart, 6.0);
  aul = Draw();
  Box2l boxLater;
  EXPECT_GT(CpoCountBright(aul, CPO_WHOLE, &boxLater), 200);
  EXPECT_LT(boxLater.y0, boxText.y0 - 20);
  // Past the end it is done and shows nothing.
  SetSeconds(cpo_tmStart, 10.5);
  aul = Draw();
  EXPECT_EQ(CpoCountBright(aul, CPO_WHOLE), 0);
  EXPECT_TRUE(pcw->wid_bDone);
}

TEST_F(CreditsAndPicturesOGL, APictureFadesInOverBlackAndTheNextOverItAndAnEmptyOneBackToBlack) {
  CImageWidget2 *piw2 = NewWidget<CImageWidget2>(Box2f(1000000, 1000000, 1000000, 1000000));
  Ptr<CStaticTexture> ptxRed = wtpTexture(32, 24, [](INDEX, INDEX) { return 0xFFFF0000UL; });
  Ptr<CStaticTexture> ptxBlue = wtpTexture(32, 24, [](INDEX, INDEX) { return 0xFF0000FFUL; });
  const struct {
    DOUBLE dSeconds;
    CTexture *ptxPush;  // shown after the draw
    ULONG ulMiddle;
  } asteps[] = {
    {0.0, nullptr, 0xFF000000UL},
    {0.25, nullptr, 0xFF800000UL},
    {1.0, ptxBlue.Get(), 0xFFFF0000UL},
    {1.25, nullptr, 0xFF800080UL},
    {1.5, nullptr, 0xFF0000FFUL},
  };
  piw2->PushImage(ptxRed.Get());
  for (const auto &s : asteps) {
    SCOPED_TRACE(s.dSeconds);
    SetSeconds(cpo_tmStart, s.dSeconds);
    const std::vector<ULONG> aul = Draw();
    ASSERT_EQ(aul.size(), (size_t)CPO_WIDTH * CPO_HEIGHT);
    // The whole box, as it covers it.
    for (const PIX x : {1, 160, 318}) {
      for (const PIX y : {1, 120, 238}) EXPECT_TRUE(CpoNear(CpoAt(aul, x, y), s.ulMiddle, 3)) << std::hex << CpoAt(aul, x, y);
    }
    if (s.ptxPush != nullptr) piw2->PushImage(s.ptxPush);
  }
  // An entry without a picture fades back to black.
  piw2->PushImage(nullptr);
  SetSeconds(cpo_tmStart, 1.75);
  std::vector<ULONG> aul = Draw();
  EXPECT_TRUE(CpoNear(CpoAt(aul, 160, 120), 0xFF000080UL, 3)) << std::hex << CpoAt(aul, 160, 120);
  SetSeconds(cpo_tmStart, 2.0);
  aul = Draw();
  EXPECT_TRUE(CpoNear(CpoAt(aul, 160, 120), 0xFF000000UL, 2)) << std::hex << CpoAt(aul, 160, 120);
}

TEST_F(CreditsAndPicturesOGL, ThePaneShowsTheMarkedWidgetsPictureOverItsLines) {
  CInfoWidget *pinw = NewWidget<CInfoWidget>(Box2f(1000000, 1000000, 1000000, 1000000));
  pinw->wid_idFontTemplate = IDENT(WTP_FONT_TEMPLATE);
  pinw->wid_fFontSize = 12.0f;
  menPostCreateWidgets(pinw);
  Ptr<CStaticTexture> ptxGreen = wtpTexture(32, 18, [](INDEX, INDEX) { return 0xFF00FF00UL; });
  CWidget *pwidSource = NewWidget<CHolderWidget>(Box2f(0, 0, 1, 1));
  pwidSource->SetTooltip("Level");
  pwidSource->wid_pwiInfo->wi_ptxImage = ptxGreen.Get();
  for (const char *strTitle : {"Level", "Time", "Secrets"}) {
    CWidgetInfoTextLine &witl = pwidSource->wid_pwiInfo->wi_awitlTextLines.Push();
    witl.strTitle = strTitle;
    witl.strText = "MANY";
  }
  cpo_pms->MarkWidgetInGroup(pwidSource, IDENT("WidgetGroup.Default"));
  Draw();
  // Faded in fully after a second.
  SetSeconds(cpo_tmStart, 1.0);
  const std::vector<ULONG> aul = Draw();
  ASSERT_EQ(aul.size(), (size_t)CPO_WIDTH * CPO_HEIGHT);
  // 240 - 11 x 12 leaves 108: 192 wide at 16:9, but at most 160 - 12 =
  // 148, 83 high; the lines from 95 down.
  const Box2l boxPicture = pinw->wid_piwImage->wid_boxAbsolute;
  EXPECT_EQ(boxPicture, Box2l(0, 0, 148, 83));
  // Green under the frame's faint inside (its rim, filtered, takes some
  // pixels more than its three texels).
  INDEX ctGreen = 0;
  for (PIX y = 8; y < 75; y++) {
    for (PIX x = 8; x < 140; x++) {
      const ULONG ul = CpoAt(aul, x, y);
      ctGreen += ((ul >> 8) & 0xFF) > 0xE0 && ((ul >> 16) & 0xFF) < 0x50 && (ul & 0xFF) < 0x50;
    }
  }
  EXPECT_EQ(ctGreen, 132 * 67) << std::hex << CpoAt(aul, 70, 40);
  // The three lines print in the list's rows; nothing under them nor
  // right of the list.
  const INDEX ctRows[] = {CpoCountBright(aul, Box2l(0, 95, 148, 107)), CpoCountBright(aul, Box2l(0, 107, 148, 119)),
                          CpoCountBright(aul, Box2l(0, 119, 148, 131))};
  for (INDEX i = 0; i < 3; i++) EXPECT_GT(ctRows[i], 20) << i;
  EXPECT_EQ(CpoCountBright(aul, Box2l(0, 135, CPO_WIDTH, CPO_HEIGHT)), 0);
  EXPECT_EQ(CpoCountBright(aul, Box2l(150, 0, CPO_WIDTH, CPO_HEIGHT)), 0);
}

}  // namespace
