// A movie's subtitle set drawn on a 640 x 480 screen: the texts showing as
// one block that ends at y 420, each line on a translucent black box, in
// the order they started, and the captions fading in and out.
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Instance/RenderFrame.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Sound/Resources/Subtitles/MovieSubtitles.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

class MovieSubtitleDrawing : public HudDrawingFixture {
protected:
  CFontInstance msd_fi;
  CJorrMovieSubtitles *msd_pjms = nullptr;

  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    msd_fi.SetFont(hdf_pfnt.Get());
    gfxSetDefaultFont(&msd_fi);
    // The game's fonts stand in with a copy of the default.
    prjForgetGameFonts();
    msd_pjms = memNewTypedObject<CJorrMovieSubtitles>(mdTypeOf<CJorrMovieSubtitles>());
  }
  void TearDown(void) override {
    obDeleteObject(msd_pjms);
    prjForgetGameFonts();
    HudDrawingFixture::TearDown();
  }
  void AddText(FLOAT fStart, FLOAT fStop, const std::vector<const char *> &astrLines) {
    CSubtitleItem &si = msd_pjms->jms_asiSubtitles.Push();
    si.si_fTimeStart = fStart;
    si.si_fTimeStop = fStop;
    for (const char *str : astrLines) si.si_astrLines.Push() = str;
  }
  void AddCaption(FLOAT fStart, FLOAT fStop, INDEX iX, INDEX iY, const std::vector<const char *> &astrLines) {
    CCreditsItem &ci = msd_pjms->jms_aciCredits.Push();
    ci.ci_fTimeStart = fStart;
    ci.ci_fTimeStop = fStop;
    ci.ci_iPosX = iX;
    ci.ci_iPosY = iY;
    for (const char *str : astrLines) ci.ci_astrLines.Push() = str;
  }
  void DrawAt(FLOAT fTime) {
    ForgetDrawn();
    msd_pjms->Draw(hdf_pcv->cv_pdpDrawPort, fTime);
  }
  FLOAT LineHeight(void) { return fntGetTextHeight("A", prjGetGameFont(GF_SMALL)) + 2.0f; }
  std::vector<Box2f> LineBoxes(void) const {
    std::vector<Box2f> abox;
    for (const SHudDraw &hd : hdf_hqd.hqd_ahd) {
      if (hd.hd_ctQuads == 1 && hd.hd_col == 0x80000000UL) abox.push_back(hd.hd_box);
    }
    return abox;
  }
  // The draws of glyph runs, in order.
  std::vector<SHudDraw> TextDraws(void) const {
    std::vector<SHudDraw> ahd;
    for (const SHudDraw &hd : hdf_hqd.hqd_ahd) {
      if (hd.hd_ctQuads > 1) ahd.push_back(hd);
    }
    return ahd;
  }
};

}  // namespace

TEST_F(MovieSubtitleDrawing, ThreeLinesEndAt420OnBoxesInTheOrderTheyStarted) {
  AddText(2.0f, 6.0f, {"Second entry", "Second line"});
  AddText(1.0f, 5.0f, {"First"});
  AddText(3.0f, 4.0f, {"From three seconds"});
  AddText(0.0f, 2.5f, {"Over"});
  DrawAt(2.5f);
  const FLOAT fLine = LineHeight();
  ASSERT_GT(fLine, 2.0f);
  const std::vector<Box2f> abox = LineBoxes();
  ASSERT_EQ(abox.size(), 3u);
  const char *astrOrder[] = {"First", "Second entry", "Second line"};
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT fY = 420.0f - 3 * fLine + i * fLine;
    const FLOAT fWidth = fntGetTextWidth(astrOrder[i], prjGetGameFont(GF_SMALL));
    const FLOAT fX = (640.0f - fWidth) * 0.5f;
    EXPECT_FLOAT_EQ(abox[i].y0, std::trunc(fY)) << astrOrder[i];
    EXPECT_FLOAT_EQ(abox[i].y1 - abox[i].y0, std::trunc(fLine)) << astrOrder[i];
    EXPECT_FLOAT_EQ(abox[i].x0, std::trunc(fX - 5.0f)) << astrOrder[i];
    EXPECT_FLOAT_EQ(abox[i].x1 - abox[i].x0, std::trunc(fWidth + 10.0f)) << astrOrder[i];
    // Centred: as much room on either side.
    EXPECT_NEAR(abox[i].x0 + abox[i].x1, 640.0f, 2.0f) << astrOrder[i];
  }
  // The block's last line ends at 420.
  EXPECT_NEAR(abox[2].y0 + fLine, 420.0f, 1.0f);
  // Each line's glyphs lie on its box, white.
  const std::vector<SHudDraw> ahd = TextDraws();
  ASSERT_EQ(ahd.size(), 3u);
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_GE(ahd[i].hd_box.y0, abox[i].y0 - 2.0f) << i;
    EXPECT_LE(ahd[i].hd_box.y1, abox[i].y1 + 2.0f) << i;
    EXPECT_EQ(ahd[i].hd_col >> 24, 0xFFUL) << i;
  }
  // Nothing shows at the stop time of the last.
  DrawAt(6.0f);
  EXPECT_TRUE(hdf_hqd.hqd_ahd.empty());
}

TEST_F(MovieSubtitleDrawing, CaptionsFadeInOverTheirFirstSecondAndOutOverTheirLast) {
  const struct {
    FLOAT fStart, fStop, fTime;
    ULONG ulAlpha;
  } _aCases[] = {
    // Half a second long: from 0.5 down, the fade-out alone counts.
    {10.0f, 10.5f, 10.001f, (ULONG)(0.499f * 255.0f)},
    {10.0f, 10.5f, 10.25f, (ULONG)(0.25f * 255.0f)},
    {10.0f, 10.5f, 10.4f, (ULONG)((10.5f - 10.4f) * 255.0f)},
    {10.0f, 20.0f, 10.5f, 127},
    {10.0f, 20.0f, 15.0f, 255},
    {10.0f, 20.0f, 19.75f, 63},
  };
  for (const auto &c : _aCases) {
    msd_pjms->jms_aciCredits.PopAll();
    AddCaption(c.fStart, c.fStop, 200, 100, {"Directed by", "Someone"});
    DrawAt(c.fTime);
    const std::vector<SHudDraw> ahd = TextDraws();
    ASSERT_EQ(ahd.size(), 2u) << c.fTime;
    for (const SHudDraw &hd : ahd) {
      EXPECT_EQ(hd.hd_col >> 24, c.ulAlpha) << c.fStart << " to " << c.fStop << " at " << c.fTime;
    }
    EXPECT_TRUE(LineBoxes().empty()) << "captions have no boxes";
    // Each line centred in its 100 x 100 box, the next one line lower.
    const FLOAT fLine = LineHeight();
    for (INDEX k = 0; k < 2; k++) {
      EXPECT_NEAR((ahd[k].hd_box.x0 + ahd[k].hd_box.x1) * 0.5f, 250.0f, 2.0f) << k;
      EXPECT_NEAR((ahd[k].hd_box.y0 + ahd[k].hd_box.y1) * 0.5f, 150.0f + k * fLine, 2.0f) << k;
    }
  }
}

TEST_F(MovieSubtitleDrawing, TimesOutsideEveryEntryAndTimesThatAreNoNumbersDrawNothing) {
  AddText(1.0f, 2.0f, {"Text"});
  AddCaption(1.0f, 2.0f, 0, 0, {"Caption"});
  for (FLOAT fTime : {1.0f, 2.0f, -5.0f, 1e30f, std::nanf(""), INFINITY}) {
    DrawAt(fTime);
    EXPECT_TRUE(hdf_hqd.hqd_ahd.empty()) << fTime;
  }
  // The default font is the one before.
  EXPECT_EQ(gfxGetDefaultFont(), &msd_fi);
}
