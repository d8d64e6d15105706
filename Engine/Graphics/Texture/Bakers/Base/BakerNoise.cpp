/*
 * Loads, samples and releases the noise texture that bakers share. A baker calls
 * texEnsureBakerNoise before its pixel loop; sampling itself never loads anything and falls back
 * to 0.5 when there is no texture to read.
 */
#include "Engine/Graphics/Texture/Bakers/Base/BakerNoise.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <algorithm>
#include <cmath>

Ptr<CTexture> tex_ptxBakerNoise;

namespace {

constexpr const char *_strDefaultNoiseFile = "Content/BrovikEditor/Shared/NoiseTextures/RandomNoise.tga";
// A missing noise file would otherwise be reported at every bake.
BOOL _bNoiseFailureLogged = FALSE;

// a - floor(a): in [0, 1) for every a, negative ones included; what is
// not finite takes 0.
FLOAT WrapUnit(FLOAT f) {
  // Infinity minus its floor is NaN, and converting NaN to a texel index would be undefined.
  if (!std::isfinite(f)) return 0.0f;
  const FLOAT fFrac = f - floorf(f);
  // Rounding can land a tiny negative a on exactly 1.
  return (fFrac >= 0.0f && fFrac < 1.0f) ? fFrac : 0.0f;
}

}  // namespace

void texEnsureBakerNoise(void) {
  if (tex_ptxBakerNoise.Get() != nullptr) return;
  CExceptionContext ec;
  Ptr<CResource> pres = resObtainTrustedPtr_t(ec, mdTypeOf<CTexture>(), _strDefaultNoiseFile, "");
  if (ec.HasException() || pres.Get() == nullptr) {
    // Only the message is held back: while the reference stays empty, each call tries the load
    // again, so a file that turns up later is still picked up.
    if (!_bNoiseFailureLogged) {
      _bNoiseFailureLogged = TRUE;
      conError("%1\n", ec.HasException() ? ec.GetText() : _strDefaultNoiseFile);
    }
    return;
  }
  tex_ptxBakerNoise = static_cast<CTexture *>(pres.Get());
}

BOOL texSampleNearestTexel(CTexture *ptx, FLOAT fU, FLOAT fV, COLOR &col) {
  if (ptx == nullptr) return FALSE;
  const PIX pixWidth = ptx->GetWidth(), pixHeight = ptx->GetHeight();
  if (pixWidth < 1 || pixHeight < 1) return FALSE;
  const ULONG *pulPixels = (const ULONG *)ptx->LockPixels(TEX_LOCK_READ);
  if (pulPixels == nullptr) return FALSE;
  // A u of -0.25 wraps to 0.75, which on a texture 4 texels wide is column 3.
  const PIX x = std::min<PIX>((PIX)(WrapUnit(fU) * pixWidth), pixWidth - 1);
  const PIX y = std::min<PIX>((PIX)(WrapUnit(fV) * pixHeight), pixHeight - 1);
  col = pulPixels[(size_t)y * pixWidth + x];
  return TRUE;
}

FLOAT texSampleBakerNoise(FLOAT fU, FLOAT fV, FLOAT fStretch, CTexture *ptxNoise) {
  COLOR col = 0;
  // Stretching comes before the wrap, so a stretch of 4 repeats the noise four times across the
  // image.
  if (!texSampleNearestTexel(ptxNoise != nullptr ? ptxNoise : tex_ptxBakerNoise.Get(), fU * fStretch, fV * fStretch, col)) {
    return 0.5f;
  }
  // Red is bits 16 to 23. A red of 128 gives 0.502, so no texel yields exactly the neutral 0.5.
  return (FLOAT)((col >> 16) & 0xFF) / 255.0f;
}

void texReleaseBakerNoise(void) {
  tex_ptxBakerNoise = nullptr;
  _bNoiseFailureLogged = FALSE;
}
