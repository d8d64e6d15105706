/*
 * Binds textures to samplers together with their wrapping, filtering and border colour. The three
 * public setters share SetTexture, which first asks ChooseBinding whether the view's debug mode or
 * the normal-map setting replaces the texture, and only then sets up the real one. Global settings
 * supply the filter, anisotropy and LOD bias, which light maps and flat drawing may override. The
 * HDR output scale is chosen separately from the canvas and the blend type.
 */
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cmath>

BOOL tex_bNoNormalMaps = FALSE;

static constexpr SDeclRecord _adrShaderTextures[] = {
  MD_GLOBAL(tex_bNoNormalMaps, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Graphics/ShaderTextures", _adrShaderTextures);

namespace {
enum ETextureBinding { TB_NORMAL, TB_SUBSTITUTE, TB_SIZECOLOR };

// How a texture of these flags is bound in the view's rendering mode.
ETextureBinding ChooseBinding(ULONG ulFlags, INDEX iSubstitute) {
  const RenderingSettingsModes eMode = renGetCurrentView().vrc_eRenderingMode;
  // Constant textures, and calls that give no substitute, keep their own texture in every mode,
  // including the light-map size view.
  if ((ulFlags & TXF_CONSTANT) || iSubstitute == 0) return TB_NORMAL;
  if (eMode == RSM_NORMAL && !tex_bNoNormalMaps) return TB_NORMAL;
  const BOOL bLightMap = (ulFlags & TXF_LIGHTMAP) != 0;
  const BOOL bNormalMap = (ulFlags & TXF_NORMAP) != 0;
  switch (eMode) {
    case RSM_FULLBRIGHT:
      return bLightMap || bNormalMap ? TB_SUBSTITUTE : TB_NORMAL;
    case RSM_LIGHTMAPS:
    case RSM_LMAPSIZE:
      if (bLightMap) return eMode == RSM_LMAPSIZE ? TB_SIZECOLOR : TB_NORMAL;
      if (bNormalMap && !tex_bNoNormalMaps) return TB_NORMAL;
      // Reached by everything but light maps and permitted normal maps: cube maps stay, the rest
      // gives way to the substitute so that the lighting stands out.
      return (ulFlags & TXF_CUBEMAP) ? TB_NORMAL : TB_SUBSTITUTE;
    default:
      // RSM_NORMAL gets this far only with normal maps switched off.
      return bNormalMap && tex_bNoNormalMaps ? TB_SUBSTITUTE : TB_NORMAL;
  }
}

// The size of a light map as a hue: small ones red-ish, 2048 x 2048 and up
// blue-green.
COLOR LightMapSizeColor(CTexture *ptx) {
  const DOUBLE dTexels = (DOUBLE)std::max<PIX>(ptx->GetWidth(), 0) * (DOUBLE)std::max<PIX>(ptx->GetHeight(), 0);
  const DOUBLE dLog = dTexels > 0 ? std::log2(std::sqrt(dTexels)) : 0.0;
  // Maps side lengths from 64 to 2048 onto 0 to 1, taking the square root of the area as the side.
  // 64 x 64 gives hue 96, 2048 x 2048 gives 0, and 1024 x 256 counts as 512: t = 0.6 and hue 38.
  // Sizes outside the range are clamped.
  const DOUBLE t = std::clamp((dLog - 6.0) / 5.0, 0.0, 1.0);
  const INDEX iHue = (INDEX)std::floor(96.0 * (1.0 - t));
  return colHSVToRGB(iHue, 255, 255) | 0xFF000000UL;
}

// The filter without its mip selection where that leaves every pixel the
// same (see shaSetTopLevelTexture).
GfxTexFilter ShaTopLevelFilter(const CGfxDevice *pgd, INDEX iSampler, GfxTexFilter gtf, FLOAT fBias) {
  const BOOL bMagLinear = gtf & 1, bMinLinear = (gtf >> 1) & 1;
  // Written as a negated comparison so that a NaN bias also keeps the mipmapped filter.
  if (bMagLinear != bMinLinear || !(fBias <= 0.0f)) return gtf;
  if (iSampler < 0 || iSampler >= GFX_MAX_SAMPLERS) return gtf;
  if (pgd->gd_pssSamplers != nullptr && pgd->gd_pssSamplers[iSampler].ss_ubMaxMipLevel != 0) return gtf;
  // The two low bits hold the magnification and minification choice tested above; masking with 3
  // keeps them and drops the mip part.
  return (GfxTexFilter)(gtf & 3);
}

void SetTexture(INDEX iSampler, CTexture *ptx, BOOL bSRGB, INDEX iSubstitute, BOOL bFlat, BOOL bTopLevel = FALSE) {
  if (ptx == nullptr) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const ULONG ulFlags = ptx->GetFlags();
  switch (ChooseBinding(ulFlags, iSubstitute)) {
    case TB_SUBSTITUTE:
      pgd->SetTexture(iSampler, iSubstitute, bSRGB);
      pgd->SetTextureWrapping(iSampler, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
      pgd->SetTextureFiltering(iSampler, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
      return;
    case TB_SIZECOLOR: {
      // The debug texture is one texel; the colour goes in as 0xAARRGGBB.
      const INDEX iDebug = gfx_aiDefaultTextures[GFX_TEX_SPARE];
      const COLOR col = LightMapSizeColor(ptx);
      // One texture serves all light maps, so its texel is written again with this map's colour at
      // each bind.
      if (iDebug != 0) pgd->UploadTexture(iDebug, &col, GFX_RGBA8, 0, 0, 0, 0);
      pgd->SetTexture(iSampler, iDebug, bSRGB);
      pgd->SetTextureWrapping(iSampler, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
      return;
    }
    case TB_NORMAL: break;
  }
  pgd->SetTexture(iSampler, ptx->GetGfxTexture(), bSRGB);
  GfxTexWrap gtwU = GFX_REPEAT, gtwV = GFX_REPEAT;
  ptx->GetWrapping(gtwU, gtwV);
  pgd->SetTextureWrapping(iSampler, gtwU, gtwV, GFX_REPEAT);
  INDEX iAnisotropy = bFlat ? 1 : tex_iAnisotropy;
  FLOAT fBias = tex_fLODBias;
  // This comes before the top-level test on purpose: with the bias reset to 0, a positive global
  // bias no longer keeps a light map mipmapped.
  if ((ulFlags & TXF_LIGHTMAP) && !lmp_bAllowAnisotropy) {
    iAnisotropy = 1;
    fBias = 0.0f;
  }
  GfxTexFilter gtf = (GfxTexFilter)gfx_iCurrentTexFilter;
  if (bTopLevel) gtf = ShaTopLevelFilter(pgd, iSampler, gtf, fBias);
  pgd->SetTextureFiltering(iSampler, gtf, iAnisotropy, fBias);
  if (gtwU == GFX_BORDER || gtwV == GFX_BORDER) pgd->SetTextureBorderColor(iSampler, ptx->GetBorderColor());
}

}  // namespace

void shaSetTexture(INDEX iSampler, CTexture *ptx, BOOL bSRGB, INDEX iSubstitute) {
  SetTexture(iSampler, ptx, bSRGB, iSubstitute, FALSE);
}

// Substitute 0 makes ChooseBinding answer TB_NORMAL at once, so flat and top-level textures are
// not replaced in the debug modes.
void shaSetFlatTexture(INDEX iSampler, CTexture *ptx, BOOL bSRGB) { SetTexture(iSampler, ptx, bSRGB, 0, TRUE); }

void shaSetTopLevelTexture(INDEX iSampler, CTexture *ptx, BOOL bSRGB) {
  SetTexture(iSampler, ptx, bSRGB, 0, TRUE, TRUE);
}

FLOAT shaGetHDROutputScale(GfuBlendType gbt) {
  if (!gfx_pGfxDevice->IsHighPrecisionCanvas()) return 1.0f;
  // These blends multiply what the canvas already holds, which carries the scale; scaling the
  // factor too would apply it twice.
  if (gbt == GFU_BT_SHADE || gbt == GFU_BT_MULTIPLY || gbt == GFU_BT_INVMULTIPLY) return 1.0f;
  return renGetCurrentView().vrc_fHDROutputScale;
}
