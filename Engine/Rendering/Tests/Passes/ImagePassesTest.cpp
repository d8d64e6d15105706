// The image passes' arithmetic and their choices on a recording device:
// rescale filter tables and fallbacks, blur-copy variants, the Gaussian
// kernel and its programs, light-streak fading and the bloom's route.
#include "Engine/Rendering/Tests/HDRTestFixture.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Rendering/Passes/Bloom.h"
#include "Engine/Rendering/Passes/BlurCopyPass.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Rendering/Passes/LightStreaks.h"
#include "Engine/Rendering/Passes/RescalePass.h"
#include "Engine/Rendering/Passes/SampleOffsets.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/ProgramServices/RescaleShaderService.h"
#include <cmath>

namespace {

// Each entry packs four weights, one per byte. In entry 0 the second-lowest byte is 0xFF, a weight
// of 1, and the others are 0x80, a weight of 0. In entry 63 the full weight has moved to the
// lowest byte.
TEST(RescaleTables, LanczosEndsAreExactAndZeroIsStoredAs128) {
  ULONG aul[REN_RESCALE_TABLE_SIZE];
  renMakeRescaleTable(2, aul);
  EXPECT_EQ(aul[0], 0x8080FF80UL);
  EXPECT_EQ(aul[63], 0x808080FFUL);
  // 127.5 goes to the even neighbour; the ends of the byte range stay inside.
  EXPECT_EQ(renRescaleWeightToByte(0.0f), 128);
  // Weights from -1 to 1 map onto 0 to 255 as (w + 1) * 127.5, so 1 gives 255 and -1 gives 0; -3
  // is clamped to 0.
  EXPECT_EQ(renRescaleWeightToByte(1.0f), 255);
  EXPECT_EQ(renRescaleWeightToByte(-1.0f), 0);
  EXPECT_EQ(renRescaleWeightToByte(-3.0f), 0);
  // The middle texel weighs both inner taps alike.
  const ULONG ulMiddle = aul[31];
  EXPECT_GT((ulMiddle >> 8) & 0xFF, 200u);
  // Entries 31 and 32 mirror each other around the middle of the 64, so one inner tap's weight in
  // the first matches the other inner tap's in the second. One step of rounding is allowed.
  EXPECT_NEAR((FLOAT)((ulMiddle >> 8) & 0xFF), (FLOAT)(aul[32] & 0xFF), 1.0f);
}

// Sweeps the fraction from 0 to 1 with both ends included. Weights that don't sum to 1 would
// brighten or darken the rescaled picture.
TEST(RescaleTables, CubicWeightsSumToOneAndTheSharpKernelOvershootsMore) {
  FLOAT fMinSoft = 0.0f, fMinSharp = 0.0f;
  for (INDEX i = 0; i <= 630; i++) {
    const FLOAT f = (FLOAT)i / 630.0f;
    for (INDEX iTable = 0; iTable < 2; iTable++) {
      FLOAT af[4];
      renGetRescaleWeights(iTable, f, af);
      EXPECT_NEAR(af[0] + af[1] + af[2] + af[3], 1.0f, 1e-5f) << "table " << iTable << " f " << f;
      // A reference, so the loop below updates the minimum that belongs to this table.
      FLOAT &fMin = iTable == 0 ? fMinSoft : fMinSharp;
      for (FLOAT w : af) fMin = std::min(fMin, w);
    }
  }
  // Both kernels have negative lobes, and the sharp one's go deeper.
  EXPECT_LT(fMinSharp, fMinSoft);
  EXPECT_LT(fMinSoft, 0.0f);
  // The kernel's pieces meet: 1 at 0, 0 at 1 and 2.
  EXPECT_FLOAT_EQ(renCubicKernel(0.0f, -1.0f), 1.0f);
  EXPECT_NEAR(renCubicKernel(1.0f, -0.25f), 0.0f, 1e-6f);
  EXPECT_NEAR(renCubicKernel(2.0f, -1.0f), 0.0f, 1e-6f);
  EXPECT_EQ(renLanczosKernel(2.0), 0.0);
  EXPECT_EQ(renLanczosKernel(0.0), 1.0);
}

TEST(GaussianKernel, SampleCountsLevelsAndNormalisation) {
  // Too small a radius gives fewer than two samples: only a copy.
  EXPECT_LT(renGetGaussianKernel(0.2f, 0.001f).gk_ctSamples, 2);
  EXPECT_EQ(renGetGaussianKernel(0.0f, 0.001f).gk_ctSamples, 0);
  EXPECT_EQ(renGetGaussianKernel(-1.0f, 0.001f).gk_ctSamples, 0);
  // A wide radius needs more than the programs' 25 samples.
  const SGaussianKernel gk = renGetGaussianKernel(12.0f, 0.001f);
  EXPECT_GT(gk.gk_ctSamples, REN_MAX_BLUR_SAMPLES);
  // The weights the program applies sum to about 1.
  const SGaussianKernel gk4 = renGetGaussianKernel(4.0f, 0.001f);
  // Starts at 1 for the centre sample, exp(0). Every other sample counts twice because the kernel
  // is symmetric and stores one side.
  DOUBLE dSum = 1.0;
  for (INDEX i = 1; i < gk4.gk_ctSamples; i++) dSum += 2.0 * std::exp((DOUBLE)i * i * gk4.gk_fK);
  EXPECT_NEAR(dSum * gk4.gk_fNormalization, 1.0, 0.02);
  // The factor is -1 / (2 * radius * radius), so a radius of 4 gives -1/32.
  EXPECT_FLOAT_EQ(gk4.gk_fK, -1.0f / 32.0f);
  // Reduced resolution: wider radii go further down.
  EXPECT_EQ(renGetBlurReductionLevel(0.5f, 0.001f), 0);
  EXPECT_LE(renGetBlurReductionLevel(4.0f, 0.001f), renGetBlurReductionLevel(40.0f, 0.001f));
  EXPECT_EQ(renGetBlurReductionLevel(40.0f, 0.001f), 3);
}

// The tests divide by w: x = 6 with w = 2 is 3, which is (3 - 1) / 2 = 1 width past the screen
// edge at 1, and the fade is 1 - 1/2 = 0.5. With x = 10 it is 5, two widths past the edge, where
// the fade reaches 0 and the function returns FALSE.
TEST(LightStreaks, FadeAndStrengthFromTheClipPosition) {
  FLOAT fFade = 0, fStrength = 0;
  EXPECT_FALSE(renGetStreaksStrength(Vector4f(0, 0, -0.5f, 1), fFade, fStrength));  // behind the viewer
  EXPECT_FALSE(renGetStreaksStrength(Vector4f(0, 0, 2.0f, 1), fFade, fStrength));   // beyond the far plane
  // A depth of 0.005 lies below the 0.01 that the strength formula subtracts, so no strength would
  // be left.
  EXPECT_FALSE(renGetStreaksStrength(Vector4f(0, 0, 0.005f, 1), fFade, fStrength)); // too near the near plane
  EXPECT_FALSE(renGetStreaksStrength(Vector4f(10, 0, 1, 2), fFade, fStrength));     // two widths beyond
  ASSERT_TRUE(renGetStreaksStrength(Vector4f(6, 0, 1, 2), fFade, fStrength));       // x = 3: one width beyond
  EXPECT_FLOAT_EQ(fFade, 0.5f);
  EXPECT_FLOAT_EQ(fStrength, (0.5f - 0.01f) * 1.01f * 0.5f * 0.1f);
  // A position on the screen isn't faded at all.
  ASSERT_TRUE(renGetStreaksStrength(Vector4f(0.2f, -0.4f, 0.5f, 1), fFade, fStrength));
  EXPECT_FLOAT_EQ(fFade, 1.0f);
}

TEST(Bloom, HighQualityRouteOnlyForLargeSources) {
  const BOOL bSaved = efx_bBloomHQ;
  efx_bBloomHQ = FALSE;
  EXPECT_FALSE(renBloomUsesQuarterCanvas(1920, 1080));
  efx_bBloomHQ = TRUE;
  EXPECT_TRUE(renBloomUsesQuarterCanvas(1920, 1080));
  EXPECT_FALSE(renBloomUsesQuarterCanvas(1024, 1024));  // a quarter is exactly the bloom canvas
  // One large side is enough: a quarter of 256 x 1040 is 64 x 260, and 260 exceeds the 256 of the
  // bloom canvas.
  EXPECT_TRUE(renBloomUsesQuarterCanvas(256, 1040));
  efx_bBloomHQ = bSaved;
}

TEST(SampleOffsets, TwoByTwoAndStaggeredFourByFour) {
  Vector4f av[REN_SAMPLE_OFFSETS];
  renGetSampleOffsets2x2(64, 32, av);
  // Offsets are in texture coordinates: half a texel each way from the centre, so the four taps
  // surround it.
  EXPECT_EQ(av[0], Vector4f(-0.5f / 64, -0.5f / 32, 0, 0));
  EXPECT_EQ(av[3], Vector4f(0.5f / 64, 0.5f / 32, 0, 0));
  // Four offsets are used; the slots after them are zeroed, so a shader constant array filled from
  // here holds no leftovers.
  EXPECT_EQ(av[4], Vector4f(0, 0, 0, 0));
  // Without a source: whole texels of a 16 x 16 source from -1.5.
  renGetSampleOffsets4x4(nullptr, 16, 16, av);
  EXPECT_EQ(av[0], Vector4f(-1.5f / 16, -1.5f / 16, 0, 0));
  EXPECT_EQ(av[15], Vector4f(1.5f / 16, 1.5f / 16, 0, 0));
  // Entry 4 starts the second row. With staggering its x would differ from that of entry 0.
  EXPECT_EQ(av[4].x, av[0].x);  // steps of 1 are not staggered
}

// The recording device stands for the GL device: fake program handles.
class ImagePasses : public CHDRFrameFixture {
protected:
  INDEX ip_iVersionSaved = 0;
  // Whole structures are saved by value, so a test may overwrite any handle in them and TearDown
  // puts everything back.
  SRescaleShaderService ip_rssSaved;
  SEffectPrograms ip_epSaved;
  INDEX ip_aiBlurVSSaved[SHA_BLUR_VARIATIONS] = {}, ip_aiBlurPSSaved[SHA_BLUR_VARIATIONS] = {};
  void SetUp() override {
    CHDRFrameFixture::SetUp();
    ip_iVersionSaved = gfx_iPixelProgramVersion;
    ip_rssSaved = ren_rssRescaleShader;
    ip_epSaved = ren_epEffectPrograms;
    std::copy(sha_aiBlurVertexPrograms, sha_aiBlurVertexPrograms + SHA_BLUR_VARIATIONS, ip_aiBlurVSSaved);
    std::copy(sha_aiBlurPixelPrograms, sha_aiBlurPixelPrograms + SHA_BLUR_VARIATIONS, ip_aiBlurPSSaved);
  }
  void TearDown() override {
    gfx_iPixelProgramVersion = ip_iVersionSaved;
    ren_rssRescaleShader = ip_rssSaved;
    ren_epEffectPrograms = ip_epSaved;
    std::copy(ip_aiBlurVSSaved, ip_aiBlurVSSaved + SHA_BLUR_VARIATIONS, sha_aiBlurVertexPrograms);
    std::copy(ip_aiBlurPSSaved, ip_aiBlurPSSaved + SHA_BLUR_VARIATIONS, sha_aiBlurPixelPrograms);
    CHDRFrameFixture::TearDown();
  }
  // The caller owns the canvas, which must outlive the draw port taken from it.
  std::unique_ptr<CTextureCanvas> Canvas(PIX w, PIX h, GfxColorFormat gcf = GFX_RGBA8) {
    return std::unique_ptr<CTextureCanvas>(hb_dev.CreateTextureCanvas(w, h, FALSE, gcf, GFX_DMAIN, 1));
  }
};

TEST_F(ImagePasses, ProgramFiltersTakeThePointCopyWithoutModel3Programs) {
  std::unique_ptr<CTextureCanvas> ptcScaled = Canvas(32, 16);
  BeginFrame(64, 32);
  // All handles are non-zero here, so the program version is the one reason for falling back to
  // the point copy in the first loop.
  ren_rssRescaleShader.rss_iVertexProgram = 7;
  ren_rssRescaleShader.rss_aiPixelPrograms[0] = 8;
  ren_rssRescaleShader.rss_aiPixelPrograms[1] = 9;
  ren_rssRescaleShader.rss_aiPixelPrograms[2] = 10;
  ren_rssRescaleShader.rss_aiFilterTextures[0] = ren_rssRescaleShader.rss_aiFilterTextures[1] = 3;
  ren_rssRescaleShader.rss_aiFilterTextures[2] = 4;
  // Version 20 is below the 3.0 model, written as 30, that the program filters need.
  gfx_iPixelProgramVersion = 20;
  for (INDEX iFilter = 2; iFilter <= 5; iFilter++) {
    hb_dev.rd_arcCopies.clear();
    hb_dev.rd_ardDraws.clear();
    EXPECT_TRUE(renRescaleDrawPort(ptcScaled->cv_pdpDrawPort, hb_ptcTarget->cv_pdpDrawPort, iFilter));
    ASSERT_EQ(hb_dev.rd_arcCopies.size(), 1u) << iFilter;
    EXPECT_FALSE(hb_dev.rd_arcCopies[0].rc_bFiltered) << iFilter;
    EXPECT_TRUE(hb_dev.rd_ardDraws.empty());
  }

  // With model 3.0 programs each filter draws with its program and table.
  gfx_iPixelProgramVersion = 30;
  // Filters 2 and 3 share program 8 and differ in the cubic parameter a. Filters 4 and 5 have
  // programs of their own and no such parameter, so their 0 isn't checked.
  struct SCase { INDEX iFilter, iProgram, iTable; FLOAT a; } acase[] = {
    {2, 8, 3, -0.25f}, {3, 8, 3, -1.0f}, {4, 9, 4, 0}, {5, 10, 4, 0}};
  for (const SCase &c : acase) {
    hb_dev.rd_arcCopies.clear();
    hb_dev.rd_ardDraws.clear();
    EXPECT_TRUE(renRescaleDrawPort(ptcScaled->cv_pdpDrawPort, hb_ptcTarget->cv_pdpDrawPort, c.iFilter));
    EXPECT_TRUE(hb_dev.rd_arcCopies.empty()) << c.iFilter;
    ASSERT_EQ(hb_dev.rd_ardDraws.size(), 1u) << c.iFilter;
    EXPECT_EQ(hb_dev.rd_ardDraws[0].rd_iPixelProgram, c.iProgram);
    // The program weighs the source texels itself, so they must arrive unfiltered; its weight
    // table is read with interpolation between entries.
    EXPECT_EQ(hb_dev.rd_arsSamplers[0].rs_gtf, GFX_NEAREST);
    EXPECT_EQ(hb_dev.rd_arsSamplers[1].rs_iTexture, c.iTable);
    EXPECT_EQ(hb_dev.rd_arsSamplers[1].rs_gtf, GFX_BILINEAR);
    EXPECT_EQ(hb_dev.rd_arsSamplers[1].rs_gtwU, GFX_CLAMP);
    EXPECT_EQ(hb_dev.rd_arsSamplers[1].rs_gtwV, GFX_REPEAT);
    // Register 0 starts with the source width, 32, and ends with the reciprocal of the source
    // height, 1/16.
    EXPECT_FLOAT_EQ(hb_dev.PixelConstant(0, 0), 32.0f);
    EXPECT_FLOAT_EQ(hb_dev.PixelConstant(0, 3), 1.0f / 16.0f);
    if (c.iFilter <= 3) {
      // These are coefficients of the cubic kernel's two pieces: a + 2 leads the inner one and -4a
      // ends the outer one. Filter 2 with a = -0.25 expects 1.75 and 1, filter 3 with a = -1
      // expects 1 and 4.
      EXPECT_FLOAT_EQ(hb_dev.PixelConstant(1, 0), c.a + 2.0f);
      EXPECT_FLOAT_EQ(hb_dev.PixelConstant(2, 3), -4.0f * c.a);
    }
    EXPECT_EQ(hb_dev.gd_pdpCurrent, hb_ptcTarget->cv_pdpDrawPort);
  }

  // A filter whose program did not compile takes the point copy.
  ren_rssRescaleShader.rss_aiPixelPrograms[1] = 0;
  hb_dev.rd_arcCopies.clear();
  EXPECT_TRUE(renRescaleDrawPort(ptcScaled->cv_pdpDrawPort, hb_ptcTarget->cv_pdpDrawPort, 4));
  ASSERT_EQ(hb_dev.rd_arcCopies.size(), 1u);
  EXPECT_FALSE(hb_dev.rd_arcCopies[0].rc_bFiltered);
}

TEST_F(ImagePasses, BlurCopyStretchesOnlyBeyondOneAndAHalf) {
  BeginFrame(64, 32);
  for (INDEX i = 0; i < SHA_BLUR_VARIATIONS; i++) {
    // The handles carry the variation's index, so a recorded pixel program of 32 means that
    // variation 2 was chosen.
    sha_aiBlurVertexPrograms[i] = 20 + i;
    sha_aiBlurPixelPrograms[i] = 30 + i;
  }
  std::unique_ptr<CTextureCanvas> ptcTarget = Canvas(512, 64);
  // The target is 512 wide. A source of 768 is exactly 1.5 times that and keeps variation 0, while
  // 769 is just beyond and takes variation 2.
  struct SCase { PIX pixSource; INDEX iProgram; } acase[] = {{1024, 32}, {700, 30}, {768, 30}, {769, 32}};
  for (const SCase &c : acase) {
    std::unique_ptr<CTextureCanvas> ptcSource = Canvas(c.pixSource, 64);
    hb_dev.rd_ardDraws.clear();
    hb_dev.rd_arcCopies.clear();
    renBlurCopyDrawPort(ptcSource->cv_pdpDrawPort, ptcTarget->cv_pdpDrawPort);
    ASSERT_EQ(hb_dev.rd_ardDraws.size(), 1u) << c.pixSource;
    EXPECT_EQ(hb_dev.rd_ardDraws[0].rd_iPixelProgram, c.iProgram) << c.pixSource;
    EXPECT_TRUE(hb_dev.rd_arcCopies.empty());
  }
  // A float format the samplers cannot filter takes the point-sampled variant.
  hb_dev.rd_ardDraws.clear();
  std::unique_ptr<CTextureCanvas> ptcFloat = Canvas(1024, 64, GFX_RGBA32F);
  // Without this capability, 32-bit float textures can't be sampled linearly. The source is again
  // twice the target's width, so the pass picks variation 3.
  gfx_ulCapabilities &= ~GFXF_FP32FILTER;
  renBlurCopyDrawPort(ptcFloat->cv_pdpDrawPort, ptcTarget->cv_pdpDrawPort);
  ASSERT_EQ(hb_dev.rd_ardDraws.size(), 1u);
  EXPECT_EQ(hb_dev.rd_ardDraws[0].rd_iPixelProgram, 33);
  EXPECT_EQ(hb_dev.rd_arsSamplers[0].rs_gtf, GFX_NEAREST);
  // Without the variant's programs: the linear device copy.
  sha_aiBlurPixelPrograms[3] = 0;
  hb_dev.rd_ardDraws.clear();
  renBlurCopyDrawPort(ptcFloat->cv_pdpDrawPort, ptcTarget->cv_pdpDrawPort);
  EXPECT_TRUE(hb_dev.rd_ardDraws.empty());
  ASSERT_EQ(hb_dev.rd_arcCopies.size(), 1u);
  EXPECT_TRUE(hb_dev.rd_arcCopies[0].rc_bFiltered);
}

TEST_F(ImagePasses, GaussianBlurWithoutProgramsOnlyCopies) {
  BeginFrame(64, 32);
  std::unique_ptr<CTextureCanvas> ptcSource = Canvas(64, 32);
  // With the version high enough, the missing programs are what the blur has to cope with.
  gfx_iPixelProgramVersion = 30;
  // The recording device makes no programs: a blur into another draw port
  // is a linear copy, one in place does nothing more.
  EXPECT_EQ(renBlurDrawPortRadius(4.0f, ptcSource->cv_pdpDrawPort, hb_ptcTarget->cv_pdpDrawPort, TRUE), 1);
  ASSERT_EQ(hb_dev.rd_arcCopies.size(), 1u);
  EXPECT_TRUE(hb_dev.rd_arcCopies[0].rc_bFiltered);
  hb_dev.rd_arcCopies.clear();
  // A null target means blurring in place, where a copy would be pointless. A null source, as in
  // the last check, gives 0.
  EXPECT_EQ(renBlurDrawPortRadius(4.0f, ptcSource->cv_pdpDrawPort, nullptr, TRUE), 1);
  EXPECT_TRUE(hb_dev.rd_arcCopies.empty());
  EXPECT_EQ(renBlurDrawPortRadius(4.0f, nullptr, nullptr, TRUE), 0);
}

TEST_F(ImagePasses, GaussianProgramsBySampleCount) {
  // Each handle is 100 plus its index, and a count of n samples selects index n - 1: 1 gives 100
  // and 25 gives 124.
  for (INDEX i = 0; i < REN_GAUSSIAN_BLUR_PROGRAMS; i++) ren_epEffectPrograms.ep_aiGaussianBlurPS[i] = 100 + i;
  // No samples means no program, so the result is the null handle and not an index of -1.
  EXPECT_EQ(renGetGaussianBlurProgram(0), 0);
  EXPECT_EQ(renGetGaussianBlurProgram(1), 100);
  EXPECT_EQ(renGetGaussianBlurProgram(25), 124);
  EXPECT_EQ(renGetGaussianBlurProgram(26), 125);  // the MORE_SAMPLES variant
  // Ties the two parts together: the kernel for a radius of 12 has more than 25 samples and so
  // lands on the last program.
  EXPECT_EQ(renGetGaussianBlurProgram(renGetGaussianKernel(12.0f, 0.001f).gk_ctSamples), 125);
}

}  // namespace
