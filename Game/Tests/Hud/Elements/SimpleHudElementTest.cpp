// The simple element: stacking under the previous element, the filter
// behind icon and text, the icon's shake on a changed text and its
// blinking, the two-phase bar (its cap, its flip, maxima of 0) and a record
// of the wrong kind.
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Elements/SimpleHudElement.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <cmath>

namespace {

class SimpleHudElement : public HudDrawingFixture {
protected:
  // The elements this fixture must delete. One handed to a HUD must not be listed here, or it
  // would be deleted twice.
  std::vector<CHudElement *> she_aphe;

  // The elements go first, while the base's database and the records they refer to are still
  // there.
  void TearDown(void) override {
    for (CHudElement *phe : she_aphe) obDeleteObject(phe);
    HudDrawingFixture::TearDown();
  }
  // A record of the class in the database, at the position.
  template<class T> T *NewRecord(const Vector2f &vPosition, BOOL bRelToPrevious) {
    // Several records of one class may stand in the database at once; tests tell them apart by the
    // pointer returned.
    T *pshep = memNewTypedObject<T>(mdTypeOf<T>());
    pshep->hep_vPosition = vPosition;
    pshep->shep_bRelToPrevious = bRelToPrevious;
    hdf_phed->hed_chepHudElementsParams.Add(pshep);
    return pshep;
  }
  // An element drawn from the record (whatever its class finds).
  template<class T> T *NewElement(CHudElementParams *phep) {
    T *phe = memNewTypedObject<T>(mdTypeOf<T>());
    she_aphe.push_back(phe);
    // Initialize looks for a record itself and would settle on one by class, so the wanted record
    // is assigned after it. The empty handle means the element belongs to no HUD.
    phe->Initialize(Handle<CHUD>());
    phe->he_hhepParams = phep;
    return phe;
  }
  static CHudIconConfig *Icon(CSimpleHudElementParams *pshep, CTexture *ptx) {
    // Makes the record's icon configuration; a test can go on to change the stretch through the
    // pointer returned.
    CHudIconConfig *phic = hudNewConfig(pshep->shep_hhicIconCfg);
    phic->hic_ptxTexture = ptx;
    return phic;
  }
  FLOAT FontHeight(void) {
    // Measured with the font the elements draw with, so the expected heights follow the font
    // instead of being written down.
    Vector2f v(0, 0);
    txtMeasureText(v, "100", &Common().cshep_fiFont);
    return v.y;
  }
};

}  // namespace

TEST_F(SimpleHudElement, ElementsAtOnePositionStackByTheTallestPartOfTheOneAbove) {
  CStaticTexture *ptxIcon = NewTexture(32, 16);
  CSimpleHudElementParams *pshepFirst = NewRecord<CSimpleHudElementParams>(Vector2f(20, 100), TRUE);
  Icon(pshepFirst, ptxIcon);
  CHudTextConfig *phtc = hudNewConfig(pshepFirst->shep_hhtcTextCfg);
  // The text starts 10 below the element's position, so its bottom edge is at 10 plus the font's
  // height.
  phtc->htc_vRelPos = Vector2f(40, 10);
  CSimpleHudElementParams *pshepSecond = NewRecord<CSimpleHudElementParams>(Vector2f(20, 100), TRUE);
  Icon(pshepSecond, ptxIcon);
  CSimpleHudElementParams *pshepElsewhere = NewRecord<CSimpleHudElementParams>(Vector2f(500, 100), TRUE);
  Icon(pshepElsewhere, ptxIcon);
  CSimpleHudElementParams *pshepAlone = NewRecord<CSimpleHudElementParams>(Vector2f(500, 100), FALSE);
  Icon(pshepAlone, ptxIcon);
  CSimpleHudElement *apshe[4] = {NewElement<CSimpleHudElement>(pshepFirst), NewElement<CSimpleHudElement>(pshepSecond),
                                 NewElement<CSimpleHudElement>(pshepElsewhere),
                                 NewElement<CSimpleHudElement>(pshepAlone)};
  apshe[0]->hshe_strText = "100";
  const FLOAT fTextHeight = 10 + FontHeight();
  // Makes sure the text and not the 16 high icon decides the first element's height; otherwise the
  // stacking below would prove less.
  ASSERT_GT(fTextHeight, 16.0f);

  // The state of the stack, handed from one Render to the next: the position of the previous
  // element and the height used up below it.
  Vector2f vPos(0, 0);
  FLOAT fOffset = 0.0f;
  // The position differs from (0, 0), so a new stack begins at offset 0. The result 1 says that
  // the element was drawn.
  EXPECT_EQ(apshe[0]->Render(&vPos, &fOffset), 1);
  EXPECT_FLOAT_EQ(fOffset, fTextHeight);
  // Same position as the one before: it is drawn below the first and adds its icon's 16 to the
  // offset.
  EXPECT_EQ(apshe[1]->Render(&vPos, &fOffset), 1);
  EXPECT_FLOAT_EQ(fOffset, fTextHeight + 16);
  // Another position starts a stack of its own; without the flag none.
  EXPECT_EQ(apshe[2]->Render(&vPos, &fOffset), 1);
  EXPECT_FLOAT_EQ(fOffset, 16.0f);
  // The position matches the previous one, but without the flag the element is drawn at its own
  // place and leaves the offset at 0.
  EXPECT_EQ(apshe[3]->Render(&vPos, &fOffset), 1);
  EXPECT_FLOAT_EQ(fOffset, 0.0f);
  EXPECT_EQ(vPos, Vector2f(500, 100));

  const std::vector<SHudQuad> ahq = QuadsOf(ptxIcon);
  ASSERT_EQ(ahq.size(), 4u);
  // Only the second is pushed down, by the first one's height; the last two lie on top of each
  // other at 100.
  const FLOAT afTops[4] = {100, 100 + fTextHeight, 100, 100};
  const FLOAT afLefts[4] = {20, 20, 500, 500};
  for (INDEX i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(ahq[i].hq_box.y0, afTops[i]);
    EXPECT_FLOAT_EQ(ahq[i].hq_box.x0, afLefts[i]);
    EXPECT_FLOAT_EQ(ahq[i].Width(), 32.0f);
    EXPECT_FLOAT_EQ(ahq[i].Height(), 16.0f);
    EXPECT_EQ(ahq[i].hq_col, Common().cshep_colActive);
  }
}

TEST_F(SimpleHudElement, TheFilterCoversIconAndTextGrownByTheMargins) {
  CStaticTexture *ptxIcon = NewTexture(32, 16);
  CStaticTexture *ptxFilter = NewTexture(16, 16);
  // The filter is an image matrix shared by the simple elements, so it is set in the common
  // parameters.
  Common().cshep_pimFilter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptxFilter);
  Common().cshep_vFilterMargins = Vector2f(5, 3);
  CSimpleHudElementParams *pshep = NewRecord<CSimpleHudElementParams>(Vector2f(20, 30), FALSE);
  // Stretched to 64 x 32, the icon ends at (84, 62). The text starts at (90, 70), so the icon
  // gives the covered box its left and top edge and the text its right and bottom edge.
  Icon(pshep, ptxIcon)->hic_fStretch = 2.0f;
  CHudTextConfig *phtc = hudNewConfig(pshep->shep_hhtcTextCfg);
  phtc->htc_vRelPos = Vector2f(70, 40);
  CSimpleHudElement *pshe = NewElement<CSimpleHudElement>(pshep);
  pshe->hshe_strText = "7";
  Vector2f vText(0, 0);
  txtMeasureText(vText, "7", &Common().cshep_fiFont);
  Vector2f vPos(0, 0);
  FLOAT fOffset = 0.0f;
  pshe->Render(&vPos, &fOffset);
  // One cell: the whole texture is the middle of the matrix.
  const std::vector<SHudQuad> ahqFilter = QuadsOf(ptxFilter);
  ASSERT_EQ(ahqFilter.size(), 1u);
  EXPECT_EQ(ahqFilter[0].hq_col, 0x801F1F1FUL);
  // The left edge is 20 - 5 and, below, the top edge is 30 - 3.
  EXPECT_FLOAT_EQ(ahqFilter[0].hq_box.x0, 15.0f);
  EXPECT_FLOAT_EQ(ahqFilter[0].hq_box.y0, 27.0f);
  // The text's size need not be whole, so the far edges are compared to within one unit.
  EXPECT_NEAR(ahqFilter[0].hq_box.x1, std::trunc(20 + 70 + vText.x + 5), 1.0f);
  EXPECT_NEAR(ahqFilter[0].hq_box.y1, std::trunc(30 + 40 + vText.y + 3), 1.0f);
  // Drawn before the icon, which is twice its texel size.
  ASSERT_EQ(QuadsOf(ptxIcon).size(), 1u);
  EXPECT_FLOAT_EQ(QuadsOf(ptxIcon)[0].Width(), 64.0f);
  // The first quad recorded is the filter's; drawn later, it would cover the icon.
  EXPECT_EQ(hdf_hqd.hqd_ahq.front().hq_iTexture, ptxFilter->tx_iGfxTexture);

  // Nothing to cover, no filter.
  ForgetDrawn();
  // A record with neither icon nor text configuration leaves an empty box, and the filter's
  // margins alone do not make it appear.
  CSimpleHudElementParams *pshepBare = NewRecord<CSimpleHudElementParams>(Vector2f(20, 30), FALSE);
  NewElement<CSimpleHudElement>(pshepBare)->Render(&vPos, &fOffset);
  EXPECT_TRUE(hdf_hqd.hqd_ahq.empty());
}

TEST_F(SimpleHudElement, AChangedTextShakesTheIconForItsDampedTimeButNotAfterAReset) {
  CStaticTexture *ptxIcon = NewTexture(32, 16);
  CSimpleHudElementParams *pshep = NewRecord<CSimpleHudElementParams>(Vector2f(20, 30), FALSE);
  Icon(pshep, ptxIcon);
  CSimpleHudElement *pshe = NewElement<CSimpleHudElement>(pshep);
  Vector2f vPos(0, 0);
  FLOAT fOffset = 0.0f;
  // One frame: the step, then the drawing; the icon's displacement.
  auto Frame = [&](DOUBLE dSeconds, const char *strText) {
    At(dSeconds);
    // The step comes before the new text because it stores the present text as the last one. Set
    // the other way round, both would be equal and Render would see no change.
    pshe->Step();
    pshe->hshe_strText = strText;
    ForgetDrawn();
    pshe->Render(&vPos, &fOffset);
    const std::vector<SHudQuad> ahq = QuadsOf(ptxIcon);
    EXPECT_EQ(ahq.size(), 1u);
    // The icon rests at (20, 30), so the difference is the shake. If nothing was drawn, the huge
    // value makes the comparisons fail without reading an empty vector.
    return ahq.empty() ? Vector2f(1e9f, 1e9f) : Vector2f(ahq[0].hq_box.x0 - 20, ahq[0].hq_box.y0 - 30);
  };
  pshe->Reset();
  // The reset's frame shows a new text without a shake, ever.
  EXPECT_EQ(Frame(100.0, "99"), Vector2f(0, 0));
  EXPECT_EQ(Frame(100.05, "99"), Vector2f(0, 0));
  // A reset puts the last change far into the past, so that no shake can still be running.
  EXPECT_EQ(pshe->hshe_tmLastChange.value, -100 * TIM_ONESECOND);
  // 99 to 100: the shake starts in this frame and stays within 4 units.
  EXPECT_EQ(Frame(101.0, "100"), Vector2f(0, 0));
  EXPECT_EQ(pshe->hshe_tmLastChange.value, Time{101 * TIM_ONESECOND}.value);
  FLOAT fLargest = 0.0f;
  // Samples up to about 0.67 s after the change, well inside the shake; the odd step avoids
  // hitting the same phase of the swing again and again.
  for (INDEX i = 1; i < 40; i++) {
    const Vector2f v = Frame(101.0 + i * 0.0173, "100");
    EXPECT_LE(std::fabs(v.x), 4.0f);
    EXPECT_LE(std::fabs(v.y), 4.0f);
    fLargest = std::max({fLargest, std::fabs(v.x), std::fabs(v.y)});
  }
  // Without this the bounds above would also pass for an icon that stands still.
  EXPECT_GT(fLargest, 1.0f);
  // 6.908 / 5 seconds after the change it is over.
  EXPECT_NE(Frame(101.0 + 1.38, "100"), Vector2f(0, 0));
  EXPECT_EQ(Frame(101.0 + 1.3817, "100"), Vector2f(0, 0));
  // Letter case is no change.
  Frame(105.0, "ABC");
  Frame(106.0, "abc");
  // The change to ABC at 105 s is the last one noted; abc a second later did not renew it.
  EXPECT_EQ(pshe->hshe_tmLastChange.value, Time{105 * TIM_ONESECOND}.value);
}

TEST_F(SimpleHudElement, ShakeParametersThatGiveNoNumberShakeNothing) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // The vector just carries damping, horizontal and vertical frequency, with one of them spoilt in
  // each case. A damping of 0 would make the shake's length, 6.908 divided by it, infinite.
  for (const Vector3f &v : {Vector3f(fNaN, 30, 42), Vector3f(5, fInf, 42), Vector3f(0, 30, 42), Vector3f(5, 30, fNaN)}) {
    SCOPED_TRACE(testing::Message() << v.x << " " << v.y << " " << v.z);
    Common().cshep_fShakeDamp = v.x;
    Common().cshep_fShakeFreqX = v.y;
    Common().cshep_fShakeFreqY = v.z;
    // Asked for 0.1 s after a change, when sound parameters would still shake, so the zero is not
    // simply the end of the shake. A single bad frequency stills both axes.
    EXPECT_EQ(CSimpleHudElement::GetShakeOffset(0.1f), Vector2f(0, 0));
  }
}

TEST_F(SimpleHudElement, FastBlinkingTogglesTheIconEveryQuarterSecondAndStopsVisible) {
  CStaticTexture *ptxIcon = NewTexture(32, 16);
  CSimpleHudElementParams *pshep = NewRecord<CSimpleHudElementParams>(Vector2f(20, 30), FALSE);
  Icon(pshep, ptxIcon);
  CSimpleHudElement *pshe = NewElement<CSimpleHudElement>(pshep);
  Vector2f vPos(0, 0);
  FLOAT fOffset = 0.0f;
  // Renders one frame at the given time and tells whether the icon was in it. Toggling happens
  // while rendering, so the calls have to go forward in time.
  auto Shown = [&](DOUBLE dSeconds) {
    At(dSeconds);
    ForgetDrawn();
    pshe->Render(&vPos, &fOffset);
    return QuadsOf(ptxIcon).size() == 1;
  };
  At(100.0);
  pshe->SetIconBlinkingMode(IBM_FAST);
  // Starting to blink counts as a toggle; with an old time left here the icon would vanish in the
  // very first frame.
  EXPECT_EQ(pshe->hshe_tmLastIconVisibilityToggle.value, Time{100 * TIM_ONESECOND}.value);
  std::vector<bool> abShown;
  // Hidden at 100.26, as 0.26 s have passed since 100; shown again at 100.52 and hidden at 100.78,
  // each 0.26 s after the toggle before. The frames between fall short of 0.25 s and change
  // nothing.
  for (DOUBLE d : {100.2, 100.26, 100.45, 100.52, 100.6, 100.78}) abShown.push_back(Shown(d));
  EXPECT_EQ(abShown, (std::vector<bool>{true, false, false, true, true, false}));
  // Slowly: every 0.4 s.
  pshe->SetIconBlinkingMode(IBM_SLOW);
  abShown.clear();
  // The change of mode keeps the icon hidden, so 101.0 still shows none. It returns at 101.3, and
  // the next 0.4 s count from that frame: 101.6 is too early, 101.71 is late enough.
  for (DOUBLE d : {101.0, 101.3, 101.6, 101.71}) abShown.push_back(Shown(d));
  EXPECT_EQ(abShown, (std::vector<bool>{false, true, true, false}));
  // Off: shown at once.
  pshe->SetIconBlinkingMode(IBM_NONE);
  // The icon was hidden in the frame before, so ending the blinking must also bring it back.
  EXPECT_TRUE(Shown(101.72));
  EXPECT_TRUE(Shown(105.0));
}

namespace {

// The bar's pieces, each of its own size.
class SimpleHudBar : public SimpleHudElement {
protected:
  CSimpleHudElementParams *shb_pshep = nullptr;
  CHudBarConfig *shb_phbc = nullptr;
  CSimpleHudElement *shb_pshe = nullptr;
  // Kept by address so that QuadsOf can pick out a single piece of the bar from all that was
  // drawn.
  CStaticTexture *shb_ptxFillTile = nullptr, *shb_ptxFillBoxCorner = nullptr, *shb_ptxFillCorner = nullptr;
  CStaticTexture *shb_ptxTile = nullptr, *shb_ptxCorner = nullptr, *shb_ptxFillCorner2 = nullptr;
  CStaticTexture *shb_ptxFillTile2 = nullptr, *shb_ptxHolder = nullptr, *shb_ptxHolderTile = nullptr;
  CStaticTexture *shb_ptxHighlight = nullptr;

  void SetUp(void) override {
    SimpleHudElement::SetUp();
    // Filled completely before the element exists, because Initialize takes the pieces over from
    // these parameters.
    Ptr<CSimpleHudBarParams> pshbp = new (mdTypeOf<CSimpleHudBarParams>()) CSimpleHudBarParams;
    pshbp->shbp_ptxBarFillTile = shb_ptxFillTile = NewTexture(4, 10);
    pshbp->shbp_ptxBarFillBoxCorner = shb_ptxFillBoxCorner = NewTexture(6, 10);
    pshbp->shbp_ptxBarFillCorner = shb_ptxFillCorner = NewTexture(8, 12);
    pshbp->shbp_ptxBarTile = shb_ptxTile = NewTexture(4, 14);
    pshbp->shbp_ptxBarCorner = shb_ptxCorner = NewTexture(10, 14);
    pshbp->shbp_ptxBarFillCorner2 = shb_ptxFillCorner2 = NewTexture(6, 8);
    pshbp->shbp_ptxBarFillTile2 = shb_ptxFillTile2 = NewTexture(4, 8);
    pshbp->shbp_ptxBarHolder = shb_ptxHolder = NewTexture(12, 16);
    pshbp->shbp_ptxBarHolderTile = shb_ptxHolderTile = NewTexture(4, 20);
    pshbp->shbp_ptxBarHighlight = shb_ptxHighlight = NewTexture(4, 6);
    shb_pshep = NewRecord<CSimpleHudElementParams>(Vector2f(20, 100), FALSE);
    shb_pshep->shep_pshupBarParams = pshbp;
    shb_phbc = hudNewConfig(shb_pshep->shep_hhbcBarCfg);
    // With the record at (20, 100) the bar's origin is (30, 105).
    shb_phbc->hbc_vRelPos = Vector2f(10, 5);
    // The holder takes x from 30 to 50 and the bar proper from 50 to 200; the tests' numbers are
    // built on these.
    shb_phbc->hbc_fTilingHolderLength = 20;
    shb_phbc->hbc_fBarLength = 150;
    // Made by hand instead of with NewElement, so that Initialize finds the database's single
    // record by itself and keeps it.
    shb_pshe = memNewTypedObject<CSimpleHudElement>(mdTypeOf<CSimpleHudElement>());
    she_aphe.push_back(shb_pshe);
    shb_pshe->Initialize(Handle<CHUD>());
  }
  // Sets both phases and draws the bar alone, without a step, icon or text. Earlier quads are
  // forgotten first, so the record holds one bar. The result is the height the bar reaches below
  // the element's position.
  FLOAT Draw(FLOAT fValue1, FLOAT fMax1, FLOAT fValue2, FLOAT fMax2) {
    shb_pshe->hshe_fBarValue1 = fValue1;
    shb_pshe->hshe_fBarValue1Max = fMax1;
    shb_pshe->hshe_fBarValue2 = fValue2;
    shb_pshe->hshe_fBarValue2Max = fMax2;
    ForgetDrawn();
    return shb_pshe->RenderBar(shb_phbc, 20, 100);
  }
};

}  // namespace

TEST_F(SimpleHudBar, InitializeSharesTheBarParamsPiecesAndSetsTheirFont) {
  EXPECT_EQ(shb_pshe->hshe_ptxBarHolderTile.Get(), shb_ptxHolderTile);
  EXPECT_EQ(shb_pshe->hshe_ptxBarCorner.Get(), shb_ptxCorner);
  // Read from the record's parameters and not from the element: Initialize writes the shadow into
  // the font that all users of the parameters share.
  const CFontInstance &fi = shb_pshep->shep_pshupBarParams->shbp_fiFont;
  EXPECT_EQ(fi.fi_aShadowDirection, 315.0f);
  EXPECT_FLOAT_EQ(fi.fi_fShadowDistance, 0.15f);
}

TEST_F(SimpleHudBar, AFullFirstPhaseEndsInTheCapAPartialOneInTheBoxCorner) {
  // Origin (30, 105); the bar proper starts at 50; the holder tile's middle
  // line is at 115; the corner is 10 wide, so the fill spans 140.
  EXPECT_FLOAT_EQ(Draw(100, 100, 0, 100), 5 + 20.0f);
  ASSERT_EQ(QuadsOf(shb_ptxFillCorner).size(), 1u);
  EXPECT_TRUE(QuadsOf(shb_ptxFillBoxCorner).empty());
  // The cap is centred in the last 10 units of the bar, from 190 to 200.
  EXPECT_EQ(QuadsOf(shb_ptxFillCorner)[0].Centre(), Vector2f(50 + 150 - 5, 115));
  // The cap has the fill tile's height.
  EXPECT_FLOAT_EQ(QuadsOf(shb_ptxFillCorner)[0].Height(), 10.0f);
  EXPECT_FLOAT_EQ(QuadsOf(shb_ptxFillTile)[0].Width(), 140.0f);

  // A quarter of the 140 wide span is 35; the 6 wide box corner follows it, so its centre is 3
  // further on.
  Draw(25, 100, 0, 100);
  EXPECT_TRUE(QuadsOf(shb_ptxFillCorner).empty());
  ASSERT_EQ(QuadsOf(shb_ptxFillBoxCorner).size(), 1u);
  EXPECT_EQ(QuadsOf(shb_ptxFillBoxCorner)[0].Centre(), Vector2f(50 + 35 + 3, 115));
  EXPECT_EQ(QuadsOf(shb_ptxFillTile)[0].Centre(), Vector2f(50 + 17.5f, 115));
  // No second phase while it is 0; the frame and holder always.
  EXPECT_TRUE(QuadsOf(shb_ptxFillTile2).empty());
  EXPECT_EQ(QuadsOf(shb_ptxTile)[0].Centre(), Vector2f(50 + 70, 115));
  // The frame's tile covers the same 140 and its corner the 10 after it, whatever the value is.
  EXPECT_EQ(QuadsOf(shb_ptxCorner)[0].Centre(), Vector2f(50 + 145, 115));
  EXPECT_EQ(QuadsOf(shb_ptxHighlight)[0].Centre(), Vector2f(50 + 70, 112));
  EXPECT_EQ(QuadsOf(shb_ptxHolderTile)[0].Centre(), Vector2f(40, 115));
  // The holder is 12 wide and begins where the bar does, at 50.
  EXPECT_EQ(QuadsOf(shb_ptxHolder)[0].Centre(), Vector2f(56, 115));
  EXPECT_EQ(QuadsOf(shb_ptxHolder)[0].hq_col, 0xFFDFDFDFUL);
  EXPECT_EQ(QuadsOf(shb_ptxTile)[0].hq_col, 0xFFFFFFFFUL);

  // The second phase is measured over the same 140: half is 70, with its own 6 wide corner after
  // that. It lies over the first phase and does not continue it.
  Draw(100, 100, 50, 100);
  EXPECT_EQ(QuadsOf(shb_ptxFillTile2)[0].Centre(), Vector2f(50 + 35, 115));
  EXPECT_EQ(QuadsOf(shb_ptxFillCorner2)[0].Centre(), Vector2f(50 + 70 + 3, 115));
}

TEST_F(SimpleHudBar, AFlippedBarMirrorsEveryPieceAboutTheMiddleOfHolderAndBar) {
  // Both phases are partial, so each has a tile and an end piece; together with frame tile, frame
  // corner, highlight, holder tile and holder that makes nine.
  Draw(60, 100, 30, 100);
  // A copy, because the next Draw clears the recorded quads.
  const std::vector<SHudQuad> ahqStraight = hdf_hqd.hqd_ahq;
  shb_phbc->hbc_bFlipH = TRUE;
  Draw(60, 100, 30, 100);
  const std::vector<SHudQuad> &ahqFlipped = hdf_hqd.hqd_ahq;
  // The pieces are compared by index, so flipping must change neither their number nor their
  // order.
  ASSERT_EQ(ahqFlipped.size(), ahqStraight.size());
  ASSERT_EQ(ahqFlipped.size(), 9u);
  // About X0 + (TL + BL) / 2 = 30 + 85.
  for (size_t i = 0; i < ahqFlipped.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ahqFlipped[i].hq_iTexture, ahqStraight[i].hq_iTexture);
    // Mirrored about 115: the holder tile's centre, for instance, goes from 40 to 190.
    EXPECT_FLOAT_EQ(ahqFlipped[i].Centre().x, 2 * 115.0f - ahqStraight[i].Centre().x);
    EXPECT_FLOAT_EQ(ahqFlipped[i].Centre().y, ahqStraight[i].Centre().y);
    EXPECT_FLOAT_EQ(ahqFlipped[i].Width(), ahqStraight[i].Width());
    // The texture runs the other way.
    EXPECT_FLOAT_EQ(ahqFlipped[i].hq_vTex0.x, ahqStraight[i].hq_vTex2.x);
  }
}

TEST_F(SimpleHudBar, AMaximumOfZeroIsAnEmptyPhase) {
  // Divided without care these would give 0 / 0, an infinite ratio, a negative one and NaN.
  for (const Vector2f &v : {Vector2f(0, 0), Vector2f(50, 0), Vector2f(50, -10),
                            Vector2f(std::numeric_limits<FLOAT>::quiet_NaN(), 100)}) {
    SCOPED_TRACE(testing::Message() << v.x << " / " << v.y);
    Draw(v.x, v.y, v.x, v.y);
    // An empty first phase may still issue its tile, but then without any width.
    for (const SHudQuad &hq : QuadsOf(shb_ptxFillTile)) EXPECT_FLOAT_EQ(hq.Width(), 0.0f);
    EXPECT_TRUE(QuadsOf(shb_ptxFillCorner).empty());
    EXPECT_TRUE(QuadsOf(shb_ptxFillBoxCorner).empty());
    EXPECT_TRUE(QuadsOf(shb_ptxFillTile2).empty());
    for (const SHudQuad &hq : hdf_hqd.hqd_ahq) {
      // A ratio that is not finite would spread into the edges of the quads placed after the fill.
      EXPECT_TRUE(std::isfinite(hq.hq_box.x0) && std::isfinite(hq.hq_box.x1));
    }
  }
}

TEST_F(SimpleHudBar, TheBarScalesAboutItsOriginsAnchor) {
  // Set before drawing, as the scale is applied when the quads are made and not stored in the
  // element.
  hud_fCustomScale = 2.0f;
  Draw(100, 100, 0, 100);
  // The origin (30, 105) maps to (60, 210); offsets and sizes double.
  EXPECT_EQ(QuadsOf(shb_ptxHolderTile)[0].Centre(), Vector2f(60 + 20, 210 + 20));
  EXPECT_FLOAT_EQ(QuadsOf(shb_ptxHolderTile)[0].Width(), 40.0f);
  EXPECT_FLOAT_EQ(QuadsOf(shb_ptxHolderTile)[0].Height(), 40.0f);
}

TEST_F(SimpleHudElement, ARecordThatIsNotSimpleIsRefusedAndDrawsNothing) {
  // A record of the messages element, which has none of the simple elements' settings, put where a
  // simple record is expected.
  CVQ1MessagesHudElementParams *phep =
    memNewTypedObject<CVQ1MessagesHudElementParams>(mdTypeOf<CVQ1MessagesHudElementParams>());
  hdf_phed->hed_chepHudElementsParams.Add(phep);
  CSimpleHudElement *pshe = memNewTypedObject<CSimpleHudElement>(mdTypeOf<CSimpleHudElement>());
  she_aphe.push_back(pshe);
  pshe->he_hhepParams = phep;
  {
    // Collects the error lines logged within this scope, so that the expected message is checked
    // as exactly one line.
    CLogLines ll(LL_ERROR);
    // The database has no simple record for it.
    pshe->Initialize(Handle<CHUD>());
    EXPECT_EQ(ll.Take(), (std::vector<std::string>{"Invalid hud element params.\n"}));
  }
  // Assigned again because Initialize replaces the record; Render has to meet the wrong kind
  // itself.
  pshe->he_hhepParams = phep;
  pshe->hshe_strText = "5";
  // Values that are not zero, so that the last two checks can tell an untouched stack from a
  // cleared one. A refused element must not shift those after it.
  Vector2f vPos(7, 7);
  FLOAT fOffset = 3.0f;
  EXPECT_EQ(pshe->Render(&vPos, &fOffset), 0);
  EXPECT_TRUE(hdf_hqd.hqd_ahq.empty());
  EXPECT_EQ(hdf_hqd.hqd_ctTextDraws, 0);
  EXPECT_EQ(vPos, Vector2f(7, 7));
  EXPECT_EQ(fOffset, 3.0f);
}

TEST_F(SimpleHudElement, TheTextIsPrintedAtItsAlignedCornerInTheActiveColour) {
  CSimpleHudElementParams *pshep = NewRecord<CSimpleHudElementParams>(Vector2f(300, 200), FALSE);
  CHudTextConfig *phtc = hudNewConfig(pshep->shep_hhtcTextCfg);
  CSimpleHudElement *pshe = NewElement<CSimpleHudElement>(pshep);
  pshe->hshe_strText = "1234";
  Vector2f vText(0, 0);
  txtMeasureText(vText, "1234", &Common().cshep_fiFont);
  ASSERT_GT(vText.x, 0.0f);
  Vector2f vPos(0, 0);
  FLOAT fOffset = 0.0f;
  for (const HorizontalAlign ha : {HA_LEFT, HA_CENTER, HA_RIGHT}) {
    SCOPED_TRACE(ha);
    phtc->htc_haHorizontalAlign = ha;
    // Raised by hand to show that Render takes it back, which ends the reset's exemption after one
    // frame.
    pshe->hshe_bResetInCurrentFrame = TRUE;
    ForgetDrawn();
    pshe->Render(&vPos, &fOffset);
    EXPECT_FALSE(pshe->hshe_bResetInCurrentFrame);
    ASSERT_GE(hdf_hqd.hqd_ctTextDraws, 1);
  }
  // A stretch from outside that is no size counts as 1.
  phtc->htc_fStretch = -3.0f;
  // Without margins the filter's box equals the text's, which makes the place of the text readable
  // from a quad.
  Common().cshep_vFilterMargins = Vector2f(0, 0);
  phtc->htc_haHorizontalAlign = HA_RIGHT;
  CStaticTexture *ptxFilter = NewTexture(16, 16);
  Common().cshep_pimFilter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptxFilter);
  ForgetDrawn();
  pshe->Render(&vPos, &fOffset);
  ASSERT_EQ(QuadsOf(ptxFilter).size(), 1u);
  // Aligned right, the text ends at 300 and starts one unstretched width before it; a stretch of
  // -3 taken as it is would put the edge elsewhere.
  EXPECT_NEAR(QuadsOf(ptxFilter)[0].hq_box.x0, 300 - vText.x, 1.0f);
  EXPECT_FLOAT_EQ(QuadsOf(ptxFilter)[0].hq_box.y0, 200.0f);
}

TEST_F(SimpleHudElement, EveryFrameOfTheHudStacksItsElementsAnew) {
  CStaticTexture *ptxIcon = NewTexture(32, 16);
  CHUD *phud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
  // Two gauges of one stack (the HUD owns them), each visible.
  for (INDEX i = 0; i < 2; i++) {
    CSimpleHudElementParams *pshep = NewRecord<CSimpleHudElementParams>(Vector2f(20, 100), TRUE);
    pshep->hep_rheRender = RHE_ALWAYS;
    Icon(pshep, ptxIcon);
    // Not made with NewElement, since the HUD deletes its elements.
    CSimpleHudElement *pshe = memNewTypedObject<CSimpleHudElement>(mdTypeOf<CSimpleHudElement>());
    pshe->he_hhepParams = pshep;
    // Set directly, as no step runs here that would work it out.
    pshe->he_bIsVisible = TRUE;
    phud->AddElement(pshe);
  }
  std::vector<FLOAT> afTops;
  for (INDEX iFrame = 0; iFrame < 3; iFrame++) {
    ForgetDrawn();
    phud->Render(FALSE, 1.0f);
    for (const SHudQuad &hq : QuadsOf(ptxIcon)) afTops.push_back(hq.hq_box.y0);
  }
  // The icons are 16 high, so the second gauge is at 116. If the stack's state outlived a frame,
  // the first gauge of the next one would continue at 132.
  EXPECT_EQ(afTops, (std::vector<FLOAT>{100, 116, 100, 116, 100, 116}));
  obDeleteObject(phud);
}
