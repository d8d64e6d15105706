/*
 * Paints a small landscape texel by texel into a buffer of packed colours, row 0 at the top, and
 * hands it to a new RGBA8 texture. Each texel starts as sky, then the sun and last the hills may
 * replace its colour, so the order of the tests is the order of depth.
 */
#include "tools/SampleLevel/Menus/SampleThumbnails.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rounds first, then clamps; the long bounds match the type lround gives.
UBYTE Byte(FLOAT f) { return (UBYTE)std::clamp(std::lround(f), 0L, 255L); }

// The hills' height over the bottom at a column, in texels.
FLOAT HillHeight(INDEX x) {
  const FLOAT fX = (FLOAT)x / SMP_THUMBNAIL_WIDTH;
  // Stays between 6 and 30 texels, so the bottom row is hill everywhere and the sun stays clear.
  return 18.0f + 8.0f * std::sin(fX * 6.0f + 0.5f) + 4.0f * std::sin(fX * 17.0f);
}

}  // namespace

CStaticTexture *smpNewDefaultThumbnail(void) {
  constexpr INDEX iW = SMP_THUMBNAIL_WIDTH, iH = SMP_THUMBNAIL_HEIGHT;
  constexpr FLOAT fSunX = 92.0f, fSunY = 18.0f, fSunRadius = 7.0f;
  std::vector<ULONG> aul((size_t)(iW * iH));
  for (INDEX y = 0; y < iH; y++) {
    for (INDEX x = 0; x < iW; x++) {
      // Deep blue at the top to a pale haze at the horizon.
      const FLOAT fSky = (FLOAT)y / iH;
      FLOAT fR = 40 + 150 * fSky, fG = 70 + 150 * fSky, fB = 140 + 90 * fSky;
      const FLOAT fSun = std::hypot((FLOAT)x - fSunX, (FLOAT)y - fSunY);
      if (fSun < fSunRadius) fR = 255, fG = 240, fB = 190;
      const FLOAT fGround = (FLOAT)(iH - y) - HillHeight(x);
      if (fGround < 0.0f) {
        // The menus' green, darker downhill.
        const FLOAT fDepth = std::min(-fGround / 20.0f, 1.0f);
        // Full depth is reached 20 texels below the ridge, giving 15, 100, 20.
        fR = 40 - 25 * fDepth, fG = 190 - 90 * fDepth, fB = 50 - 30 * fDepth;
      }
      aul[(size_t)(y * iW + x)] = colFromRGBA(Byte(fR), Byte(fG), Byte(fB), 255);
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iW, iH, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}
