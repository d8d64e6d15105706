/*
 * Builds mip chains and applies a fixed brightness curve to texture content in place. Mips are
 * made level by level, each from the one before, with an averaging method chosen by format and
 * shape. Both the linear-light averages and the curve read tables that are built on first use and
 * constant afterwards. For compressed content only the colour end points go through the curve, and
 * the indices are rewritten where the block's mode would otherwise change.
 */
#include "Engine/Graphics/Texture/Pixels/TexturePixels.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Linear light in tables: the mean of four table values is the exact mean
// of the direct powers, and the way back goes through the exact thresholds
// of every output value, so the result is bit-identical to pow both ways.
const INDEX ctLinearGrid = 65536;

DOUBLE ToLinear(INDEX iByte) { return std::pow(iByte / 255.0, 2.2); }
INDEX FromLinear(DOUBLE dLinear) { return (INDEX)(std::pow(dLinear, 1.0 / 2.2) * 255.0 + 0.5); }

// Lets a mean be turned back into a byte without calling pow: the grid gives a starting guess and
// the thresholds correct it upwards.
struct SLinearTables {
  DOUBLE lt_adLinear[256];
  // lt_adThreshold[r]: the least mean that comes back as r (0 for r 0, an
  // endless one past 255).
  DOUBLE lt_adThreshold[257];
  // The result at the start of each grid cell of [0, 1].
  UBYTE lt_aubGrid[ctLinearGrid];

  SLinearTables() {
    for (INDEX i = 0; i < 256; i++) lt_adLinear[i] = ToLinear(i);
    lt_adThreshold[0] = 0.0;
    // Stops the search in Back at 255, as no mean reaches it.
    lt_adThreshold[256] = std::numeric_limits<DOUBLE>::infinity();
    for (INDEX r = 1; r < 256; r++) {
      // Positive doubles order as their bit patterns: search those.
      UQUAD uqLow = 0, uqHigh = std::bit_cast<UQUAD>(1.0);
      // Halves the range down to the first double whose result is at least r. The upper end, 1.0,
      // gives 255 and so fits every r.
      while (uqLow < uqHigh) {
        const UQUAD uqMid = uqLow + (uqHigh - uqLow) / 2;
        if (FromLinear(std::bit_cast<DOUBLE>(uqMid)) >= r) uqHigh = uqMid;
        else uqLow = uqMid + 1;
      }
      lt_adThreshold[r] = std::bit_cast<DOUBLE>(uqLow);
    }
    // Taking the start of the cell makes the guess too low at worst, which is why Back only has to
    // step up. Near black one cell spans several results: cell 0 holds means that come back as 0,
    // 1 and 2.
    for (INDEX i = 0; i < ctLinearGrid; i++) lt_aubGrid[i] = (UBYTE)FromLinear((DOUBLE)i / ctLinearGrid);
  }

  inline UBYTE Back(DOUBLE dMean) const {
    // A mean of exactly 1 would index one past the grid, hence the limit.
    INDEX r = lt_aubGrid[std::min((INDEX)(dMean * ctLinearGrid), ctLinearGrid - 1)];
    while (dMean >= lt_adThreshold[r + 1]) r++;
    return (UBYTE)r;
  }
  // Two black and two white values have the linear mean 0.5 and give 186, where a plain byte mean
  // would give 127.
  inline UBYTE Mean(ULONG ul0, ULONG ul1, ULONG ul2, ULONG ul3) const {
    return Back((lt_adLinear[ul0] + lt_adLinear[ul1] + lt_adLinear[ul2] + lt_adLinear[ul3]) / 4.0);
  }
};

const SLinearTables &LinearTables(void) {
  // Built by the first call; the language makes that initialisation happen once even when threads
  // arrive together.
  static const SLinearTables lt;
  return lt;
}

// Averages four bytes at once. Each is halved before the sum so that none carries into its
// neighbour, and the masks drop the bit shifted in from the byte above. Halves are lost: 3 and 5
// give 1 + 2 = 3, and two 255s give 254.
inline ULONG HalvedBytesMean(ULONG ulA, ULONG ulB) { return (ulA >> 1 & 0x7F7F7F7FUL) + (ulB >> 1 & 0x7F7F7F7FUL); }

void DownsampleLinear(const ULONG *pulSource, ULONG *pulTarget, PIX pixWidth, PIX pixHeight) {
  const SLinearTables &lt = LinearTables();
  // Odd sides round down, so the last column or row is not read: 5 pixels make 2. The source rows
  // still step by the full width.
  const PIX pixTargetWidth = pixWidth / 2, pixTargetHeight = pixHeight / 2;
  for (PIX y = 0; y < pixTargetHeight; y++) {
    const ULONG *pulTop = pulSource + (size_t)y * 2 * pixWidth;
    const ULONG *pulBottom = pulTop + pixWidth;
    ULONG *pulOut = pulTarget + (size_t)y * pixTargetWidth;
    for (PIX x = 0; x < pixTargetWidth; x++) {
      const ULONG a = pulTop[2 * x], b = pulTop[2 * x + 1], c = pulBottom[2 * x], d = pulBottom[2 * x + 1];
      // Alpha is no light value and is averaged directly, rounded to nearest; the sum is at most
      // 1022, which still gives 255.
      ULONG ulPixel = ((a >> 24) + (b >> 24) + (c >> 24) + (d >> 24) + 2) / 4 << 24;
      for (INDEX iShift = 0; iShift < 24; iShift += 8) {
        ulPixel |= (ULONG)lt.Mean(a >> iShift & 255, b >> iShift & 255, c >> iShift & 255, d >> iShift & 255) << iShift;
      }
      pulOut[x] = ulPixel;
    }
  }
}

void DownsampleRGBE(const ULONG *pulSource, ULONG *pulTarget, PIX pixWidth, PIX pixHeight) {
  const PIX pixTargetWidth = pixWidth / 2, pixTargetHeight = pixHeight / 2;
  for (PIX y = 0; y < pixTargetHeight; y++) {
    for (PIX x = 0; x < pixTargetWidth; x++) {
      FLOAT afSum[3] = {0, 0, 0};
      for (INDEX i = 0; i < 4; i++) {
        const ULONG ul = pulSource[(size_t)(y * 2 + i / 2) * pixWidth + x * 2 + i % 2];
        FLOAT afPixel[3];
        // The channels of a pixel share an exponent, so the packed bytes can't be averaged; the
        // sum is taken on decoded floats and encoded again.
        gfxDecodeRGBE8(ul, afPixel[0], afPixel[1], afPixel[2]);
        for (INDEX c = 0; c < 3; c++) afSum[c] += afPixel[c];
      }
      pulTarget[(size_t)y * pixTargetWidth + x] = gfxEncodeRGBE8(afSum[0] / 4, afSum[1] / 4, afSum[2] / 4);
    }
  }
}

// The curve, one table for every channel value.
struct SPWLTable {
  UBYTE pt_aub[256];
  SPWLTable() {
    for (INDEX c = 0; c < 256; c++) {
      const DOUBLE x = std::pow(c / 255.0, 2.2);
      DOUBLE y;
      // Four straight pieces of slope 4, 2, 1 and 1/2 that meet at 0.25, 0.375 and 0.75, so the
      // curve has no jumps and ends at 1. Dark values gain the most range. Byte 128 is 0.2195 in
      // linear light, becomes 0.4695 and is stored as 120.
      if (x > 0.5) y = (x - 0.5) * 0.5 + 0.75;
      else if (x > 0.125) y = x - 0.125 + 0.375;
      else if (x > 0.0625) y = (x - 0.0625) * 2 + 0.25;
      else y = 4 * x;
      pt_aub[c] = (UBYTE)std::clamp(std::floor(y * 255.0 + 0.5), 0.0, 255.0);
    }
  }
};

const SPWLTable &PWLTable(void) {
  static const SPWLTable pt;
  return pt;
}

UWORD ConvertColour565(UWORD uw) {
  const ULONG r5 = uw >> 11, g6 = (uw >> 5) & 63, b5 = uw & 31;
  const ULONG r = texPWLChannel((UBYTE)(r5 << 3 | r5 >> 2));
  const ULONG g = texPWLChannel((UBYTE)(g6 << 2 | g6 >> 4));
  const ULONG b = texPWLChannel((UBYTE)(b5 << 3 | b5 >> 2));
  return (UWORD)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

void ConvertColourBlock(UBYTE *pub) {
  const UWORD uwOld0 = (UWORD)(pub[0] | pub[1] << 8), uwOld1 = (UWORD)(pub[2] | pub[3] << 8);
  // Noted before conversion, because the order of the end points is the block's mode and the curve
  // with its rounding can make them equal or reverse them.
  const BOOL bFourColours = uwOld0 > uwOld1;
  UWORD uw0 = ConvertColour565(uwOld0), uw1 = ConvertColour565(uwOld1);
  if (bFourColours && uw0 == uw1) {
    // Equal end points would switch to three colours: keep four, one colour.
    if ((uw0 & 0x1F) == 0x1F) {
      // With blue at its maximum, adding 1 would carry into green, so the second end point goes
      // down instead and all pixels use entry 0, the converted colour.
      uw1 = (UWORD)(uw0 - 1);
      memset(pub + 4, 0x00, 4);
    } else {
      uw0 = (UWORD)(uw0 + 1);
      // Here the first end point is the changed one, so all pixels use entry 1, which still holds
      // the converted colour.
      memset(pub + 4, 0x55, 4);
    }
  } else if ((uw0 > uw1) != bFourColours) {
    // Swapping the end points restores the mode, and the indices follow. With four colours 0 and 1
    // trade places, and so do 2 and 3: 0xE4 becomes 0xB1. With three, the mean and the clear entry
    // stay where they are: 0xE4 becomes 0xE1.
    std::swap(uw0, uw1);
    for (INDEX i = 4; i < 8; i++) {
      UBYTE ubIndices = 0;
      for (INDEX iPixel = 0; iPixel < 4; iPixel++) {
        UBYTE ubIndex = (pub[i] >> (iPixel * 2)) & 3;
        if (bFourColours || ubIndex < 2) ubIndex ^= 1;
        ubIndices |= (UBYTE)(ubIndex << (iPixel * 2));
      }
      pub[i] = ubIndices;
    }
  }
  pub[0] = (UBYTE)uw0;
  pub[1] = (UBYTE)(uw0 >> 8);
  pub[2] = (UBYTE)uw1;
  pub[3] = (UBYTE)(uw1 >> 8);
}

}  // namespace

SQUAD texChainPixels(PIX pixWidth, PIX pixHeight) {
  return (SQUAD)gfxTextureSize(GFX_RGBA8, pixWidth, pixHeight, 1, TRUE, FALSE) / 4;
}

UBYTE texAverageLinearLight(UBYTE ub0, UBYTE ub1, UBYTE ub2, UBYTE ub3) {
  return LinearTables().Mean(ub0, ub1, ub2, ub3);
}

void texDownsampleLevel(const ULONG *pulSource, ULONG *pulTarget, PIX pixWidth, PIX pixHeight, GfxColorFormat gcf) {
  // A level one pixel wide or high is a plain run of pixels in memory, so neighbours are paired in
  // either direction. This case is tested before the format and uses the byte mean for all of
  // them. A 1 x 1 level writes nothing.
  if (pixWidth < 2 || pixHeight < 2) {
    const PIX ctTarget = std::max(pixWidth, pixHeight) / 2;
    for (PIX i = 0; i < ctTarget; i++) pulTarget[i] = HalvedBytesMean(pulSource[2 * i], pulSource[2 * i + 1]);
  } else if (gcf == GFX_RGBE8) {
    DownsampleRGBE(pulSource, pulTarget, pixWidth, pixHeight);
  } else {
    DownsampleLinear(pulSource, pulTarget, pixWidth, pixHeight);
  }
}

// Expects level 0 of each face to be in place, with the faces one whole chain apart. A 4 x 2 face
// has its levels at pixels 0, 8 and 10 and takes 11 in all.
void texGenerateMips(ULONG *pulChain, PIX pixWidth, PIX pixHeight, BOOL bCube, GfxColorFormat gcf) {
  const SQUAD ctChainPixels = texChainPixels(pixWidth, pixHeight);
  const INDEX ctFaces = bCube ? 6 : 1;
  for (INDEX iFace = 0; iFace < ctFaces; iFace++) {
    ULONG *pulLevel = pulChain + iFace * ctChainPixels;
    PIX w = pixWidth, h = pixHeight;
    while (w > 1 || h > 1) {
      ULONG *pulNext = pulLevel + (size_t)w * h;
      texDownsampleLevel(pulLevel, pulNext, w, h, gcf);
      pulLevel = pulNext;
      w = std::max<PIX>(w / 2, 1);
      h = std::max<PIX>(h / 2, 1);
    }
  }
}

ULONG *texBuildMipChain(const ULONG *pulLevel0, PIX pixWidth, PIX pixHeight, GfxColorFormat gcf) {
  // The caller owns the returned block and releases it with memFree. It holds a single face.
  ULONG *pulChain = (ULONG *)memAllocate((size_t)texChainPixels(pixWidth, pixHeight) * 4, nullptr);
  memcpy(pulChain, pulLevel0, (size_t)pixWidth * pixHeight * 4);
  texGenerateMips(pulChain, pixWidth, pixHeight, FALSE, gcf);
  return pulChain;
}

UBYTE texPWLChannel(UBYTE ub) { return PWLTable().pt_aub[ub]; }

// Works in place, so a second call on the same content applies the curve twice. A piece at the end
// shorter than a pixel or block is left as it is, and so are formats not listed.
void texConvertToPWL(GfxColorFormat gcf, void *pvContent, SQUAD sqBytes) {
  UBYTE *pub = (UBYTE *)pvContent;
  if (pub == nullptr || sqBytes <= 0) return;
  switch (gcf) {
    case GFX_RGB8: case GFX_RGBA8: {
      const UBYTE *pubCurve = PWLTable().pt_aub;
      // Bytes blue, green, red, alpha: alpha stays.
      for (SQUAD i = 0; i + 4 <= sqBytes; i += 4) {
        for (INDEX c = 0; c < 3; c++) pub[i + c] = pubCurve[pub[i + c]];
      }
      break;
    }
    case GFX_RGBc:
      for (SQUAD i = 0; i + 8 <= sqBytes; i += 8) ConvertColourBlock(pub + i);
      break;
    case GFX_RGBcA: case GFX_RGBAc:
      // Skips the 8 bytes of alpha that open each block.
      for (SQUAD i = 0; i + 16 <= sqBytes; i += 16) ConvertColourBlock(pub + i + 8);
      break;
    default: break;
  }
}
