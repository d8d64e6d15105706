// The movie player's picture on a 640 x 480 screen: scaled with its aspect
// kept between black bars, black without a movie or with a side of 0, and
// with the new-pictures-only flag nothing while the picture stays the same.
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Instance/JorrMoviePlayer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Draws single movie pictures through menDrawMovieFrame and inspects what the fixture's recording
// device was asked to draw. No movie is decoded: Draw writes a size and a picture number straight
// into the texture, forgets the earlier drawing and draws once. Pictures and BlackBoxes then pick
// the movie's quads and the black boxes out of the record by texture and colour. The player must
// be flagged as playing and have a texture, otherwise nothing is drawn at all.
class MovieFrame : public HudDrawingFixture {
protected:
  std::unique_ptr<CJorrMoviePlayer> mf_pjmp;
  Ptr<CMovieTexture> mf_ptx;

  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    mf_pjmp = std::make_unique<CJorrMoviePlayer>();
    mf_ptx = new (mdTypeOf<CMovieTexture>()) CMovieTexture;
    // The handle serves to recognise the movie's quads. The texture's own 16 x 16 size does not
    // matter, since the drawing goes by mt_pixWidth and mt_pixHeight.
    mf_ptx->mt_ahTextures[0] = hdf_hqd.CreateTexture(16, 16, 1, FALSE, GFX_RGBA8);
    mf_pjmp->jmp_ptxTexture = mf_ptx.Get();
    mf_pjmp->jmp_ulFlags = JMPF_PLAYING;
  }
  void TearDown(void) override {
    // The player refers to the texture, so it goes first. The texture follows before the fixture
    // that made its handle is torn down.
    mf_pjmp.reset();
    mf_ptx = nullptr;
    HudDrawingFixture::TearDown();
  }
  // The texture holds picture iFrame of that size; then one drawing.
  void Draw(PIX pixW, PIX pixH, INDEX iFrame) {
    mf_ptx->mt_pixWidth = pixW;
    mf_ptx->mt_pixHeight = pixH;
    mf_ptx->mt_iFrame = iFrame;
    ForgetDrawn();
    menDrawMovieFrame(mf_pjmp.get(), hdf_pcv->cv_pdpDrawPort);
  }
  std::vector<SHudQuad> Pictures(void) const {
    std::vector<SHudQuad> ahq;
    for (const SHudQuad &hq : hdf_hqd.hqd_ahq) {
      if (hq.hq_iTexture == mf_ptx->mt_ahTextures[0]) ahq.push_back(hq);
    }
    return ahq;
  }
  std::vector<Box2f> BlackBoxes(void) const {
    std::vector<Box2f> abox;
    for (const SHudDraw &hd : hdf_hqd.hqd_ahd) {
      // Black means opaque black on anything but the movie's own texture, so the picture itself is
      // never counted as a bar.
      if (hd.hd_iTexture != mf_ptx->mt_ahTextures[0] && hd.hd_col == 0xFF000000UL) abox.push_back(hd.hd_box);
    }
    return abox;
  }
};

void ExpectBox(const Box2f &box, const Box2f &boxExpected, const char *strWhat) {
  EXPECT_FLOAT_EQ(box.x0, boxExpected.x0) << strWhat;
  EXPECT_FLOAT_EQ(box.y0, boxExpected.y0) << strWhat;
  EXPECT_FLOAT_EQ(box.x1, boxExpected.x1) << strWhat;
  EXPECT_FLOAT_EQ(box.y1, boxExpected.y1) << strWhat;
}

}  // namespace

// The larger scale that still fits is used. 1280 x 544 is halved to 640 x 272, which leaves (480 -
// 272) / 2 = 104 above and below; 480 x 480 keeps its size and leaves (640 - 480) / 2 = 80 on each
// side. For 1280 x 541 half of the 209.5 left over is 104.75, cut to 104.
TEST_F(MovieFrame, APictureFillsWhatItsAspectAllowsAndBlackBarsTheRest) {
  const struct {
    PIX pixW, pixH;
    Box2f boxPicture;
    std::vector<Box2f> aboxBars;
  } _aCases[] = {
    {640, 480, Box2f(0, 0, 640, 480), {}},
    {320, 240, Box2f(0, 0, 640, 480), {}},
    {1280, 544, Box2f(0, 104, 640, 376), {Box2f(0, 0, 640, 104), Box2f(0, 376, 640, 480)}},
    {480, 480, Box2f(80, 0, 560, 480), {Box2f(0, 0, 80, 480), Box2f(560, 0, 640, 480)}},
    // 1280 x 541 leaves 209.5: the bars are whole pixels.
    {1280, 541, Box2f(0, 104, 640, 376), {Box2f(0, 0, 640, 104), Box2f(0, 376, 640, 480)}},
  };
  INDEX iFrame = 0;
  for (const auto &c : _aCases) {
    const std::string strCase = std::to_string(c.pixW) + " x " + std::to_string(c.pixH);
    Draw(c.pixW, c.pixH, iFrame++);
    const std::vector<SHudQuad> ahq = Pictures();
    ASSERT_EQ(ahq.size(), 1u) << strCase;
    ExpectBox(ahq[0].hq_box, c.boxPicture, strCase.c_str());
    EXPECT_EQ(ahq[0].hq_col, 0xFFFFFFFFUL) << strCase;
    // The quad shows the whole texture, from 0 to 1 in both directions.
    EXPECT_FLOAT_EQ(ahq[0].hq_vTex0.x, 0.0f) << strCase;
    EXPECT_FLOAT_EQ(ahq[0].hq_vTex2.x, 1.0f) << strCase;
    EXPECT_FLOAT_EQ(ahq[0].hq_vTex2.y, 1.0f) << strCase;
    const std::vector<Box2f> abox = BlackBoxes();
    ASSERT_EQ(abox.size(), c.aboxBars.size()) << strCase;
    // The bars are compared in drawing order: top before bottom, left before right.
    for (size_t i = 0; i < abox.size(); i++) ExpectBox(abox[i], c.aboxBars[i], strCase.c_str());
    EXPECT_EQ(mf_pjmp->jmp_iLastFrame, iFrame - 1);
  }
}

// Picture number -1 means that there is no picture yet, so 64 x 48 is black too. The other rows
// have a number but a side of 0, from which no aspect can be formed.
TEST_F(MovieFrame, WithoutAMovieOrWithASideOf0TheScreenIsBlack) {
  const struct {
    PIX pixW, pixH;
    INDEX iFrame;
  } _aCases[] = {{0, 0, -1}, {64, 48, -1}, {0, 48, 3}, {64, 0, 4}, {0, 0, 5}};
  for (const auto &c : _aCases) {
    // Every frame, as long as it lasts.
    for (INDEX iDrawing = 0; iDrawing < 2; iDrawing++) {
      Draw(c.pixW, c.pixH, c.iFrame);
      EXPECT_TRUE(Pictures().empty()) << c.pixW << " x " << c.pixH;
      const std::vector<Box2f> abox = BlackBoxes();
      ASSERT_EQ(abox.size(), 1u) << c.pixW << " x " << c.pixH;
      ExpectBox(abox[0], Box2f(0, 0, 640, 480), "black");
    }
  }
}

TEST_F(MovieFrame, WithNewPicturesOnlyTheSamePictureIsNotDrawnAgain) {
  for (const BOOL bNewOnly : {FALSE, TRUE}) {
    mf_pjmp->jmp_ulFlags = JMPF_PLAYING | (bNewOnly ? JMPF_NEW_FRAMES_ONLY : 0UL);
    // The round before left 8 here; -1 stands for no picture drawn so far.
    mf_pjmp->jmp_iLastFrame = -1;
    Draw(640, 480, 7);
    EXPECT_EQ(Pictures().size(), 1u) << bNewOnly;
    Draw(640, 480, 7);
    // At 640 x 480 there are no bars, so one draw is the picture alone. With the flag the repeated
    // picture issues no draw at all, not even a black one.
    EXPECT_EQ(hdf_hqd.hqd_ahd.size(), bNewOnly ? 0u : 1u) << bNewOnly;
    EXPECT_EQ(mf_pjmp->jmp_iLastFrame, 7);
    Draw(640, 480, 8);
    EXPECT_EQ(Pictures().size(), 1u) << bNewOnly;
    EXPECT_EQ(mf_pjmp->jmp_iLastFrame, 8);
  }
}

TEST_F(MovieFrame, NothingIsDrawnWithoutAPlayingMovieAndWithoutAPlayerTheGuardReportsOnce) {
  // A player that is not playing leaves the screen untouched, unlike a playing one without a
  // picture, which blackens it.
  mf_pjmp->jmp_ulFlags = 0;
  Draw(640, 480, 1);
  EXPECT_TRUE(hdf_hqd.hqd_ahd.empty());
  mf_pjmp->jmp_ulFlags = JMPF_PLAYING;
  // A playing movie without a texture is passed over quietly; only a null player trips the guard,
  // once for the two calls.
  mf_pjmp->jmp_ptxTexture = nullptr;
  Draw(640, 480, 2);
  EXPECT_TRUE(hdf_hqd.hqd_ahd.empty());
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) menDrawMovieFrame(nullptr, hdf_pcv->cv_pdpDrawPort);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_TRUE(hdf_hqd.hqd_ahd.empty());
}
