/*
 * Fills in the shader state that opaque lit shaders report: first the fixed values, then the
 * texture with its mapping.
 */
#include "Game/Project/Shaders/OpaqueShaderState.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"

void prjFillOpaqueShaderState(SShaderState *pss, BOOL bInstancing) {
  pss->iMaxBones = 0;
  pss->bOpaque = TRUE;
  pss->bDoubleSided = FALSE;
  pss->bFullBright = FALSE;
  pss->bInstancing = bInstancing;
  pss->bOccluding = TRUE;
  // The particle shader passes the same -1 when its alpha test is off.
  pss->fAlphaThreshold = -1.0f;
  pss->eBlendType = GFU_BT_OPAQUE;
  pss->eDepthCompare = GFX_LESS_EQUAL;
  pss->ClearTexture();
}

// Call it after prjFillOpaqueShaderState, which ends with ClearTexture.
void prjReportStateTexture(SShaderState *pss, Ptr<CTexture> &ptx, const IDENT &idUVMap, FLOAT fStretchU,
                           FLOAT fStretchV, FLOAT fOffsetU, FLOAT fOffsetV) {
  pss->ptexTexture = shaResolveTextureRef(ptx);
  pss->idUVMap = idUVMap;
  pss->fStretchU = fStretchU;
  pss->fStretchV = fStretchV;
  pss->fOffsetU = fOffsetU;
  pss->fOffsetV = fOffsetV;
}
