// The light map's image steps: the 3 x 3 filter against the plain 16-bit
// formula for every kernel (in place too), its kernel table, the contrast
// curve, the dilation's passes and spread, and the box downsample.

#include "Engine/Graphics/Texture/Bakers/LightMap/LightMapFilters.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <vector>

namespace {

// The filter as written: weights per corner, edge and centre, the sum plus 7
// times ceiling(65536 / weight sum), >> 16, saturated, clamped neighbours.
std::vector<ULONG> LmfReferenceFilter(INDEX iKernel, const std::vector<ULONG> &aulSource, PIX pixWidth,
                                      PIX pixHeight) {
  // Rows are indexed by the kernel's absolute value and hold the corner, edge and centre weight.
  // Row 0 sums to zero and would divide by zero below, so callers must not pass kernel 0.
  static const int aaiWeights[7][3] = {{0, 0, 0}, {0, 1, 16}, {0, 2, 8}, {1, 2, 7}, {1, 2, 3}, {3, 4, 5}, {1, 1, 1}};
  const int iAbs = std::abs(iKernel);
  int iCorner = aaiWeights[iAbs][0], iEdge = aaiWeights[iAbs][1], iCentre = aaiWeights[iAbs][2];
  // Negative kernels sharpen. Raising the centre by eight times the corner and edge weights makes
  // up for negating four of each, so the sum stays: kernel -1 has 24 - 4 = 20, as kernel 1 has 16
  // + 4.
  if (iKernel < 0) {
    iCentre += 8 * (iCorner + iEdge);
    iCorner = -iCorner;
    iEdge = -iEdge;
  }
  const int iSum = iCentre + 4 * iEdge + 4 * iCorner;
  // Rounding the scale up keeps flat areas from losing a step: for kernel 1 the scale is 3277, and
  // 255 gives (255 x 20 + 7) x 3277 >> 16 = 255.
  const int iScale = (65536 + iSum - 1) / iSum;
  std::vector<ULONG> aulOut(aulSource.size());
  // Clamps each coordinate on its own, so texels beyond a border repeat the nearest one inside.
  auto at = [&](PIX x, PIX y, int iShift) {
    x = std::clamp<PIX>(x, 0, pixWidth - 1);
    y = std::clamp<PIX>(y, 0, pixHeight - 1);
    return (int)((aulSource[(size_t)y * pixWidth + x] >> iShift) & 0xFF);
  };
  for (PIX y = 0; y < pixHeight; y++) {
    for (PIX x = 0; x < pixWidth; x++) {
      ULONG ul = 0;
      for (int iShift = 0; iShift < 32; iShift += 8) {
        const int iCorners = at(x - 1, y - 1, iShift) + at(x + 1, y - 1, iShift) + at(x - 1, y + 1, iShift) +
                             at(x + 1, y + 1, iShift);
        const int iEdges = at(x, y - 1, iShift) + at(x, y + 1, iShift) + at(x - 1, y, iShift) + at(x + 1, y, iShift);
        // The sum fits 16 bits for these weights: the largest centre weight is 61, for kernel -5,
        // which gives at most 61 x 255 + 7 = 15562, and the lowest sum there is -28 x 255 + 7 =
        // -7133.
        const int16_t swSum = (int16_t)(iCorner * iCorners + iEdge * iEdges + iCentre * at(x, y, iShift) + 7);
        // Sharpening can leave the byte range: with kernel -1 a 255 among zeros gives 6127 x 3277
        // >> 16 = 306, held to 255, and a dark texel among bright ones goes below 0.
        const int iValue = std::clamp((swSum * iScale) >> 16, 0, 255);
        ul |= (ULONG)iValue << iShift;
      }
      // Goes to a separate image, so later texels still read unfiltered neighbours.
      aulOut[(size_t)y * pixWidth + x] = ul;
    }
  }
  return aulOut;
}

std::vector<ULONG> LmfRandomImage(size_t ct, unsigned uSeed) {
  // The standard fixes this generator's sequence, so a seed gives the same image on each run and
  // platform.
  std::mt19937 rng(uSeed);
  std::vector<ULONG> aul(ct);
  for (ULONG &ul : aul) ul = (ULONG)rng();
  return aul;
}

TEST(LightMapFilters, EveryKernelGivesTheSixteenBitResultsOutOfPlaceAndInPlace) {
  // 4 x 4 is the smallest size that is filtered at all; widths 5 and 13 leave a remainder when a
  // row is handled in fours.
  const PIX apixSizes[][2] = {{4, 4}, {5, 7}, {13, 6}, {64, 9}};
  for (const auto &size : apixSizes) {
    const PIX pixWidth = size[0], pixHeight = size[1];
    const std::vector<ULONG> aulSource = LmfRandomImage((size_t)pixWidth * pixHeight, (unsigned)(pixWidth * 31));
    for (INDEX iKernel = -6; iKernel <= 6; iKernel++) {
      if (iKernel == 0) continue;
      const std::vector<ULONG> aulExpected = LmfReferenceFilter(iKernel, aulSource, pixWidth, pixHeight);
      std::vector<ULONG> aulOut(aulSource.size());
      texFilter3x3(iKernel, aulSource.data(), aulOut.data(), pixWidth, pixHeight);
      EXPECT_EQ(aulOut, aulExpected) << "kernel " << iKernel << " " << pixWidth << "x" << pixHeight;
      std::vector<ULONG> aulInPlace = aulSource;
      // Source and destination are the same block, so a row overwritten before the row below has
      // read it would show as a difference.
      texFilter3x3(iKernel, aulInPlace.data(), aulInPlace.data(), pixWidth, pixHeight);
      EXPECT_EQ(aulInPlace, aulExpected) << "in place, kernel " << iKernel;
    }
  }
}

TEST(LightMapFilters, SourceRowsMayBeLongerThanTheImage) {
  // Each source row ends in three random texels outside the image. Reading them at the right
  // border, in place of repeating the last image texel, would change the result.
  const PIX pixWidth = 6, pixHeight = 5, pixStride = 9;
  const std::vector<ULONG> aulWide = LmfRandomImage((size_t)pixStride * pixHeight, 7);
  std::vector<ULONG> aulTight((size_t)pixWidth * pixHeight);
  for (PIX y = 0; y < pixHeight; y++) {
    std::copy_n(aulWide.begin() + (size_t)y * pixStride, pixWidth, aulTight.begin() + (size_t)y * pixWidth);
  }
  std::vector<ULONG> aulOut(aulTight.size());
  // Only the source uses the stride of 9; the output rows are packed at 6 texels.
  texFilter3x3(4, aulWide.data(), aulOut.data(), pixWidth, pixHeight, pixStride);
  EXPECT_EQ(aulOut, LmfReferenceFilter(4, aulTight, pixWidth, pixHeight));
}

TEST(LightMapFilters, KernelsAreClampedAndTheirConstantsFollowTheWeights) {
  const SFilterKernel fk3 = texSetFilterKernel(3);
  EXPECT_EQ(fk3.fk_slCorner, 1);
  EXPECT_EQ(fk3.fk_slEdge, 2);
  EXPECT_EQ(fk3.fk_slCentre, 7);
  EXPECT_EQ(fk3.fk_slScale, 3450);  // ceiling(65536 / 19)
  const SFilterKernel fkSharp = texSetFilterKernel(-1);
  EXPECT_EQ(fkSharp.fk_slEdge, -1);
  EXPECT_EQ(fkSharp.fk_slCentre, 24);  // the same sum as kernel 1
  EXPECT_EQ(texSetFilterKernel(9).fk_iKernel, 6);
  EXPECT_EQ(texSetFilterKernel(-9).fk_iKernel, -6);
}

// A side of 3 is below the smallest filtered size and 4097 is over the widest. Kernel 6 would
// visibly change random pixels, so equality shows a plain copy.
TEST(LightMapFilters, TooSmallOrTooWideImagesAreCopied) {
  const PIX apixSizes[][2] = {{3, 8}, {8, 3}, {4097, 4}};
  for (const auto &size : apixSizes) {
    const std::vector<ULONG> aulSource = LmfRandomImage((size_t)size[0] * size[1], 3);
    std::vector<ULONG> aulOut(aulSource.size(), 0);
    texFilter3x3(6, aulSource.data(), aulOut.data(), size[0], size[1]);
    EXPECT_EQ(aulOut, aulSource) << size[0] << "x" << size[1];
  }
}

TEST(LightMapFilters, ContrastOneLeavesEverythingAndTwoDoublesTheDistanceFrom128) {
  const std::vector<ULONG> aulStart = {0xFF80C040UL, 0x10000000UL, 0x7FFF0180UL};
  std::vector<ULONG> aul = aulStart;
  // Factor 1 keeps alpha as well, unlike other factors, which clear it.
  texApplyLightMapContrast(aul.data(), (SQUAD)aul.size(), 1.0f);
  EXPECT_EQ(aul, aulStart);
  texApplyLightMapContrast(aul.data(), (SQUAD)aul.size(), 2.0f);
  // 0xC0 -> 0x100 clamped, 0x40 -> 0, 0x01 -> 0 clamped; alpha cleared.
  EXPECT_EQ(aul, (std::vector<ULONG>{0x0080FF00UL, 0x00000000UL, 0x00FF0080UL}));
}

TEST(LightMapFilters, DilationPassesGrowWithTheLargerSide) {
  const PIX apixSides[] = {4, 64, 128, 256, 512, 1024, 2048};
  // The counts equal log2 of the side minus 4, but at least 3: 256 gives 8 - 4 = 4 and 2048 gives
  // 11 - 4 = 7, while 64 would give 2 and is raised to 3.
  const INDEX actExpected[] = {3, 3, 3, 4, 5, 6, 7};
  for (INDEX i = 0; i < 7; i++) EXPECT_EQ(texCountDilationPasses(apixSides[i], 8), actExpected[i]) << apixSides[i];
  EXPECT_EQ(texCountDilationPasses(16, 1024), 6);
}

TEST(LightMapFilters, DilationSpreadsCoveredTexelsOnePixelPerPass) {
  // 16 x 16 (three passes): one covered texel in the middle covers 7 x 7.
  const PIX pixSide = 16;
  // Zero marks a texel as uncovered; the dilation fills such texels from covered neighbours.
  std::vector<ULONG> aul((size_t)pixSide * pixSide, 0);
  aul[8 * pixSide + 8] = 0xFF112233UL;
  texDilateLightMap(aul.data(), pixSide, pixSide);
  for (PIX y = 0; y < pixSide; y++) {
    for (PIX x = 0; x < pixSide; x++) {
      // Three passes of one pixel each reach from 5 to 11 in both directions, corners included, so
      // the covered area is a square of 49 texels.
      const BOOL bInside = std::abs(x - 8) <= 3 && std::abs(y - 8) <= 3;
      EXPECT_EQ(aul[(size_t)y * pixSide + x], bInside ? 0xFF112233UL : 0UL) << x << "," << y;
    }
  }
  // Border texels never spread; images below 4 x 4 stay as they are.
  std::vector<ULONG> aulEdge((size_t)pixSide * pixSide, 0);
  aulEdge[0] = 0xFF000001UL;
  texDilateLightMap(aulEdge.data(), pixSide, pixSide);
  // Only the corner texel itself is not zero, which leaves 255 of the 256.
  EXPECT_EQ(std::count(aulEdge.begin(), aulEdge.end(), 0UL), (long)(pixSide * pixSide - 1));
  std::vector<ULONG> aulSmall(9, 0);
  aulSmall[4] = 0xFF000001UL;
  texDilateLightMap(aulSmall.data(), 3, 3);
  EXPECT_EQ(std::count(aulSmall.begin(), aulSmall.end(), 0UL), 8);
}

TEST(LightMapFilters, BoxDownsampleRoundsEachChannelsAverage) {
  // Per channel: (1 + 2 + 2 + 2) / 4 = 1.75 -> 2; (0 + 0 + 0 + 2) / 4 = 0.5 -> 1.
  const std::vector<ULONG> aulSource = {0x01000001UL, 0x02000000UL, 0x02000000UL, 0x02000001UL};
  ULONG ulOut = 0;
  // The four source texels become one, so a single ULONG is enough for the output. Halves round
  // up, as adding 2 before dividing by 4 does.
  texDownsampleBox(aulSource.data(), &ulOut, 2, 2, 2);
  EXPECT_EQ(ulOut, 0x02000001UL);
  std::vector<ULONG> aulCopy(4, 0);
  // With 0 as the last argument the image is copied at its own size.
  texDownsampleBox(aulSource.data(), aulCopy.data(), 2, 2, 0);
  EXPECT_EQ(aulCopy, aulSource);
}

}  // namespace
