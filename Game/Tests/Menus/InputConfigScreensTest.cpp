// The stick-layout preview, the reserved controls of the key-binding screen,
// the key reset and the map widget's page rules.
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Game/Menus/InputConfigScreens.h"
#include "Game/Menus/MapWidget.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include <memory>
#include "Game/Input/ProjectInputCvars.h"

using namespace fgm;

namespace {

class InputConfig : public CGameFixture {
protected:
  // The screens load the palette they draw with; each test gets its own.
  Ptr<CMenuPalette> ic_pmpBefore;
  void SetUp(void) override {
    CGameFixture::SetUp();
    ic_pmpBefore = menGetMenuPalette();
    menSetMenuPalette(nullptr);
  }
  void TearDown(void) override {
    prj_iGamepadStickLayout = 14;
    prj_iGamepadButtonLayout = 3;
    menSetMenuPalette(ic_pmpBefore);
    ic_pmpBefore = nullptr;
    CGameFixture::TearDown();
  }
  // The "GamepadX" bindings as {control, command} texts, in order.
  std::vector<std::string> GamepadBindings(CInputBindings &ib) {
    std::vector<std::string> astr;
    CStaticStackArray<CInputCommandBinding> &aicb = ib.ip_pibi->ibi_aicbCommandBindings;
    for (INDEX i = 0; i < aicb.Count(); i++) {
      if (strcmp(aicb[i].icb_strBindingDevice, INP_GAMEPAD_ROUTER) != 0) continue;
      astr.push_back(std::string(aicb[i].icb_strBindingControl) + "=" + aicb[i].icb_idCommand.GetName());
    }
    return astr;
  }
};

TEST_F(InputConfig, TheLeftyPreviewShowsOnlyItsPageAndLeavesTheChosenLayouts) {
  prj_iGamepadStickLayout = GAL_LEFTY;
  prj_iGamepadButtonLayout = GBL_LEFTY_A;
  CInputBindings &ib = PlayerBindings();
  ib.BindControl(INP_GAMEPAD_ROUTER, "ButtonStart", IDENT("plcmdFire"));  // by hand, dropped by the preview

  // The panel owns the map it is given.
  std::unique_ptr<CHolderWidget> pwidPanel(new CHolderWidget);
  CMSGamepadLayout gl;
  gl.CreateStickLayoutMap(gf_pProfile.get(), &ib, pwidPanel.get(), 30.0f);
  CMapWidget *pmw = gl.gl_pmwStickLayout;
  ASSERT_NE(pmw, nullptr);
  EXPECT_EQ(pmw->GetParent(), pwidPanel.get());
  EXPECT_EQ(pmw->mw_fOffsetY, 30.0f);
  ASSERT_EQ(pmw->GetPageCount(), 4);
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(pmw->mw_ampPages[i].mwp_bVisible, i == 2) << i;
  const SMapWidgetPage &mwp = pmw->mw_ampPages[2];
  EXPECT_STREQ(mwp.mwp_strName, "LeftyAxisLayout");
  ASSERT_EQ(mwp.mwp_amwlLabels.Count(), 4);
  EXPECT_STREQ(mwp.mwp_amwlLabels[0].mwl_strText.ts_strValue, "Look Up / Look Down");
  EXPECT_STREQ(pmw->mw_ampPages[0].mwp_amwlLabels[0].mwl_strText.ts_strValue, "Move Forward / Move Backward");
  EXPECT_EQ(mwp.mwp_amwlLines.Count(), 4);
  EXPECT_EQ(mwp.mwp_amwiImages.Count(), 4);
  EXPECT_EQ(mwp.mwp_amwlLines[0].mwl_vFrom, Vector2f(316, 205));

  CInputBindings ibExpected;
  ibExpected.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  inpApplyGamepadLayoutsToBindings(ibExpected, GAL_LEFTY, GBL_LEFTY_A);
  EXPECT_EQ(GamepadBindings(ib), GamepadBindings(ibExpected));
}

TEST_F(InputConfig, ReservedControlsAreTheReadOnlyKeysOfVisibleCommands) {
  CStaticStackArray<ULONG> aul;
  CMSInputBindingMenu::CollectReservedControls(aul, FALSE);
  const INDEX iKeyboard = inpFindDevice(INP_KEYBOARD_MOUSE);
  std::vector<ULONG> aulGot(&aul[0], &aul[0] + aul.Count());
  std::vector<ULONG> aulExpected;
  for (const char *strKey : {"F2", "F3", "F4", "F6", "F9"}) aulExpected.push_back(inpFindControl(iKeyboard, strKey));
  EXPECT_EQ(aulGot, aulExpected);

  // The system map comes from the running game; without one nothing.
  CStaticStackArray<ULONG> aulSystem;
  CMSInputBindingMenu::CollectReservedControls(aulSystem, TRUE);
  EXPECT_EQ(aulSystem.Count(), 0);
  CInputBindings ibSystem;
  inpSetupSystemBindings(ibSystem);
  gf_game.pi_pibSystemBindings = &ibSystem;
  CMSInputBindingMenu::CollectReservedControls(aulSystem, TRUE);
  gf_game.pi_pibSystemBindings = nullptr;
  // "F10" and "Escape" (menu), "Tilde" and "F1" (console, last first),
  // "Pause", "F11".
  EXPECT_EQ(aulSystem.Count(), 6);
  EXPECT_EQ(aulSystem[1], inpFindControl(iKeyboard, "Escape"));
}

TEST_F(InputConfig, ChoosingAnotherStickLayoutShowsItsPageAndRebindsThePad) {
  std::unique_ptr<CHolderWidget> pwidPanel(new CHolderWidget);
  CMSGamepadLayout gl;
  gl.BuildWidgets(pwidPanel.get());
  ASSERT_NE(gl.gl_pmwStickLayout, nullptr);
  EXPECT_EQ(gl.gl_pmwStickLayout->mw_fOffsetY, 30.0f);
  EXPECT_TRUE(gl.gl_pmwStickLayout->mw_ampPages[0].mwp_bVisible);
  gl.OnStickLayoutChanged(GAL_LEFTY_ALTERNATIVE);
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(gl.gl_pmwStickLayout->mw_ampPages[i].mwp_bVisible, i == 3) << i;
  CString str;
  inpGetControlPairText(str, PlayerBindings(), "LY+", "LY-");
  EXPECT_STREQ(str, "Look Up / Look Down");

  CMSInputBindingMenu ibm;
  ibm.BuildWidgets();
  EXPECT_EQ(ibm.ibm_aulReservedControls.Count(), 5);  // no running game's system map here
}

TEST_F(InputConfig, ResettingKeysKeepsNothingButTheDefaults) {
  CInputBindings &ib = PlayerBindings();
  ib.BindControl(INP_KEYBOARD_MOUSE, "K", IDENT("plcmdFire"));
  CMSConfigureKeys ck;
  ck.ResetToDefaults_OnYes();
  EXPECT_TRUE(ck.ck_bChanged);
  // The keyboard's and mouse's 49 default rows.
  EXPECT_EQ(ib.ip_pibi->ibi_aicbCommandBindings.Count(), 49);
  EXPECT_TRUE(GamepadBindings(ib).empty());
}

TEST_F(InputConfig, MapWidgetPagesRefuseOutOfRangeIndices) {
  CMapWidget mw;
  mw.AddPages(0);
  EXPECT_EQ(mw.GetPageCount(), 0);
  mw.AddPages(4);
  mw.SetPageName(4, "nope");
  mw.SetPageName(-1, "nope");
  mw.AddLine(0, 0, 1, 1, 4);
  mw.AddLabel("x", Box2f(0, 0, 1, 1), 0, 0, 7);
  mw.SetPageVisible(4, TRUE);
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_STREQ(mw.mw_ampPages[i].mwp_strName, "");
    EXPECT_EQ(mw.mw_ampPages[i].mwp_amwlLines.Count(), 0);
    EXPECT_EQ(mw.mw_ampPages[i].mwp_amwlLabels.Count(), 0);
    EXPECT_FALSE(mw.mw_ampPages[i].mwp_bVisible);
  }
  EXPECT_EQ(mw.mw_colText, 0xFFFFFFFFu);
  EXPECT_EQ(mw.mw_iMapWidth, 0);
}

}  // namespace

#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"

namespace {

// Remembers the texture of sampler 0 at every draw.
class CMapTextureDevice : public CRecordingDevice {
public:
  INDEX mtd_iTexture = 0;
  std::vector<INDEX> mtd_aiTextures;
  void SetTexture(INDEX iSampler, INDEX iTexture, BOOL) override {
    if (iSampler == 0) mtd_iTexture = iTexture;
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    mtd_aiTextures.push_back(mtd_iTexture);
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
  }
};

// A texture whose device texture the test names (0: none); the handle is
// the test's, so the texture never releases it.
Ptr<CTexture> MapTestTexture(INDEX iHandle) {
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->tx_iGfxTexture = iHandle;
  ptx->tx_ulFlags |= TXF_ACQUIRED;
  return Ptr<CTexture>(ptx);
}

TEST_F(InputConfig, TheMapDrawsImagesWithTheirTexturesUnderTheLines) {
  CMapTextureDevice mtd;
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  gfx_pGfxDevice = &mtd;
  menSetMenuPalette(new (mdTypeOf<CMenuPalette>()) CMenuPalette);
  menGetMenuPalette()->mp_ptxLine = MapTestTexture(5);
  {
    CMapWidget mw;
    mw.SetMapSize(100, 50);
    mw.AddPages(2);
    mw.AddImage(MapTestTexture(7), Box2f(0, 0, 50, 50), 0);
    mw.AddImage(MapTestTexture(0), Box2f(50, 0, 100, 50), 0);  // nothing uploaded: not drawn
    mw.AddImage(MapTestTexture(9), Box2f(0, 0, 50, 50), 1);    // a hidden page
    mw.AddLine(0, 0, 100, 50, 0);
    mw.SetPageVisible(0, TRUE);
    CDrawPort dp;
    dp.dp_slFullRight = dp.dp_slVisRight = 640;
    dp.dp_slFullBottom = dp.dp_slVisBottom = 480;
    mw.Render(&dp, Box2f(10, 10, 210, 110));
    EXPECT_EQ(mtd.mtd_aiTextures, (std::vector<INDEX>{7, 5}));
    ASSERT_EQ(mtd.rd_ardDraws.size(), 2u);
    EXPECT_EQ(mtd.rd_ardDraws[0].rd_gp, GFX_QUADS);
  }
  gfx_pGfxDevice = pgdPrevious;
}

TEST(TextInBox, LinesAreAlignedEachAndVerticallyAsOneBlock) {
  CFontInstance fi;  // the built-in font: cells of 5 x 9
  fi.SetFont(fntCreateBuiltInFont());
  fi.fi_pixFixedWidth = -1;
  gfxSetDefaultFont(&fi);
  struct SCase {
    INDEX c_iHorizontal, c_iVertical;
    Vector2f c_vFirst, c_vSecond;
  };
  // "ab" is 10 wide, "cde" 15; the two lines make a block 18 high.
  const SCase acCases[] = {
    {0, 0, Vector2f(10, 20), Vector2f(10, 29)},
    {1, 1, Vector2f(100, 52), Vector2f(95, 61)},
    {2, 2, Vector2f(55, 36), Vector2f(52.5f, 45)},
  };
  for (const SCase &c : acCases) {
    CStaticStackArray<STextLinePlace> atlp;
    txtLayoutTextInBox(atlp, "ab\ncde", Vector2f(10, 20), Vector2f(100, 50), (ETextAlignHorizontal)c.c_iHorizontal,
                       (ETextAlignVertical)c.c_iVertical);
    ASSERT_EQ(atlp.Count(), 2);
    EXPECT_STREQ(atlp[1].tlp_strLine, "cde");
    EXPECT_EQ(atlp[0].tlp_vPos, c.c_vFirst) << c.c_iHorizontal;
    EXPECT_EQ(atlp[1].tlp_vPos, c.c_vSecond) << c.c_iHorizontal;
  }
  // Every line is one text drawn.
  const INDEX ctBefore = gfxGetTextDrawCount();
  txtPrintTextInBox(Vector2f(0, 0), Vector2f(10, 10), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP, 0xFFFFFFFF, "one\ntwo\n");
  EXPECT_EQ(gfxGetTextDrawCount(), ctBefore + 3);
  gfxSetDefaultFont(nullptr);
  CStaticStackArray<STextLinePlace> atlpNone;
  txtLayoutTextInBox(atlpNone, "x", Vector2f(0, 0), Vector2f(1, 1), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_TOP);
  EXPECT_EQ(atlpNone.Count(), 0);
}

TEST_F(InputConfig, TheMapDrawsTheLabelsOfVisiblePagesOnly) {
  CMapWidget mw;
  mw.SetMapSize(100, 50);
  mw.AddPages(2);
  mw.SetTextSize(10);
  mw.AddLabel("one", Box2f(0, 0, 100, 50), 1, 1, 0);
  mw.AddLabel("two", Box2f(0, 0, 100, 50), 2, 2, 1);
  mw.AddLine(0, 0, 100, 50, 0);
  mw.SetPageVisible(0, TRUE);
  CFontInstance fi;
  fi.SetFont(fntCreateBuiltInFont());
  gfxSetDefaultFont(&fi);
  CDrawPort dp;
  dp.dp_slFullRight = dp.dp_slVisRight = 640;
  dp.dp_slFullBottom = dp.dp_slVisBottom = 480;
  const INDEX ctBefore = gfxGetTextDrawCount();
  mw.Render(&dp, Box2f(10, 10, 210, 110));
  EXPECT_EQ(gfxGetTextDrawCount(), ctBefore + 1);
  EXPECT_EQ(gfxGetDefaultFont(), &fi);
  gfxSetDefaultFont(nullptr);
  mw.Render(nullptr, Box2f(0, 0, 1, 1));
}

}  // namespace
