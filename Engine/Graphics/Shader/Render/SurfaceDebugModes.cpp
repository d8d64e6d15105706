// The view's debug rendering modes: most draw the geometry once with the
// default shader in a colour that tells something about the surface (its
// size, its sub-surface, how many layers it has); the texture-metrics view
// and the wireframe overlay draw on top.

#include "Engine/Graphics/Shader/Render/SurfaceRenderingInternal.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cmath>

#define OPAQUE_ALPHA 0xFF000000UL

static INDEX _iSubSurfaceColor = -1;
static BOOL _bSubSurfaceReset = FALSE;
static INDEX _ctMeshSurfaces = 0;

void shaRequestSubSurfaceColorReset(void) { _bSubSurfaceReset = TRUE; }
void shaSetMeshSurfaceCount(INDEX ctSurfaces) { _ctMeshSurfaces = ctSurfaces; }

namespace {
SShaderState LayerState(SShaderLayer &sl, INDEX iKind) {
  SShaderState ss;
  shaGetShaderState(sl.sl_pshShader.Get(), sl.sl_psaArgs, &ss, iKind);
  return ss;
}

BOOL AnyLayerDoubleSided(CShaderLayerList &sll) {
  for (INDEX i = 0; i < sll.Count(); i++) {
    if (LayerState(sll[i], TMM_DIFFUSE).bDoubleSided) return TRUE;
  }
  return FALSE;
}

// Every layer with its own shader; the view's texture bindings give these
// modes their look.
INDEX RenderOwnLayers(CShaderLayerList &sll) {
  for (INDEX i = 0; i < sll.Count(); i++) {
    shaRenderShader(sll[i].sl_pshShader.Get(), sll[i].sl_psaArgs);
    shaSetFirstLayerFlag(FALSE);
  }
  return sll.Count();
}

// Green for small surfaces through to blue for those of a thousand
// primitives and more.
void SurfaceSizeColors(CDefaultShaderArgs &sa, BOOL bDoubleSided) {
  const INDEX ctPrimitives = shaGetPrimitiveCount();
  const DOUBLE dLog = ctPrimitives > 0 ? std::log2((DOUBLE)ctPrimitives) : 0.0;
  const INDEX iHue = (INDEX)(std::clamp((dLog - 7.0) / 3.0, 0.0, 1.0) * 128.0);
  sa.sp_colFill.value = colHSVToRGB(iHue, 255, 191) | OPAQUE_ALPHA;
  sa.sp_colWire.value = colHSVToRGB(iHue, 191, 255) | OPAQUE_ALPHA;
  sa.sp_colBackFill.value = bDoubleSided ? sa.sp_colFill.value : 0;
  sa.sp_colBackWire.value = bDoubleSided ? sa.sp_colWire.value : 0;
}

COLOR SubSurfaceColor(void) {
  static const COLOR acolSubSurfaces[7] = {0xFFFF00, 0xFF7F3F, 0xFF00FF, 0xC87878, 0xFF0000, 0x00FFFF, 0x0000FF};
  if (_bSubSurfaceReset) {
    _bSubSurfaceReset = FALSE;
    _iSubSurfaceColor = -1;
    return 0xFF00FF00UL;
  }
  _iSubSurfaceColor++;
  return acolSubSurfaces[_iSubSurfaceColor % 7] | OPAQUE_ALPHA;
}

// The debug drawing of the rendering mode; returns its passes.
INDEX RenderMode(RenderingSettingsModes eMode, CShaderLayerList &sll, CDefaultShaderArgs &sa) {
  const INDEX ctLayers = sll.Count();
  switch (eMode) {
    case RSM_NORMAL:
    case RSM_FULLBRIGHT:
    case RSM_LIGHTMAPS:
    case RSM_LMAPSIZE:
      return RenderOwnLayers(sll);
    case RSM_FLAT:
      sa.sp_colFill.value = 0xFF9F9F9FUL;
      break;
    case RSM_SHADED:
      sa.sp_colFill.value = 0xFFFFFFFFUL;
      sa.sp_bFullBright.value = FALSE;
      break;
    case RSM_WIREFRAME:
      sa.sp_colWire.value = 0xFFFFFFFFUL;
      sa.sp_colBackWire.value = 0xFF9F9F9FUL;
      break;
    case RSM_OVERDRAW:
      for (INDEX i = 0; i < ctLayers; i++) {
        sa.sp_colFill.value = 0x10FFFFFFUL;
        sa.sp_colBackFill.value = LayerState(sll[i], TMM_DIFFUSE).bDoubleSided ? 0x10FFFF7FUL : 0;
        shaRenderDefaultArgs(sa);
      }
      return ctLayers;
    case RSM_SURFSIZE:
      SurfaceSizeColors(sa, AnyLayerDoubleSided(sll));
      break;
    case RSM_SUBSURFACES:
      sa.sp_colFill.value = SubSurfaceColor();
      break;
    case RSM_SHADERSRF: {
      static const COLOR acolLayers[4] = {0x7FFFFF, 0x007F00, 0x7F7F00, 0xFF0000};
      const COLOR col = acolLayers[std::min<INDEX>(ctLayers, 3)];
      sa.sp_colFill.value = col | OPAQUE_ALPHA;
      // Half as bright, channel by channel.
      sa.sp_colWire.value = ((col >> 1) & 0x7F7F7FUL) | OPAQUE_ALPHA;
      break;
    }
    case RSM_SHADERMDL: {
      static const COLOR acolModels[6] = {0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF9F5F, 0xFF00FF, 0xFF0000};
      const INDEX iColor = std::clamp<INDEX>(_ctMeshSurfaces + ctLayers, 2, 7) - 2;
      sa.sp_colFill.value = acolModels[iColor] | OPAQUE_ALPHA;
      break;
    }
    case RSM_NONE:
    default:
      return 0;
  }
  shaRenderDefaultArgs(sa);
  return 1;
}

// The texture of the first layer, of the kind the view asks for.
INDEX RenderTextureMetrics(CShaderLayerList &sll, INDEX iKind) {
  CShader *pshMetrics = shaGetTextureMetricsShader();
  if (pshMetrics == nullptr) return 0;
  const SShaderState ss = LayerState(sll[0], iKind);
  CTextureMetricsShaderArgs sa;
  sa.sp_ptxTexture.value = ss.ptexTexture;
  sa.sp_idUVMap.value = ss.idUVMap;
  sa.sp_fStretchU.value = ss.fStretchU;
  sa.sp_fStretchV.value = ss.fStretchV;
  if (ss.bDoubleSided) gfx_pGfxDevice->SetCullFace(GFX_NONE);
  shaRenderShader(pshMetrics, &sa);
  gfx_pGfxDevice->SetCullFace(GFX_BACK);
  return 1;
}
}  // namespace

INDEX shaRenderSurfacesDebug(CShaderLayerList &sll) {
  CViewRenCmd &vrc = renGetCurrentView();
  CDefaultShaderArgs sa;
  sa.sp_colFill.value = 0;
  sa.sp_colWire.value = 0;
  sa.sp_colBackFill.value = 0;
  const INDEX iMetrics = vrc.vrc_iTextureMetricsMode;
  RenderingSettingsModes &eMode = vrc.vrc_eRenderingMode;
  // The metrics are shown over unlit surfaces; the mode stays for the frame.
  if (iMetrics != TMM_NONE && eMode != RSM_FULLBRIGHT && eMode != RSM_LIGHTMAPS && eMode != RSM_NONE) {
    eMode = RSM_FULLBRIGHT;
  }
  INDEX ctPasses = RenderMode(eMode, sll, sa);
  if (iMetrics != TMM_NONE) ctPasses += RenderTextureMetrics(sll, iMetrics);
  if (vrc.vrc_bWireframeOverlay && eMode != RSM_WIREFRAME) {
    sa.sp_colFill.value = 0;
    sa.sp_colWire.value = 0xFFDFDFDFUL;
    sa.sp_colBackFill.value = 0;
    shaRenderDefaultArgs(sa);
    ctPasses++;
  }
  shaSetFirstLayerFlag(TRUE);
  return ctPasses;
}
