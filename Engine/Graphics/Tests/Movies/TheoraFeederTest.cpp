// Playing generated Theora movies through a channel: pictures follow the
// play time, the sound is kept in step, and damaged files play nothing
// without ending the program.

#include "Engine/Graphics/Tests/Movies/MoviePlaybackRig.h"
#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Base/Tests/LogLines.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

class TheoraFeeder : public CTextureTypesTest {};

// The tone is three seconds long, so the ring fills and sound waits in the
// decoder.
SMovieRecipe tfLongToneRecipe(void) {
  SMovieRecipe mr;
  mr.mr_fSoundSeconds = 3.0f;
  return mr;
}

// Plays the long movie through its first second, in which the sound is
// neither padded nor dropped whatever the output says.
CTheoraMovieFeeder &tfPlayFirstSecond(CMoviePlaybackRig &mpr, const char *strName) {
  SMovieRecipe mr = tfLongToneRecipe();
  mr.mr_ctFrames = 30;
  mpr.Open(CMoviePlaybackRig::WriteMovie(strName, MakeTestMovie(mr)));
  CTheoraMovieFeeder &tmf = mpr.Feeder();
  mpr.mpr_pmc->Play();
  for (FLOAT fPlay : {0.25f, 0.5f, 0.75f, 1.0f}) {
    mpr.UpdateAt(fPlay);
    EXPECT_EQ(tmf.tmf_fAudioShift, 0.0f) << fPlay;
  }
  return tmf;
}

}  // namespace

TEST_F(TheoraFeeder, PicturesFollowThePlayTimeSkippingAtMostFiveLateOnes) {
  CMoviePlaybackRig mpr;
  mpr.Open(CMoviePlaybackRig::WriteMovie("Plain.ogv", MakeTestMovie(SMovieRecipe())));
  CTheoraMovieFeeder &tmf = mpr.Feeder();
  PIX pixW = 0, pixH = 0;
  tmf.GetFrameSize(pixW, pixH);
  EXPECT_EQ(pixW, 64);
  EXPECT_EQ(pixH, 48);
  mpr.mpr_pmc->Play();
  EXPECT_TRUE(mpr.IsPlaying());
  EXPECT_EQ(tmf.GetFrameIndex(), -1) << "nothing is due at play time 0";
  EXPECT_EQ(mpr.mpr_ptx->GetGfxTexture(), 0);

  mpr.UpdateAt(0.05f);
  EXPECT_EQ(tmf.GetFrameIndex(), 0);
  const INDEX hFirst = mpr.mpr_ptx->GetGfxTexture();
  EXPECT_NE(hFirst, 0);
  EXPECT_EQ(mpr.mpr_ptx->GetWidth(), 64);
  // Eight pictures are late at once: five are skipped and the sixth shown,
  // the rest follow in the next update.
  mpr.UpdateAt(0.85f);
  EXPECT_EQ(tmf.GetFrameIndex(), 6);
  EXPECT_NE(mpr.mpr_ptx->GetGfxTexture(), hFirst);
  mpr.UpdateAt(0.85f);
  EXPECT_EQ(tmf.GetFrameIndex(), 8);
  EXPECT_EQ(mpr.mpr_muc.muc_ctUploads, 3);
  // Nothing new is due: no decoding, no upload.
  mpr.UpdateAt(0.86f);
  EXPECT_EQ(tmf.GetFrameIndex(), 8);
  EXPECT_EQ(mpr.mpr_muc.muc_ctUploads, 3);
  // The last picture is shown at its time, and the movie goes on until then.
  mpr.UpdateAt(0.95f);
  EXPECT_EQ(tmf.GetFrameIndex(), 9);
  EXPECT_TRUE(mpr.IsPlaying());
  mpr.UpdateAt(1.05f);
  EXPECT_FALSE(mpr.IsPlaying());
  EXPECT_EQ(mpr.mpr_pms->mvs_slEnd, mpr.mpr_pms->GetWrittenEnd());
  EXPECT_GT(mpr.mpr_pms->GetWrittenEnd(), 44100 * 4 * 9 / 10) << "about a second of stereo sound";
}

TEST_F(TheoraFeeder, APausedChannelHoldsItsPictureInItsList) {
  CMoviePlaybackRig mpr;
  mpr.Open(CMoviePlaybackRig::WriteMovie("Paused.ogv", MakeTestMovie(SMovieRecipe())));
  mpr.mpr_pmc->Play();
  mpr.UpdateAt(0.05f);
  ASSERT_EQ(mpr.Feeder().GetFrameIndex(), 0);
  const INDEX hShown = mpr.mpr_ptx->GetGfxTexture();
  mpr.mpr_pmc->mc_pmcImp->mci_ulFlags |= MCF_PAUSED;
  // Past the movie's end it neither decodes nor ends.
  for (FLOAT fPlay : {0.5f, 2.0f}) {
    mpr.UpdateAt(fPlay);
    EXPECT_EQ(mpr.Feeder().GetFrameIndex(), 0) << fPlay;
  }
  EXPECT_EQ(mpr.mpr_ptx->GetGfxTexture(), hShown);
  EXPECT_EQ(mpr.mpr_muc.muc_ctUploads, 1);
  EXPECT_TRUE(mpr.IsPlaying());
  EXPECT_EQ(mpr.mpr_pmsl->msl_cmcMovies.Count(), 1);
}

TEST_F(TheoraFeeder, FrameIndexFollowsPlayTimeAndPitchStaysNearOne) {
  CMoviePlaybackRig mpr;
  // The output runs a little ahead: the sound lags by less than is dropped,
  // so only the pitch makes up for it.
  mpr.mpr_fOutputLead = 0.06f;
  SMovieRecipe mr = tfLongToneRecipe();
  mr.mr_ctFrames = 30;
  mpr.Open(CMoviePlaybackRig::WriteMovie("Long.ogv", MakeTestMovie(mr)));
  CTheoraMovieFeeder &tmf = mpr.Feeder();
  mpr.mpr_pmc->Play();
  Time tmLastChange = tmf.tmf_tmLastPitchChange;
  FLOAT fLastChange = 0.0f;
  INDEX ctChanges = 0;
  for (INDEX iStep = 0; iStep < 100; iStep++) {
    // Never on a picture's due time.
    const FLOAT fPlay = (iStep + 0.5f) / 40.0f;
    const INDEX iWrittenBefore = mpr.mpr_pms->GetWrittenEnd();
    mpr.UpdateAt(fPlay);
    const INDEX iExpected = std::min<INDEX>((INDEX)std::ceil(fPlay * 10.0f) - 1, 29);
    EXPECT_EQ(tmf.GetFrameIndex(), iExpected) << fPlay;
    const FLOAT fPitch = mpr.mpr_pms->mvs_fPitch;
    EXPECT_GE(fPitch, 0.995f);
    EXPECT_LE(fPitch, 1.005f);
    if (tmf.tmf_tmLastPitchChange != tmLastChange) {
      EXPECT_GT(fPlay - fLastChange, 1.0f) << fPlay;
      EXPECT_NE(mpr.mpr_pms->GetWrittenEnd(), iWrittenBefore) << "only updates that wrote sound change the pitch";
      tmLastChange = tmf.tmf_tmLastPitchChange;
      fLastChange = fPlay;
      ctChanges++;
    }
    if (fPlay <= 1.0f) { EXPECT_EQ(tmf.tmf_fAudioShift, 0.0f) << "neither silence nor dropping in the first second"; }
  }
  EXPECT_GE(ctChanges, 1);
  EXPECT_FLOAT_EQ(mpr.mpr_pms->mvs_fPitch, 1.005f) << "a lag of 0.06 s asks for more than the largest step";
  EXPECT_EQ(tmf.tmf_fAudioShift, 0.0f);
  EXPECT_TRUE(mpr.IsPlaying());
}

TEST_F(TheoraFeeder, LaggingSoundIsDroppedOnlyAfterTheFirstSecond) {
  CMoviePlaybackRig mpr;
  mpr.mpr_eOutput = MO_STUCK;
  CTheoraMovieFeeder &tmf = tfPlayFirstSecond(mpr, "Stuck.ogv");
  // The ring filled up, but nothing the output has yet to play was overwritten.
  EXPECT_EQ(mpr.mpr_pms->mvs_slCount, mpr.mpr_pms->mvs_slCapacity);
  EXPECT_EQ(mpr.mpr_pms->mvs_slStart, 0);
  mpr.UpdateAt(1.25f);
  EXPECT_NEAR(tmf.tmf_fAudioShift, 0.1f, 0.001f) << "a tenth of a second at most per update";
  mpr.UpdateAt(1.5f);
  EXPECT_NEAR(tmf.tmf_fAudioShift, 0.2f, 0.001f);
}

TEST_F(TheoraFeeder, SoundAheadWaitsBehindSilenceOnlyAfterTheFirstSecond) {
  CMoviePlaybackRig mpr;
  mpr.mpr_eOutput = MO_AHEAD;
  CTheoraMovieFeeder &tmf = tfPlayFirstSecond(mpr, "Ahead.ogv");
  // Ahead by 0.6 s less the output latency of 0.12 s.
  const INDEX iBefore = mpr.mpr_pms->GetWrittenEnd();
  mpr.UpdateAt(1.25f);
  EXPECT_NEAR(tmf.tmf_fAudioShift, -0.48f, 0.001f);
  EXPECT_GT(mpr.mpr_pms->GetWrittenEnd(), iBefore + 44100 * 4 * 47 / 100);
}

TEST_F(TheoraFeeder, SoundWithoutPicturesIsNotKeptInStepAndEndsAtTheFileEnd) {
  CMoviePlaybackRig mpr;
  SMovieRecipe mr;
  mr.mr_ctFrames = 0;
  mpr.Open(CMoviePlaybackRig::WriteMovie("Tone.ogv", MakeTestMovie(mr)));
  PIX pixW = -1, pixH = -1;
  mpr.Feeder().GetFrameSize(pixW, pixH);
  EXPECT_EQ(pixW, 0);
  EXPECT_EQ(pixH, 0);
  mpr.mpr_pmc->Play();
  EXPECT_FALSE(mpr.IsPlaying()) << "the whole tone fits: the movie ends at once";
  EXPECT_EQ(mpr.mpr_pms->mvs_slEnd, mpr.mpr_pms->GetWrittenEnd());
  EXPECT_GT(mpr.mpr_pms->mvs_slEnd, 0);
  EXPECT_EQ(mpr.mpr_pms->mvs_fPitch, 1.0f);

  // Pictures without a texture to show them in: sound as fast as it fits.
  CMoviePlaybackRig mprNoTexture;
  mprNoTexture.mpr_eOutput = MO_AHEAD;
  mprNoTexture.Open(CMoviePlaybackRig::WriteMovie("NoTexture.ogv", MakeTestMovie(tfLongToneRecipe())), FALSE);
  mprNoTexture.mpr_pmc->Play();
  mprNoTexture.UpdateAt(1.5f);
  EXPECT_EQ(mprNoTexture.Feeder().tmf_fAudioShift, 0.0f);
  EXPECT_EQ(mprNoTexture.mpr_pms->mvs_fPitch, 1.0f);
}

TEST_F(TheoraFeeder, StreamingPlaysLikeTheWholeFile) {
  CMoviePlaybackRig mpr;
  mpr.Open(CMoviePlaybackRig::WriteMovie("Streamed.ogv", MakeTestMovie(SMovieRecipe())), TRUE, TRUE, TRUE);
  EXPECT_TRUE(mpr.mpr_pmc->mc_pmcImp->mci_ulFlags & MCF_STREAMING);
  mpr.mpr_pmc->Play();
  mpr.UpdateAt(0.55f);
  EXPECT_EQ(mpr.Feeder().GetFrameIndex(), 5);
}

TEST_F(TheoraFeeder, DamagedFilesAreLoggedAndPlayNothing) {
  SMovieRecipe mrDamaged;
  mrDamaged.mr_bDamageTheoraHeader = TRUE;
  SLONG slHeaders = 0;
  std::vector<UBYTE> aubCut = MakeTestMovie(SMovieRecipe(), &slHeaders);
  aubCut.resize((size_t)slHeaders - 100);
  const struct {
    const char *strName;
    std::vector<UBYTE> aub;
    const char *strError;
  } acases[] = {
    {"Damaged.ogv", MakeTestMovie(mrDamaged), "Error parsing Theora stream headers; corrupt stream?\n"},
    {"Cut.ogv", aubCut, "End of file while searching for codec headers.\n"},
    {"", {}, nullptr},
  };
  for (const auto &c : acases) {
    CLogLines ll(LL_ERROR);
    CMoviePlaybackRig mpr;
    const std::string strFile = c.strError != nullptr ? CMoviePlaybackRig::WriteMovie(c.strName, c.aub) : "Temp/Movies/Missing.ogv";
    mpr.Open(strFile);
    if (c.strError != nullptr) {
      EXPECT_TRUE(ll.Has(c.strError)) << c.strName;
    } else {
      EXPECT_EQ(ll.Lines().size(), 1u) << "the missing file is logged";
    }
    EXPECT_EQ(mpr.Feeder().tmf_pstrmFile, nullptr);
    // The channel plays nothing, and goes on doing so.
    mpr.mpr_pmc->Play();
    for (FLOAT fPlay : {0.5f, 1.5f, 3.0f}) mpr.UpdateAt(fPlay);
    EXPECT_TRUE(mpr.IsPlaying()) << c.strName;
    EXPECT_EQ(mpr.Feeder().GetFrameIndex(), -1);
    EXPECT_EQ(mpr.mpr_ptx->GetGfxTexture(), 0);
    EXPECT_EQ(mpr.mpr_pms->GetWrittenEnd(), 0);
  }
}

TEST_F(TheoraFeeder, PicturesNoTextureCanHoldAreNotShownWhileTheSoundPlays) {
  CLogLines ll(LL_WARNING);
  CMoviePlaybackRig mpr;
  gfx_pixMaxTextureSize = 32;
  mpr.Open(CMoviePlaybackRig::WriteMovie("TooLarge.ogv", MakeTestMovie(SMovieRecipe())));
  EXPECT_EQ(ll.Count(LL_WARNING, "cannot be shown"), 1);
  PIX pixW = -1, pixH = -1;
  mpr.Feeder().GetFrameSize(pixW, pixH);
  EXPECT_EQ(pixW, 0);
  mpr.mpr_pmc->Play();
  mpr.UpdateAt(0.5f);
  EXPECT_EQ(mpr.Feeder().GetFrameIndex(), -1);
  EXPECT_EQ(mpr.mpr_muc.muc_ctUploads, 0);
  EXPECT_GT(mpr.mpr_pms->GetWrittenEnd(), 0);
  EXPECT_FALSE(mpr.IsPlaying()) << "a movie of sound only ends with its file";
  EXPECT_EQ(ll.Count(LL_WARNING, "cannot be shown"), 1) << "logged once";
}
