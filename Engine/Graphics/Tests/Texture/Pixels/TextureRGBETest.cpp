// The keyed RGBE8 encoder gives the pixels of gfxEncodeRGBE8, with its table
// and without.

#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

TEST(RGBE8KeyedEncoder, EncodesAsThePlainEncoder) {
  // Keys are the half value of the largest component, as the OpenEXR reader
  // uses them; every half value is taken, with sign, NaN and infinity.
  for (SQUAD ctPixels : {SQUAD(16), SQUAD(1) << 20}) {
    CRGBE8KeyedEncoder ke(ctPixels);
    ULONG ulNoise = 99;
    INDEX ctDifferent = 0;
    // Two rounds, so that the second finds every key in the table.
    for (ULONG ulStep = 0; ulStep < 2 * 65536; ulStep++) {
      const ULONG ulHalf = ulStep & 0xFFFF;
      ulNoise = ulNoise * 1664525u + 1013904223u;
      const UWORD auw[3] = {(UWORD)ulHalf, (UWORD)(ulNoise >> 16), (UWORD)(ulNoise & 0xFFFF)};
      FLOAT af[3];
      INDEX iMax = 0;
      for (INDEX i = 0; i < 3; i++) {
        af[i] = gfxClampRGBE8Component(texHalfToFloat(auw[i]));
        if (af[i] > af[iMax]) iMax = i;
      }
      const ULONG ulKeyed = ke.Encode(af[iMax] > 0.0f ? auw[iMax] : 0, af[0], af[1], af[2]);
      const ULONG ulPlain =
        gfxEncodeRGBE8(texHalfToFloat(auw[0]), texHalfToFloat(auw[1]), texHalfToFloat(auw[2]));
      ctDifferent += ulKeyed != ulPlain;
    }
    EXPECT_EQ(ctDifferent, 0) << ctPixels;
  }
}

}  // namespace
