// The normal path of the surface renderer and its error fallback; the debug
// modes are in SurfaceDebugModes.cpp.

#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/Render/SurfaceRenderingInternal.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"

// Runs a surface's layers through shaRenderShader one by one and adds up their passes.
// shaRenderSurfaces picks the route: a forced shader or an empty list gives a single draw, a debug
// setting of the view hands over to shaRenderSurfacesDebug, and otherwise the layer loop runs,
// with RenderErrorFallback for a layer that fails. The two statics carry context that other code
// reads through the getters, so each route puts the flag back to TRUE before it returns.
static BOOL _bFirstLayer = TRUE;
static CShaderLayerList *_psllCurrentList = nullptr;

BOOL shaGetFirstLayerFlag(void) { return _bFirstLayer; }
void shaSetFirstLayerFlag(BOOL bFirst) { _bFirstLayer = bFirst; }
CShaderLayerList *shaGetCurrentSurfaceList(void) { return _psllCurrentList; }

INDEX shaRenderDefaultArgs(CDefaultShaderArgs &saDebug) {
  return shaRenderShader(shaGetDefaultShader(), &saDebug);
}

// A layer whose shader failed: drawn with the default shader in pink,
// half transparent when the layer is not opaque.
static INDEX RenderErrorFallback(CShader *psh, CShaderArgs *psa) {
  SShaderState ss;
  shaGetShaderState(psh, psa, &ss, TMM_DIFFUSE);
  CDefaultShaderArgs saError;
  saError.sp_colFill.value = ss.bOpaque ? 0xFFFF7FFFUL : 0x80FF7FFFUL;
  saError.sp_colWire.value = 0;
  return shaRenderDefaultArgs(saError);
}

INDEX shaRenderSurfaces(CShaderLayerList *psll, BOOL bDrawnAlready) {
  if (bDrawnAlready) _bFirstLayer = FALSE;
  if (shaGetForcedShader() != nullptr || psll == nullptr || psll->Count() == 0) {
    // The shader call gets only nulls here, so the list is published for its duration; it may
    // itself be null.
    _psllCurrentList = psll;
    shaRenderShader(nullptr, nullptr);
    _psllCurrentList = nullptr;
    _bFirstLayer = TRUE;
    return 1;
  }
  const CViewRenCmd &vrc = renGetCurrentView();
  if (vrc.vrc_eRenderingMode != RSM_NORMAL || vrc.vrc_iTextureMetricsMode != TMM_NONE || vrc.vrc_bWireframeOverlay) {
    return shaRenderSurfacesDebug(*psll);
  }
  INDEX ctPasses = 0;
  for (INDEX iLayer = 0; iLayer < psll->Count(); iLayer++) {
    SShaderLayer &sl = (*psll)[iLayer];
    CShader *psh = sl.sl_pshShader.Get();
    INDEX ctLayer = shaRenderShader(psh, sl.sl_psaArgs);
    if (ctLayer < 0) ctLayer = RenderErrorFallback(psh, sl.sl_psaArgs);
    // A fallback that fails as well counts as nothing: layers giving 2, 0 and -1 with a failed
    // fallback return 2.
    ctPasses += ctLayer > 0 ? ctLayer : 0;
    _bFirstLayer = FALSE;
  }
  _bFirstLayer = TRUE;
  return ctPasses;
}
