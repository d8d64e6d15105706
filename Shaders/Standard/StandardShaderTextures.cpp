/*
 * Prepares the texture inputs of the standard shader: UV transforms computed from the shader
 * arguments, and sampler bindings. A texture that lacks either itself or a UV map is replaced by
 * the default for its role, so the sampler is set on both paths. The returned flag tells the
 * caller which case applied.
 */
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <cmath>

// Formats not listed count as having no alpha, so a new format with alpha data must be added here.
BOOL shaIsAlphaFormat(TexFormat tf) {
  switch (tf) {
    case TXF_RGBA8: case TXF_RGBA4: case TXF_LA8: case TXF_A8: case TXF_RGBAc: case TXF_RGBcA: return TRUE;
    default: return FALSE;
  }
}

void shaMakeStandardBaseMapping(const CStandardShaderArgs &sa, FLOAT afMapping[8]) {
  // The two 0.5 values are the pivot, the texture's centre in UV space. The normal, gloss and mask
  // versions differ only in the arguments they read.
  shaMakeUVTransform(sa.sp_fBaseRotation.value, 0.5f, 0.5f, sa.sp_fBaseStretchU.value, sa.sp_fBaseStretchV.value,
                     sa.sp_fBaseOffsetU.value, sa.sp_fBaseOffsetV.value, afMapping);
}
void shaMakeStandardNormalMapping(const CStandardShaderArgs &sa, FLOAT afMapping[8]) {
  shaMakeUVTransform(sa.sp_fNormRotation.value, 0.5f, 0.5f, sa.sp_fNormStretchU.value, sa.sp_fNormStretchV.value,
                     sa.sp_fNormOffsetU.value, sa.sp_fNormOffsetV.value, afMapping);
}
void shaMakeStandardGlossMapping(const CStandardShaderArgs &sa, FLOAT afMapping[8]) {
  shaMakeUVTransform(sa.sp_fGlosRotation.value, 0.5f, 0.5f, sa.sp_fGlosStretchU.value, sa.sp_fGlosStretchV.value,
                     sa.sp_fGlosOffsetU.value, sa.sp_fGlosOffsetV.value, afMapping);
}
void shaMakeStandardMaskMapping(const CStandardShaderArgs &sa, FLOAT afMapping[8]) {
  shaMakeUVTransform(sa.sp_fMaskRotation.value, 0.5f, 0.5f, sa.sp_fMaskStretchU.value, sa.sp_fMaskStretchV.value,
                     sa.sp_fMaskOffsetU.value, sa.sp_fMaskOffsetV.value, afMapping);
}

void shaBindStandardDefault(INDEX iSampler, GfxTextureRole gtr) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetTexture(iSampler, gfxGetDefaultTexture(gtr), FALSE);
  // Filtering and wrapping are set along with the texture, so the default does not depend on what
  // the sampler was used with before.
  pgd->SetTextureFiltering(iSampler, GFX_BILINEAR, 1, 0.0f);
  pgd->SetTextureWrapping(iSampler, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
}

BOOL shaBindStandardTexture(INDEX iSampler, CTexture *ptx, const IDENT &idUVMap, BOOL bSRGB, GfxTextureRole gtr,
                            INDEX iInput) {
  // A texture without a UV map counts as unused even when it is set. No vertex stream is bound on
  // this path, whatever iInput says.
  if (ptx == nullptr || idUVMap == IDENT()) {
    shaBindStandardDefault(iSampler, gtr);
    return FALSE;
  }
  shaSetTexture(iSampler, ptx, bSRGB, gfxGetDefaultTexture(gtr));
  // A negative input skips the stream, for a texture whose coordinates need no vertex input of
  // their own.
  if (iInput >= 0) shaBindStream(iInput, shaFindMapChannel(idUVMap));
  return TRUE;
}

FLOAT shaStretchRatio(FLOAT fStretch, FLOAT fNormalStretch) {
  // Stretch 2 over normal stretch 4 gives 0.5. The absolute value lets negative stretches through
  // with their sign, so 2 over -4 gives -0.5, while a normal stretch of 0 gives 1 instead of a
  // division by zero.
  return std::fabs(fNormalStretch) > 1e-6f ? fStretch / fNormalStretch : 1.0f;
}
