// What the messages element draws: each text centred at x = 320 of the
// layout at its record's height, in the common font at its stretch, over
// the filter; the use prompt fading out over its last half second and the
// analysing notice pulsing in its colours' alpha.
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

class MessagesHudDrawing : public HudDrawingFixture {
protected:
  CVQ1MessagesHudElementParams *mhd_phep = nullptr;
  CVQ1MessagesHudElement *mhd_phe = nullptr;
  CStaticTexture *mhd_ptxFilter = nullptr;

  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    mhd_phep = memNewTypedObject<CVQ1MessagesHudElementParams>(mdTypeOf<CVQ1MessagesHudElementParams>());
    hdf_phed->hed_chepHudElementsParams.Add(mhd_phep);
    mhd_phe = memNewTypedObject<CVQ1MessagesHudElement>(mdTypeOf<CVQ1MessagesHudElement>());
    mhd_phe->he_hhepParams = mhd_phep;
    mhd_ptxFilter = NewTexture(16, 16);
    Common().cshep_pimFilter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(mhd_ptxFilter);
  }
  void TearDown(void) override {
    obDeleteObject(mhd_phe);
    HudDrawingFixture::TearDown();
  }
  Time Now(void) const { return hdf_psim->sim_tmCurrent; }
  static Time Seconds(DOUBLE d) { return Time{(SQUAD)std::llround(d * (DOUBLE)TIM_ONESECOND)}; }
  // The size of the text in the common font at the stretch (scale 1).
  Vector2f TextSize(const char *strText, FLOAT fStretch) {
    CFontInstance fi = Common().cshep_fiFont;
    fi.fi_fScale *= fStretch;
    Vector2f vSize(0, 0);
    txtMeasureText(vSize, strText, &fi);
    return vSize;
  }
  // The alpha byte of the last glyphs drawn.
  INDEX LastTextAlpha(void) const {
    return hdf_hqd.hqd_acol.empty() ? -1 : (INDEX)(hdf_hqd.hqd_acol[0] >> 24);
  }
};

}  // namespace

TEST_F(MessagesHudDrawing, EachTextIsCentredAtItsHeightInTheFontAtItsStretch) {
  mhd_phep->hep_fCenterMessageFontStretch = 2.0f;
  mhd_phep->hep_fUseMessageFontStretch = 1.5f;
  mhd_phep->hep_fAnalyzingMessageFontStretch = 1.0f;
  mhd_phe->ShowCenterMessage("Find the key", Seconds(3), FALSE);
  mhd_phe->ShowUseMessage("E to Use");
  mhd_phe->ShowAnalyzing(nullptr);
  EXPECT_EQ(mhd_phe->Render(nullptr, nullptr), 1);
  const std::vector<SHudQuad> ahq = QuadsOf(mhd_ptxFilter);
  ASSERT_EQ(ahq.size(), 3u);
  // In drawing order: the centre line, the notice, the prompt; the filter
  // hugs each text by the record's margins (5, 4).
  const struct {
    const char *strText;
    FLOAT fStretch, fY;
  } aText[] = {{"Find the key", 2.0f, 408.0f}, {"Analyzing...", 1.0f, 96.0f}, {"E to Use", 1.5f, 360.0f}};
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(aText[i].strText);
    const Vector2f vSize = TextSize(aText[i].strText, aText[i].fStretch);
    ASSERT_GT(vSize.x, 0.0f);
    EXPECT_NEAR(ahq[i].Centre().x, 320.0f, 1.0f);
    EXPECT_NEAR(ahq[i].Centre().y, aText[i].fY, 1.0f);
    EXPECT_NEAR(ahq[i].Width(), vSize.x + 10.0f, 1.0f);
    EXPECT_NEAR(ahq[i].Height(), vSize.y + 8.0f, 1.0f);
  }
  // After the message the picked line (none) leaves the centre empty.
  ForgetDrawn();
  At(104.0);
  mhd_phe->Render(nullptr, nullptr);
  EXPECT_TRUE(QuadsOf(mhd_ptxFilter).empty());
  EXPECT_EQ(hdf_hqd.hqd_ctTextDraws, 0);
}

TEST_F(MessagesHudDrawing, TheUsePromptFadesOutOverItsLastHalfSecond) {
  const struct {
    DOUBLE dLeft;
    INDEX iTextAlpha;
    COLOR colFilter;  // 0: nothing drawn
  } aCase[] = {
    {0.5, 255, 0x801F1F1FUL}, {0.25, 127, 0x401F1F1FUL}, {0.1, 51, 0x191F1F1FUL}, {0.0, -1, 0}, {-0.2, -1, 0},
  };
  for (const auto &c : aCase) {
    SCOPED_TRACE(c.dLeft);
    ForgetDrawn();
    hdf_hqd.hqd_acol.clear();
    mhd_phe->he_strUseMessage = "E to Use";
    mhd_phe->he_tmUseEnd = Now() + Seconds(c.dLeft);
    mhd_phe->Render(nullptr, nullptr);
    const std::vector<SHudQuad> ahq = QuadsOf(mhd_ptxFilter);
    if (c.colFilter == 0) {
      EXPECT_TRUE(ahq.empty());
      EXPECT_EQ(hdf_hqd.hqd_ctTextDraws, 0);
      continue;
    }
    ASSERT_EQ(ahq.size(), 1u);
    EXPECT_EQ(ahq[0].hq_col, c.colFilter);
    EXPECT_EQ(LastTextAlpha(), c.iTextAlpha);
  }
}

TEST_F(MessagesHudDrawing, TheAnalysingNoticePulsesInItsColoursAlpha) {
  // One pulse takes 0.62831855 s: a quarter in, the sine is at its top, three
  // quarters in at its bottom.
  const DOUBLE dPeriod = 0.62831855;
  const DOUBLE dStart = 100.0 * dPeriod;
  const struct {
    DOUBLE dPhase;
    INDEX iAlpha;
  } aCase[] = {{0.0, 128}, {0.25, 255}, {0.5, 128}, {0.75, 1}};
  for (const auto &c : aCase) {
    SCOPED_TRACE(c.dPhase);
    At(dStart + c.dPhase * dPeriod);
    mhd_phe->he_tmAnalyzeEnd = Now() + Seconds(1.0);
    hdf_hqd.hqd_acol.clear();
    mhd_phe->Render(nullptr, nullptr);
    EXPECT_NEAR(LastTextAlpha(), c.iAlpha, 1);
  }
}

TEST_F(MessagesHudDrawing, WithoutARecordNothingIsDrawn) {
  mhd_phe->he_hhepParams = nullptr;
  mhd_phe->ShowCenterMessage("Find the key", Seconds(3), FALSE);
  mhd_phe->ShowUseMessage("E to Use");
  mhd_phe->ShowAnalyzing(nullptr);
  EXPECT_EQ(mhd_phe->Render(nullptr, nullptr), 1);
  EXPECT_TRUE(hdf_hqd.hqd_ahq.empty());
  EXPECT_EQ(hdf_hqd.hqd_ctTextDraws, 0);
}

TEST_F(MessagesHudDrawing, ContentValuesThatAreNoNumbersDrawNoTextThereAndStretchByOne) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  mhd_phep->hep_fCenterMessagePosY = fNaN;
  mhd_phep->hep_fUseMessageFontStretch = fNaN;
  mhd_phe->ShowCenterMessage("Find the key", Seconds(3), FALSE);
  mhd_phe->ShowUseMessage("E to Use");
  mhd_phe->Render(nullptr, nullptr);
  // Only the prompt, at its height, in the font as it is.
  const std::vector<SHudQuad> ahq = QuadsOf(mhd_ptxFilter);
  ASSERT_EQ(ahq.size(), 1u);
  EXPECT_NEAR(ahq[0].Centre().y, 360.0f, 1.0f);
  EXPECT_NEAR(ahq[0].Width(), TextSize("E to Use", 1.0f).x + 10.0f, 1.0f);
}
