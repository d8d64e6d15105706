// Buttons: the caption fitted beside an image or in its work area, the
// border over the whole button, clicks and double clicks, the event target
// and the command sound after the handler.
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <cstddef>
#include <cmath>
#include <limits>

using namespace wds;

namespace {

// Buttons are drawn into the fixture's recording device, and the tests read the caption, the image
// and the border back as quads. A button hangs under bw_pwidRoot, but each test deletes its own.
class ButtonWidget : public WidgetDrawingFixture {
protected:
  CWidget *bw_pwidRoot = nullptr;
  std::vector<Ptr<CStaticTexture>> bw_aptx;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    bw_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    // The widgets go before the textures their images show, and both before the base fixture is
    // taken down.
    delete bw_pwidRoot;
    bw_aptx.clear();
    WidgetDrawingFixture::TearDown();
  }
  // A button of the box at size 10 in the test's font (glyphs 10 wide).
  CButtonWidget *NewButton(const Box2f &box, const char *strCaption, const char *strName = "Ok") {
    CButtonWidget *pbw = NewWidget<CButtonWidget>(bw_pwidRoot, box, strName);
    pbw->wid_mtxtWidgetText.mtxt_idFontTemplate = IDENT(WDS_FONT);
    pbw->SetFontSize(10.0f);
    // The font and the size are set before the text, so the caption starts out with glyphs whose
    // widths the tests can count on.
    pbw->SetText(strCaption);
    return pbw;
  }
  // An image matrix of a new texture of the size.
  CImageMatrix *NewImage(PIX pixWidth, PIX pixHeight) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(pixWidth, pixHeight, TXF_RGBA8, 0);
    // The texture gets its number from the recording device by hand, so the quads drawn with it
    // can be found again.
    ptx->tx_iGfxTexture = wdf_qd.CreateTexture(pixWidth, pixHeight, 1, FALSE, GFX_RGBA8);
    // The fixture keeps a reference of its own until TearDown, so a texture outlives the image
    // made for it.
    bw_aptx.push_back(ptx);
    return new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx.Get());
  }
  const CStaticTexture *TextureOf(const CImageMatrix *pim) const {
    // The cast holds for images made by NewImage, whose texture is a static one.
    return static_cast<const CStaticTexture *>(pim->wim_ptexTexture.Get());
  }
};

TEST_F(ButtonWidget, ANewButtonIsFocusableWithThePartsDefaults) {
  Ptr<CMenuPalette> pmpWas = menGetMenuPalette();
  Ptr<CMenuPalette> pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  // A size that stands out, so the 33 read below must come from the palette set while the button
  // is constructed.
  pmp->mp_fFontSizeLarge = 33.0f;
  menSetMenuPalette(pmp.Get());
  CButtonWidget *pbw = new CButtonWidget;
  // The old palette is back before the first check: the button took the size when it was made, and
  // a failing check can't leave the test's palette behind.
  menSetMenuPalette(pmpWas.Get());
  EXPECT_TRUE(pbw->IsFocusable());
  EXPECT_FLOAT_EQ(pbw->wid_fFontSize, 33.0f);
  EXPECT_FLOAT_EQ(pbw->GetImageTextOffset(), 10.0f);
  EXPECT_EQ(pbw->wid_mcSound, MC_OK);
  EXPECT_TRUE(pbw->wid_bDoubleClicks);
  EXPECT_FLOAT_EQ(pbw->wid_afWorkArea[0], 0.0f);
  EXPECT_FLOAT_EQ(pbw->wid_afWorkArea[1], 1.0f);
  EXPECT_EQ(pbw->wid_mtxtWidgetText.mtxt_taTextAlignH, GFU_TEXTALIGN_CENTER);
  EXPECT_EQ(pbw->wid_mtxtWidgetText.mtxt_taTextAlignV, GFU_TEXTALIGN_MIDDLE);
  EXPECT_FALSE(pbw->wid_mpEventTarget.IsValid());
  pbw->SetText("RORUMenu.Back=Back");
  pbw->wid_mtxtWidgetText.mtxt_bColonSuffix = TRUE;
  // The part after the equals sign of the stored text is shown, and the colon is added to the
  // shown title.
  EXPECT_STREQ(pbw->GetTitleText(), "Back:");
  delete pbw;
}

TEST_F(ButtonWidget, TheImageAndTheCaptionArePlacedAsOneByTheAlignment) {
  // 200 x 40: the image of aspect 2 is 80 wide, the gap 10, "AB" 20.
  const struct {
    ETextAlignHorizontal tah;
    const char *strCaption;
    // Image, gap and caption are 80 + 10 + 20 = 110 wide and move as one. On the right they start
    // at 200 - 110 = 90, in the centre at (200 - 110) / 2 = 45, and the caption follows 90 further
    // on. The image alone starts at (200 - 80) / 2 = 60; fCaptionX is not read then.
    FLOAT fImageX, fCaptionX;
  } acases[] = {
    {GFU_TEXTALIGN_LEFT, "AB", 0, 90},
    {GFU_TEXTALIGN_RIGHT, "AB", 90, 180},
    {GFU_TEXTALIGN_CENTER, "AB", 45, 135},
    // No caption, no gap: the image alone in the middle.
    {GFU_TEXTALIGN_CENTER, "", 60, 0},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.tah << " '" << c.strCaption << "'");
    CButtonWidget *pbw = NewButton(Box2f(0, 0, 200, 40), c.strCaption);
    // 64 x 32 has the aspect 2, and filling the height of 40 makes it 80 wide.
    pbw->SetImage(NewImage(64, 32));
    pbw->SetTextAlignment(c.tah, GFU_TEXTALIGN_MIDDLE);
    Draw(bw_pwidRoot);
    const std::vector<SDrawnQuad> adqImage = QuadsOf(TextureOf(pbw->wid_pimImage.Get()));
    ASSERT_EQ(adqImage.size(), 1u);
    EXPECT_EQ(adqImage[0].OnCanvas(), Box2f(c.fImageX, 0, c.fImageX + 80, 40));
    const std::vector<SDrawnQuad> adqGlyphs = Glyphs();
    if (c.strCaption[0] == 0) {
      EXPECT_TRUE(adqGlyphs.empty());
    } else {
      ASSERT_EQ(adqGlyphs.size(), 2u);
      // A glyph's quad reaches half a pixel past the letter on either side, so the first starts
      // 0.5 early and the last ends 0.5 late.
      EXPECT_FLOAT_EQ(adqGlyphs[0].OnCanvas().x0, c.fCaptionX - 0.5f);
      EXPECT_FLOAT_EQ(adqGlyphs[1].OnCanvas().x1, c.fCaptionX + 20 + 0.5f);
    }
    // The button goes before the next case, or the next drawing would hold its quads too.
    delete pbw;
  }
}

TEST_F(ButtonWidget, ACaptionShrinksToFitWhatTheImageLeavesOrItsWorkArea) {
  // Beside an image of 40 and the gap 10: 25 letters in 150, below 6 a
  // letter, in steps of 1 % of the button's height of 10.
  CButtonWidget *pbw = NewButton(Box2f(0, 0, 200, 10), "AAAAAAAAAAAAAAAAAAAAAAAAA");
  // 32 x 8 has the aspect 4, so at a height of 10 the image takes 40 and leaves 200 - 40 - 10 =
  // 150 for the caption.
  pbw->SetImage(NewImage(32, 8));
  Draw(bw_pwidRoot);
  ASSERT_EQ(Glyphs().size(), 25u);
  // The steps are 0.1, and the first size below 6 is 5.9. The quad is 1 wider than the letter,
  // half a pixel on each side.
  EXPECT_NEAR(Glyphs()[0].dq_box.x1 - Glyphs()[0].dq_box.x0, 5.9f + 1.0f, 0.001f);
  // Without the image the work area's right half holds it, centred, at the
  // size that fits the whole width.
  pbw->SetImage(nullptr);
  pbw->wid_afWorkArea[0] = 0.5f;
  // The work area runs from 100 to 200 and four letters of 10 take 40 of it, so they stand from
  // 130 to 170.
  pbw->SetText("AAAA");
  Draw(bw_pwidRoot);
  ASSERT_EQ(Glyphs().size(), 4u);
  EXPECT_FLOAT_EQ(Glyphs()[0].OnCanvas().x0, 130 - 0.5f);
  EXPECT_FLOAT_EQ(Glyphs()[3].OnCanvas().x1, 170 + 0.5f);
  // The caption was drawn at its full size.
  EXPECT_FLOAT_EQ(wdf_fi.GetSize(FNT_ABSOLUTE), 10.0f);
  delete pbw;
}

TEST_F(ButtonWidget, TheBorderCoversTheWholeButtonBlendedAndAMissingOneIsSkipped) {
  // This device draws nothing. It is set to translucent blending so that the factors which that
  // mode stands for can be read from it and compared with the border's.
  CRecordingDevice rdTranslucent;
  rdTranslucent.SetBlendType(GFU_BT_TRANSLUCENT);
  CButtonWidget *pbw = NewButton(Box2f(100, 50, 300, 90), "AB");
  pbw->SetBorder(NewImage(16, 16));
  Draw(bw_pwidRoot);
  const std::vector<SDrawnQuad> adqBorder = QuadsOf(TextureOf(pbw->wid_pimBorder.Get()));
  ASSERT_EQ(adqBorder.size(), 1u);
  EXPECT_EQ(adqBorder[0].OnCanvas(), Box2f(100, 50, 300, 90));
  EXPECT_TRUE(adqBorder[0].dq_bBlend);
  EXPECT_EQ(adqBorder[0].dq_gbSrc, rdTranslucent.gd_gbBlendSrc);
  EXPECT_EQ(adqBorder[0].dq_gbDst, rdTranslucent.gd_gbBlendDst);
  // The border is tinted with the button's current colour.
  EXPECT_EQ(adqBorder[0].dq_col, pbw->GetCurrentColor());
  EXPECT_EQ(Glyphs().size(), 2u);
  // Images whose texture is gone draw nothing, and the caption still shows.
  pbw->wid_pimBorder->SetTexture(nullptr);
  pbw->SetImage(NewImage(16, 16));
  pbw->wid_pimImage->SetTexture(nullptr);
  Draw(bw_pwidRoot);
  // Two quads in all, and both are glyphs, so neither the border nor the image left one.
  EXPECT_EQ(wdf_qd.qd_adq.size(), 2u);
  EXPECT_EQ(Glyphs().size(), 2u);
  delete pbw;
}

TEST_F(ButtonWidget, BrokenWorkAreasAndImagesFromDataDrawWithinReach) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  // Work areas with NaN at either end, endless, far too wide and turned round. What is asked of
  // them is finite positions, not a certain place.
  const FLOAT afAreas[][2] = {{fNaN, 1}, {0, fNaN}, {-fInf, fInf}, {0, 1e30f}, {1, 0}};
  CButtonWidget *pbw = NewButton(Box2f(0, 0, 200, 40), "AB");
  for (const auto &af : afAreas) {
    SCOPED_TRACE(testing::Message() << af[0] << " " << af[1]);
    pbw->wid_afWorkArea[0] = af[0];
    pbw->wid_afWorkArea[1] = af[1];
    Draw(bw_pwidRoot);
    for (const SDrawnQuad &dq : Glyphs()) EXPECT_TRUE(std::isfinite(dq.dq_box.x0) && std::isfinite(dq.dq_vOrigin.x));
  }
  // An image far wider than high, and one of no height (aspect 1).
  for (const SLONG slWidth : {0x7FFFFFFF, 32}) {
    CImageMatrix *pim = NewImage(32, 32);
    pim->wim_slHSize = slWidth;
    // The first image has the aspect 0x7FFFFFFF to 1. The second has a height of 0, by which the
    // aspect can't be divided.
    pim->wim_slVSize = slWidth == 32 ? 0 : 1;
    pbw->SetImage(pim);
    Draw(bw_pwidRoot);
    for (const SDrawnQuad &dq : wdf_qd.qd_adq) {
      EXPECT_TRUE(std::isfinite(dq.dq_box.x1) && std::isfinite(dq.dq_vOrigin.x));
    }
  }
  delete pbw;
}

TEST_F(ButtonWidget, AMarkableButtonWantsADoubleClickUnlessItTakesSingleOnes) {
  const struct {
    // The left button going down is what fires. A markable button that takes double clicks ignores
    // the first press, which can then serve to mark it, and fires at the second; in the other
    // cases either press fires.
    BOOL bMarkable, bDoubleClicks;
    INDEX iEvent;
    BOOL bFires;
  } acases[] = {
    {FALSE, TRUE, WME_LMOUSE_DOWN, TRUE},   {FALSE, TRUE, WME_LMOUSE_DOWN2X, TRUE},
    {TRUE, TRUE, WME_LMOUSE_DOWN, FALSE},   {TRUE, TRUE, WME_LMOUSE_DOWN2X, TRUE},
    {TRUE, FALSE, WME_LMOUSE_DOWN, TRUE},   {TRUE, FALSE, WME_LMOUSE_DOWN2X, TRUE},
    {FALSE, TRUE, WME_LMOUSE_UP, FALSE},    {FALSE, TRUE, WME_RMOUSE_DOWN, FALSE},
  };
  CButtonWidget *pbw = NewButton(Box2f(0, 0, 200, 40), "AB");
  // No sound, as these cases are about the events alone.
  pbw->SetSound(MC_NONE);
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.bMarkable << c.bDoubleClicks << " event " << c.iEvent);
    Screen().whs_astrCalls.clear();
    // Just the markable bit is changed; the button's other states stay as they were made.
    pbw->wid_wsStates = c.bMarkable ? (pbw->wid_wsStates | WS_MARKABLE) : (pbw->wid_wsStates & ~(ULONG)WS_MARKABLE);
    pbw->wid_bDoubleClicks = c.bDoubleClicks;
    pbw->OnMouseEvent(c.iEvent, Vector2f(5, 5));
    // The handler's name is the button's identifier with _OnClick added, so "Ok" calls Ok_OnClick.
    EXPECT_EQ(Screen().whs_astrCalls, c.bFires ? std::vector<std::string>{"Ok_OnClick"} : std::vector<std::string>{});
  }
  // OK acts; other commands are not the button's.
  Screen().whs_astrCalls.clear();
  // TRUE says that the button used the command up, FALSE leaves it to others.
  EXPECT_TRUE(pbw->OnCommandPressed(MC_OK, 0));
  EXPECT_FALSE(pbw->OnCommandPressed(MC_LEFT, 0));
  EXPECT_EQ(Screen().whs_astrCalls, std::vector<std::string>{"Ok_OnClick"});
  delete pbw;
}

TEST_F(ButtonWidget, AnEventTargetHearsTheClickInPlaceOfTheScreen) {
  CWidgetHandlerScreen *pmsTarget = new CWidgetHandlerScreen;
  CButtonWidget *pbw = NewButton(Box2f(0, 0, 200, 40), "AB");
  pbw->SetSound(MC_NONE);
  // The pointer carries the object's type along with it, which is what a handler can be looked up
  // in by name.
  pbw->wid_mpEventTarget = CMetaPointer(pmsTarget->mdGetDataType(), pmsTarget);
  pbw->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(pmsTarget->whs_astrCalls, std::vector<std::string>{"Ok_OnClick"});
  EXPECT_TRUE(Screen().whs_astrCalls.empty());
  // A target without the method: nothing runs, nothing is said.
  pbw->wid_idIdentifier = IDENT("Other");
  pbw->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(pmsTarget->whs_astrCalls.size(), 1u);
  EXPECT_TRUE(wf_astrLog.empty());
  // The button still points at the target, so it goes first.
  delete pbw;
  delete pmsTarget;
}

TEST_F(ButtonWidget, TheScreensNumberingCallbackChecksItsObjectAndWidget) {
  CButtonWidget *pbw = NewButton(Box2f(0, 0, 200, 40), "AB");
  CWidget *pwidPlain = NewWidget<CHolderWidget>(bw_pwidRoot, Box2f(0, 0, 10, 10), "Plain");
  // The callback gets the screen a second time as a typed pointer, and both have to mean the same
  // object.
  const CMetaPointer mpScreen(wf_pms->mdGetDataType(), wf_pms);
  menSetButtonNumber(wf_pms, mpScreen, pbw, 42);
  EXPECT_STREQ(pbw->GetTitleText(), "42");
  dbgRearmCodeGuardSites();
  const INDEX ctReportsBefore = dbgGetCodeGuardReportCount();
  // Another object, or a widget that is not a button: reported once, no
  // change.
  menSetButtonNumber(wf_pms, CMetaPointer(pbw->mdGetDataType(), pbw), pbw, 7);
  menSetButtonNumber(wf_pms, mpScreen, pwidPlain, 7);
  menSetButtonNumber(wf_pms, mpScreen, nullptr, 7);
  EXPECT_STREQ(pbw->GetTitleText(), "42");
  // Three refused calls make one report, since the guard stays quiet after its first until it is
  // rearmed.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReportsBefore + 1);
  // Rearmed again, so the trip provoked here does not silence the guard for later tests.
  dbgRearmCodeGuardSites();
  delete pwidPlain;
  delete pbw;
}

// The command sound of a click, on the channels of a running menu state.
class ButtonSound : public pit::InstanceFixture {
protected:
  // Made in SetUp before the sounds and the menu state, and released in TearDown after them, so
  // that no channel outlives the system it plays on.
  std::unique_ptr<CRecordingSoundSystem> bs_prss;
  CMenuState *bs_pmst = nullptr;
  INDEX bs_bMenusOffBefore = 0;
  Ptr<CStaticSound> bs_psndSelect, bs_psndBack;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    DeclareWidgetHandlerScreen();
    bs_bMenusOffBefore = men_bDisableMenuSystem;
    // The menu system has to be on for the state below; the old value is kept for TearDown.
    men_bDisableMenuSystem = 0;
    bs_prss = std::make_unique<CRecordingSoundSystem>(Time{0});
    bs_psndSelect = sndtestStaticSound(5.0f);
    bs_psndBack = sndtestStaticSound(5.0f);
    bs_pmst = new CMenuState("CTestScreen", 0.0f, nullptr);
    if_ppi->pi_jsqStates.Append(bs_pmst);
    // A frame of the queue takes up the appended state, so that it runs when the first click asks
    // for a sound.
    if_ppi->pi_jsqStates.ProcessFrame();
    // The resource set is shared by all menus, so the two entries are filled here and emptied
    // again in TearDown.
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = bs_psndSelect.Get();
    menGetResourceSet().mrs_apsndSounds[MSS_BACK] = bs_psndBack.Get();
  }
  void TearDown(void) override {
    // The queue was given the menu state and lets go of it here, so bs_pmst must not be used or
    // deleted after this.
    if_ppi->pi_jsqStates.Clear();
    menGetResourceSet().mrs_apsndSounds[MSS_SELECT] = nullptr;
    menGetResourceSet().mrs_apsndSounds[MSS_BACK] = nullptr;
    bs_psndSelect = nullptr;
    bs_psndBack = nullptr;
    men_bDisableMenuSystem = bs_bMenusOffBefore;
    menCloseAllScreens();
    // Closing and deleting are two steps: the second clears away the screens which the first has
    // closed.
    menDeleteClosedScreens();
    bs_prss.reset();
    InstanceFixture::TearDown();
  }
  INDEX CountPlaying(CBaseSound *pbs) {
    COwnSoundList &osl = bs_pmst->ms_pmsoSound->mso_oslSounds;
    INDEX ct = 0;
    for (INDEX i = 0; i < osl.osl_apscChannels.Count(); i++) {
      CSoundChannel *psc = osl.osl_apscChannels[i];
      // A channel counts when it is playing and holds this very sound, so one that has stopped but
      // still names the sound is left out.
      if (psc->IsPlaying() && psc->sc_pbsPlaying.Get() == pbs) ct++;
    }
    return ct;
  }
};

TEST_F(ButtonSound, AClickPlaysTheSoundSetForItAfterTheHandler) {
  CWidgetHandlerScreen *pmsTarget = new CWidgetHandlerScreen;
  CButtonWidget *pbw = new CButtonWidget;
  pbw->wid_idIdentifier = IDENT("Ok");
  pbw->wid_mpEventTarget = CMetaPointer(pmsTarget->mdGetDataType(), pmsTarget);
  // It starts at -1 so that a handler which never ran can't pass for one that ran and found
  // nothing playing.
  INDEX ctPlayingInHandler = -1;
  pmsTarget->whs_fnOnOk = [&]() { ctPlayingInHandler = CountPlaying(bs_psndBack.Get()); };
  pbw->SetSound(MC_BACK);
  pbw->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(1, 1));
  // The 0 says two things: the handler was called, and the sound had not started by then. The next
  // check finds it playing.
  EXPECT_EQ(ctPlayingInHandler, 0);
  EXPECT_EQ(CountPlaying(bs_psndBack.Get()), 1);
  EXPECT_EQ(CountPlaying(bs_psndSelect.Get()), 0);
  // By default the select sound; none for no command or one without a
  // sound.
  CButtonWidget bwDefault;
  // This button has neither a target nor a screen to hear the click, and the sound plays all the
  // same.
  bwDefault.OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(CountPlaying(bs_psndSelect.Get()), 1);
  for (const MenuCommand mc : {MC_NONE, MC_LEFT}) {
    pbw->SetSound(mc);
    pbw->OnCommandPressed(MC_OK, 0);
  }
  EXPECT_EQ(CountPlaying(bs_psndBack.Get()), 1);
  EXPECT_EQ(CountPlaying(bs_psndSelect.Get()), 1);
  // The mouse click and the two commands of the loop. The handler runs whether or not a sound goes
  // with it, and the default button's click did not come here.
  EXPECT_EQ(pmsTarget->whs_astrCalls.size(), 3u);
  delete pbw;
  delete pmsTarget;
}

}  // namespace

namespace {

TEST_F(ButtonWidget, TheButtonIsReflectedInOrderWithItsCompletedMembers) {
  const char *astrExpected[] = {"wid_mtxtWidgetText", "wid_afWorkArea",       "wid_pimImage",
                                "wid_pimBorder",      "wid_fFontSize",        "wid_fImageTextOffset",
                                "wid_mpEventTarget",  "wid_mcSound",          "wid_bDoubleClicks"};
  // The offsets come from the compiler, so a record that describes another member, or the right
  // one in the wrong place, is found by its number.
  const SLONG aslOffsets[] = {
    (SLONG)offsetof(CButtonWidget, wid_mtxtWidgetText), (SLONG)offsetof(CButtonWidget, wid_afWorkArea),
    (SLONG)offsetof(CButtonWidget, wid_pimImage),       (SLONG)offsetof(CButtonWidget, wid_pimBorder),
    (SLONG)offsetof(CButtonWidget, wid_fFontSize),      (SLONG)offsetof(CButtonWidget, wid_fImageTextOffset),
    (SLONG)offsetof(CButtonWidget, wid_mpEventTarget),  (SLONG)offsetof(CButtonWidget, wid_mcSound),
    (SLONG)offsetof(CButtonWidget, wid_bDoubleClicks)};
  CDataType *pdt = mdTypeOf<CButtonWidget>();
  for (INDEX i = 0; i < 9; i++) {
    const CDataType_StructMember *pstm = pdt->GetMemberRecord(i);
    // The record is read right below, so a missing one has to end the test.
    ASSERT_NE(pstm, nullptr) << i;
    EXPECT_STREQ(pstm->stm_idName.GetName(), astrExpected[i]);
    EXPECT_EQ(pstm->stm_slOffset, aslOffsets[i]) << astrExpected[i];
  }
  // One past the last expected member there is nothing, so the button has exactly these nine
  // records.
  EXPECT_EQ(pdt->GetMemberRecord(9), nullptr);
  // Record 1 is the work area, which must be described as the whole array of two floats and not as
  // a single one.
  EXPECT_EQ(pdt->GetMemberRecord(1)->stm_dtlType.GetDataType()->GetMemorySize(), (SLONG)sizeof(FLOAT[2]));
}

}  // namespace
