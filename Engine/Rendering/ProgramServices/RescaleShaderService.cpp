/*
 * Builds the programs and the filter lookup textures of the rescale pass. Each table is made by
 * sampling a kernel at four tap distances for 64 fractions between two pixels, and packing the
 * four weights as bytes into one texel. The kernels and packing steps are plain functions without
 * shared state; only the start writes to ren_rssRescaleShader.
 */
#include "Engine/Rendering/ProgramServices/RescaleShaderService.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include <algorithm>
#include <cmath>

static const char *const _strRescaleSource = "Engine/Rendering/RescaleShader.psh";

// Two cubic pieces that both reach 0 at distance 1, the outer one reaching 0 again at 2, so the
// curve has no jumps. At 0 the result is 1 whatever a is; with a = -1 a distance of 0.5 gives
// 0.125 - 0.5 + 1 = 0.625.
FLOAT renCubicKernel(FLOAT x, FLOAT a) {
  x = std::fabs(x);
  if (x < 1.0f) return (a + 2.0f) * x * x * x - (a + 3.0f) * x * x + 1.0f;
  if (x < 2.0f) return a * x * x * x - 5.0f * a * x * x + 8.0f * a * x - 4.0f * a;
  return 0.0f;
}

DOUBLE renLanczosKernel(DOUBLE x) {
  x = std::fabs(x);
  // The whole numbers exactly: sin(pi * n) is not 0 in floating point.
  if (x == std::floor(x)) return x == 0.0 ? 1.0 : 0.0;
  if (x >= 2.0) return 0.0;
  const DOUBLE dPiX = M_PI * x;
  // The product of sin(pi x) / (pi x) and sin(pi x / 2) / (pi x / 2) in one fraction. At 0.5 it is
  // about 0.573. The division by 0 at x = 0 cannot occur, since whole numbers have returned above.
  return 2.0 * std::sin(dPiX) * std::sin(dPiX * 0.5) / (dPiX * dPiX);
}

void renGetRescaleWeights(INDEX iTable, FLOAT fFraction, FLOAT afWeights[4]) {
  // A fraction of 0.25 gives the distances 1.25, 0.25, 0.75 and 1.75. The weights are not
  // normalised here, so their sum need not be exactly 1.
  const FLOAT afDistances[4] = {fFraction + 1.0f, fFraction, 1.0f - fFraction, 2.0f - fFraction};
  for (INDEX i = 0; i < 4; i++) {
    switch (iTable) {
      case 0: afWeights[i] = renCubicKernel(afDistances[i], REN_CUBIC_SOFT); break;
      case 1: afWeights[i] = renCubicKernel(afDistances[i], REN_CUBIC_SHARP); break;
      default: afWeights[i] = (FLOAT)renLanczosKernel(afDistances[i]); break;
    }
  }
}

UBYTE renRescaleWeightToByte(FLOAT fWeight) {
  // The processor's default rounding: to the nearest, ties to even.
  const FLOAT f = std::nearbyint((fWeight * 0.5f + 0.5f) * 255.0f);
  // The clamp comes before the cast because converting a float outside the byte's range is
  // undefined. Weights from -1 to 1 fit: -1 gives 0, 1 gives 255, and 0 gives 127.5, which rounds
  // to the even 128.
  return (UBYTE)std::clamp(f, 0.0f, 255.0f);
}

void renMakeRescaleTable(INDEX iTable, ULONG aulTexels[REN_RESCALE_TABLE_SIZE]) {
  for (INDEX i = 0; i < REN_RESCALE_TABLE_SIZE; i++) {
    FLOAT afWeights[4];
    // Dividing by 63 makes the first texel fraction 0 and the last exactly 1. At 0 only the inner
    // left weight is 1 and the others are 0, so texel 0 is 0x8080FF80 in all three tables.
    renGetRescaleWeights(iTable, (FLOAT)i / (FLOAT)(REN_RESCALE_TABLE_SIZE - 1), afWeights);
    aulTexels[i] = (ULONG)renRescaleWeightToByte(afWeights[3]) << 24 | (ULONG)renRescaleWeightToByte(afWeights[0]) << 16 |
                   (ULONG)renRescaleWeightToByte(afWeights[1]) << 8 | (ULONG)renRescaleWeightToByte(afWeights[2]);
  }
}

void renStartRescaleShaderService(void) {
  // Below pixel program version 30 nothing is made and the source is not even asked for, so a
  // missing text is not fatal there.
  if (!shaDeviceMakesPrograms() || gfx_iPixelProgramVersion < 30) return;
  const CString strText = shaReadRequiredProgramSource(_strRescaleSource);
  CGfxDevice *pgd = gfx_pGfxDevice;
  SRescaleShaderService &rss = ren_rssRescaleShader;
  rss.rss_aiPixelPrograms[0] = pgd->CreatePixelProgram(strText, "RescalePS", "FILTER=1;");
  rss.rss_aiPixelPrograms[1] = pgd->CreatePixelProgram(strText, "RescalePS", "FILTER=2;");
  rss.rss_aiPixelPrograms[2] = pgd->CreatePixelProgram(strText, "RescalePS", "");
  rss.rss_iVertexProgram = pgd->CreateVertexProgram(strText, "RescaleVS", "");
  for (INDEX iTable = 0; iTable < 3; iTable++) {
    // One 256-byte block a table, uploaded as its one level.
    ULONG aulBlock[REN_RESCALE_TABLE_SIZE];
    renMakeRescaleTable(iTable, aulBlock);
    const INDEX iTexture = pgd->CreateTexture(REN_RESCALE_TABLE_SIZE, 1, 0, FALSE, GFX_RGBA8);
    if (iTexture != 0) pgd->UploadTexture(iTexture, aulBlock, GFX_RGBA8, 0, 0, 0, 0);
    rss.rss_aiFilterTextures[iTable] = iTexture;
  }
}
