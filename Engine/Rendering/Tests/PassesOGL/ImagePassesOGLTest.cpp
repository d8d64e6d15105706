// The image passes on the GL device (llvmpipe): every program compiles, the
// Gaussian blur gives the kernel's profile (also through its MORE_SAMPLES
// variant and at reduced resolution), and the rescale filters keep flat
// areas flat and place edges where they belong; HDR images pack into RGBE.
#include "Engine/Rendering/Tests/PassesOGL/ImagePassesOGL.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/Utility/ColorConvProgram.h"
#include "Engine/Rendering/Passes/Bloom.h"
#include "Engine/Rendering/Passes/BlurCopyPass.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Rendering/Passes/RescalePass.h"
#include <cmath>

namespace {

class ImagePassesOGL : public CImagePassesOGL {};

INDEX Red(ULONG ul) { return (INDEX)((ul >> 16) & 0xFF); }

}  // namespace

TEST_F(ImagePassesOGL, EveryProgramCompilesWithoutAWord) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  const SEffectPrograms &ep = ren_epEffectPrograms;
  std::vector<INDEX> aiPrograms(ep.ep_aiGaussianBlurPS, ep.ep_aiGaussianBlurPS + REN_GAUSSIAN_BLUR_PROGRAMS);
  for (INDEX i : {ep.ep_iDepthBlurPS, ep.ep_iDistanceCuePS, ep.ep_iLightStreaksPS, ep.ep_iAddTexturesPS,
                  ep.ep_iDownsample2x2PS, ep.ep_iDownsample4x4PS, ep.ep_iScreenQuadVS}) {
    aiPrograms.push_back(i);
  }
  for (size_t i = 0; i < aiPrograms.size(); i++) {
    ASSERT_NE(aiPrograms[i], 0) << i;
    EXPECT_TRUE(ipo_pgd->CompileProgram(aiPrograms[i], FALSE)) << i;
  }
  const SRescaleShaderService &rss = ren_rssRescaleShader;
  EXPECT_NE(rss.rss_iVertexProgram, 0);
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_NE(rss.rss_aiPixelPrograms[i], 0) << i;
    EXPECT_NE(rss.rss_aiFilterTextures[i], 0) << i;
  }
  renStartAmbientShadowShaderService();
  const SAmbientShadowShaderService &ass = ren_assAmbientShadowShader;
  EXPECT_NE(ass.ass_iVertexProgram, 0);
  EXPECT_NE(ass.ass_iPixelProgram, 0);
  EXPECT_NE(ass.ass_iVolumeVertices, 0);
  EXPECT_EQ(ass.ass_ctVolumeTriangles, 12);
  renStopAmbientShadowShaderService();
  EXPECT_EQ(ass.ass_iVertexProgram, 0);
  EXPECT_EQ(ass.ass_iVolumeVertices, 0);
  std::string strLog;
  for (const std::string &str : ll.Lines()) strLog += str;
  EXPECT_EQ(strLog, "");
  // The stop gives everything back.
  renStopRescaleShaderService();
  EXPECT_EQ(rss.rss_iVertexProgram, 0);
  EXPECT_EQ(rss.rss_aiFilterTextures[2], 0);
}

// A one-pixel vertical line blurred: every row has the kernel's profile,
// normalised, for a radius of the 25-sample programs and for one that needs
// the MORE_SAMPLES variant.
TEST_F(ImagePassesOGL, GaussianBlurGivesTheKernelsProfile) {
  const PIX pixW = 128, pixH = 8;
  for (FLOAT fRadius : {2.0f, 12.0f}) {
    CTextureCanvas *ptcSource = Canvas(pixW, pixH);
    CTextureCanvas *ptcTarget = Canvas(pixW, pixH);
    ASSERT_NE(ptcSource, nullptr);
    ASSERT_NE(ptcTarget, nullptr);
    Fill(ptcSource, 0, 0, pixW, pixH, 0xFF000000UL);
    Fill(ptcSource, 64, 0, 1, pixH, 0xFFFFFFFFUL);
    const INDEX ctPasses = renBlurDrawPortRadius(fRadius, ptcSource->cv_pdpDrawPort, ptcTarget->cv_pdpDrawPort, FALSE);
    EXPECT_EQ(ctPasses, 2) << fRadius;
    const std::vector<ULONG> aul = Grab(ptcTarget->cv_pdpDrawPort);
    ASSERT_EQ(aul.size(), (size_t)pixW * pixH);
    const SGaussianKernel gk = renGetGaussianKernel(fRadius, efx_fBlurPrecision);
    INDEX iSum = 0;
    for (PIX x = 0; x < pixW; x++) {
      const INDEX d = std::abs(x - 64);
      const FLOAT fExpected = d < gk.gk_ctSamples ? 255.0f * gk.gk_fNormalization * std::exp((FLOAT)(d * d) * gk.gk_fK) : 0;
      EXPECT_NEAR((FLOAT)Red(aul[4 * pixW + x]), fExpected, 1.6f) << fRadius << " at " << x;
      iSum += Red(aul[4 * pixW + x]);
    }
    EXPECT_NEAR((FLOAT)iSum, 255.0f, 25.0f) << fRadius;
    ipo_pgd->DeleteCanvas(ptcSource);
    ipo_pgd->DeleteCanvas(ptcTarget);
  }
}

// At reduced resolution a wide blur still spreads the line symmetrically
// and keeps its energy; a radius not above 0 only copies.
TEST_F(ImagePassesOGL, ReducedResolutionBlurInPlaceAndZeroRadius) {
  const PIX pixW = 256, pixH = 16;
  CTextureCanvas *ptc = Canvas(pixW, pixH);
  ASSERT_NE(ptc, nullptr);
  Fill(ptc, 0, 0, pixW, pixH, 0xFF000000UL);
  Fill(ptc, 120, 0, 16, pixH, 0xFFFFFFFFUL);
  EXPECT_EQ(renBlurDrawPortRadius(0.0f, ptc->cv_pdpDrawPort, nullptr, TRUE), 1);
  std::vector<ULONG> aul = Grab(ptc->cv_pdpDrawPort);
  ASSERT_EQ(aul.size(), (size_t)pixW * pixH);
  EXPECT_EQ(Red(aul[8 * pixW + 127]), 255);
  EXPECT_EQ(Red(aul[8 * pixW + 100]), 0);

  EXPECT_GE(renBlurDrawPortRadius(20.0f, ptc->cv_pdpDrawPort, nullptr, TRUE), 3);
  aul = Grab(ptc->cv_pdpDrawPort);
  INDEX iSum = 0;
  for (PIX x = 0; x < pixW; x++) iSum += Red(aul[8 * pixW + x]);
  EXPECT_NEAR((FLOAT)iSum, 16.0f * 255.0f, 16.0f * 255.0f * 0.1f);
  EXPECT_LT(Red(aul[8 * pixW + 128]), 255);
  EXPECT_GT(Red(aul[8 * pixW + 100]), 10);
  EXPECT_NEAR(Red(aul[8 * pixW + 128 - 30]), Red(aul[8 * pixW + 128 + 30]), 12);
  ipo_pgd->DeleteCanvas(ptc);
}

// Each program filter scales a flat image to the same flat colour, and a
// hard edge up by two with its middle where it was.
TEST_F(ImagePassesOGL, RescaleFiltersKeepFlatAreasAndEdges) {
  CTextureCanvas *ptcSmall = Canvas(32, 16);
  CTextureCanvas *ptcLarge = Canvas(64, 32);
  ASSERT_NE(ptcSmall, nullptr);
  ASSERT_NE(ptcLarge, nullptr);
  for (INDEX iFilter = 2; iFilter <= 5; iFilter++) {
    Fill(ptcSmall, 0, 0, 32, 16, 0xFF6080A0UL);
    Fill(ptcLarge, 0, 0, 64, 32, 0xFF000000UL);
    EXPECT_TRUE(renRescaleDrawPort(ptcSmall->cv_pdpDrawPort, ptcLarge->cv_pdpDrawPort, iFilter));
    std::vector<ULONG> aul = Grab(ptcLarge->cv_pdpDrawPort);
    ASSERT_EQ(aul.size(), 64u * 32u);
    for (size_t i = 0; i < aul.size(); i += 37) {
      EXPECT_NEAR(Red(aul[i]), 0x60, 1) << iFilter << " at " << i;
      EXPECT_NEAR((INDEX)(aul[i] & 0xFF), 0xA0, 1) << iFilter << " at " << i;
    }
    // Black left half, white right half: symmetric about the middle.
    Fill(ptcSmall, 0, 0, 16, 16, 0xFF000000UL);
    Fill(ptcSmall, 16, 0, 16, 16, 0xFFFFFFFFUL);
    EXPECT_TRUE(renRescaleDrawPort(ptcSmall->cv_pdpDrawPort, ptcLarge->cv_pdpDrawPort, iFilter));
    aul = Grab(ptcLarge->cv_pdpDrawPort);
    ASSERT_EQ(aul.size(), 64u * 32u);
    const ULONG *pulRow = &aul[16 * 64];
    EXPECT_NEAR(Red(pulRow[31]) + Red(pulRow[32]), 255, 4) << iFilter;
    EXPECT_EQ(Red(pulRow[4]), 0) << iFilter;
    EXPECT_EQ(Red(pulRow[60]), 255) << iFilter;
  }
  ipo_pgd->DeleteCanvas(ptcSmall);
  ipo_pgd->DeleteCanvas(ptcLarge);
}

// The blur copy's tent stays centred on the texel it blurs (1-2-1 each
// way), and the 2:1 box covers the two source texels under a pixel and one
// on each side.
TEST_F(ImagePassesOGL, BlurCopyKeepsItsKernelCentred) {
  CTextureCanvas *ptcSource = Canvas(16, 16);
  CTextureCanvas *ptcSame = Canvas(16, 16);
  CTextureCanvas *ptcHalf = Canvas(8, 8);
  ASSERT_NE(ptcSource, nullptr);
  ASSERT_NE(ptcSame, nullptr);
  ASSERT_NE(ptcHalf, nullptr);
  Fill(ptcSource, 0, 0, 16, 16, 0xFF000000UL);
  Fill(ptcSource, 6, 0, 1, 16, 0xFFFFFFFFUL);
  renBlurCopyDrawPort(ptcSource->cv_pdpDrawPort, ptcSame->cv_pdpDrawPort);
  std::vector<ULONG> aul = Grab(ptcSame->cv_pdpDrawPort);
  ASSERT_EQ(aul.size(), 256u);
  EXPECT_NEAR(Red(aul[8 * 16 + 6]), 128, 2);
  EXPECT_NEAR(Red(aul[8 * 16 + 5]), 64, 2);
  EXPECT_NEAR(Red(aul[8 * 16 + 7]), 64, 2);
  EXPECT_EQ(Red(aul[8 * 16 + 4]), 0);
  EXPECT_EQ(Red(aul[8 * 16 + 8]), 0);
  // Source texels 6 and 7 lie under pixel 3 of the half-size copy; texel 6
  // is also the outer texel of pixel 2's box.
  renBlurCopyDrawPort(ptcSource->cv_pdpDrawPort, ptcHalf->cv_pdpDrawPort);
  aul = Grab(ptcHalf->cv_pdpDrawPort);
  ASSERT_EQ(aul.size(), 64u);
  EXPECT_NEAR(Red(aul[4 * 8 + 3]), 64, 2);
  EXPECT_NEAR(Red(aul[4 * 8 + 2]), 64, 2);
  EXPECT_EQ(Red(aul[4 * 8 + 4]), 0);
  EXPECT_EQ(Red(aul[4 * 8 + 1]), 0);
  for (CTextureCanvas *ptc : {ptcSource, ptcSame, ptcHalf}) ipo_pgd->DeleteCanvas(ptc);
}

// Canvases hold their top row first: every pass keeps the top at the top.
TEST_F(ImagePassesOGL, PassesKeepTheImageUpright) {
  CTextureCanvas *ptcSource = Canvas(32, 32);
  CTextureCanvas *ptcSame = Canvas(32, 32);
  CTextureCanvas *ptcLarge = Canvas(64, 64);
  ASSERT_NE(ptcSource, nullptr);
  ASSERT_NE(ptcSame, nullptr);
  ASSERT_NE(ptcLarge, nullptr);
  Fill(ptcSource, 0, 0, 32, 32, 0xFF000000UL);
  Fill(ptcSource, 0, 0, 32, 8, 0xFFFFFFFFUL);
  auto TopIsBright = [&](CDrawPort *pdp, PIX pixSize) {
    const std::vector<ULONG> aul = Grab(pdp);
    if (aul.size() != (size_t)pixSize * pixSize) return std::string("no picture");
    const INDEX iTop = Red(aul[(size_t)pixSize * 2 + 5]), iBottom = Red(aul[(size_t)pixSize * (pixSize - 3) + 5]);
    return iTop > 200 && iBottom < 50 ? std::string() : "top " + std::to_string(iTop) + " bottom " + std::to_string(iBottom);
  };
  renBlurCopyDrawPort(ptcSource->cv_pdpDrawPort, ptcSame->cv_pdpDrawPort);
  EXPECT_EQ(TopIsBright(ptcSame->cv_pdpDrawPort, 32), "") << "blur copy";
  renBlurDrawPortRadius(1.0f, ptcSource->cv_pdpDrawPort, ptcSame->cv_pdpDrawPort, FALSE);
  EXPECT_EQ(TopIsBright(ptcSame->cv_pdpDrawPort, 32), "") << "Gaussian blur";
  for (INDEX iFilter = 2; iFilter <= 5; iFilter++) {
    renRescaleDrawPort(ptcSource->cv_pdpDrawPort, ptcLarge->cv_pdpDrawPort, iFilter);
    EXPECT_EQ(TopIsBright(ptcLarge->cv_pdpDrawPort, 64), "") << "rescale filter " << iFilter;
  }
  for (CTextureCanvas *ptc : {ptcSource, ptcSame, ptcLarge}) ipo_pgd->DeleteCanvas(ptc);
}

// The bloom pre-pass of a 1920 x 1080 source goes straight into the 256 x
// 256 bloom canvas unless efx_bBloomHQ asks for the quarter-size canvas
// first. A plain 4 x 4 average stands in for the post-processing shader's
// bright-pass program.
TEST_F(ImagePassesOGL, BloomGoesStraightIntoItsCanvasWithoutHighQuality) {
  const BOOL bSaved = efx_bBloomHQ;
  CTextureCanvas *ptcSource = Canvas(1920, 1080, GFX_RGBA16F);
  ASSERT_NE(ptcSource, nullptr);
  Fill(ptcSource, 0, 0, 1920, 1080, 0xFF000000UL);
  Fill(ptcSource, 0, 0, 960, 1080, 0xFFFFFFFFUL);
  const INDEX iBrightPass = ren_epEffectPrograms.ep_iDownsample4x4PS;
  for (BOOL bHQ : {FALSE, TRUE}) {
    efx_bBloomHQ = bHQ;
    INDEX ctPasses = 0;
    CDrawPort *pdpBloom = renBloomPrePass(ptcSource->cv_pdpDrawPort, iBrightPass, 0.0f, ctPasses);
    ASSERT_NE(pdpBloom, nullptr) << bHQ;
    EXPECT_EQ(pdpBloom->dp_pcvCanvas->cv_pixWidth, REN_BLOOM_SIZE);
    EXPECT_EQ(pdpBloom->dp_pcvCanvas->GetFormat(), GFX_RGBA16F);
    // One or two downsampling passes, then the blur's copy.
    EXPECT_EQ(ctPasses, bHQ ? 3 : 2) << bHQ;
    const std::vector<ULONG> aul = Grab(pdpBloom);
    ASSERT_EQ(aul.size(), (size_t)REN_BLOOM_SIZE * REN_BLOOM_SIZE);
    EXPECT_GT(Red(aul[128 * REN_BLOOM_SIZE + 20]), 200) << bHQ;
    EXPECT_LT(Red(aul[128 * REN_BLOOM_SIZE + 236]), 30) << bHQ;
  }
  // Without its program bloom is off for the frame.
  INDEX ctPasses = 0;
  EXPECT_EQ(renBloomPrePass(ptcSource->cv_pdpDrawPort, 0, 2.0f, ctPasses), nullptr);
  EXPECT_EQ(ctPasses, 0);
  efx_bBloomHQ = bSaved;
  ipo_pgd->DeleteCanvas(ptcSource);
}

// A horizontal gradient packed into RGBE texels through the simple vertex
// program: every pixel decodes back to its own column's level, so the
// texture coordinates reach the pixel program.
TEST_F(ImagePassesOGL, RGBEEncodingFollowsTheGradient) {
  svcStartColorConvShader();
  ASSERT_NE(sha_iColorConvPixelProgram, 0);
  CTextureCanvas *ptcSource = Canvas(8, 2, GFX_RGBA16F);
  CTextureCanvas *ptcTarget = Canvas(8, 2);
  ASSERT_NE(ptcSource, nullptr);
  ASSERT_NE(ptcTarget, nullptr);
  for (PIX x = 0; x < 8; x++) {
    const ULONG ulLevel = (ULONG)(20 + 30 * x);
    Fill(ptcSource, x, 0, 1, 2, 0xFF000000UL | ulLevel << 16 | ulLevel << 8 | ulLevel);
  }
  renEncodeHDRToRGBE(ptcSource->cv_pdpDrawPort, ptcTarget->cv_pdpDrawPort);
  const std::vector<ULONG> aul = Grab(ptcTarget->cv_pdpDrawPort);
  ASSERT_EQ(aul.size(), 16u);
  for (PIX x = 0; x < 8; x++) {
    const ULONG ul = aul[(size_t)(8 + x)];
    const FLOAT fDecoded = (FLOAT)Red(ul) / 255.0f * std::exp2((FLOAT)(ul >> 24) / 255.0f * 32.0f - 16.0f);
    EXPECT_NEAR(fDecoded, (20.0f + 30.0f * x) / 255.0f, 0.02f) << x;
  }
  for (CTextureCanvas *ptc : {ptcSource, ptcTarget}) ipo_pgd->DeleteCanvas(ptc);
  svcStopColorConvShader();
}
