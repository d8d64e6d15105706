/*
 * Connects the multi-layer arguments to the engine's shader interface: it supplies the argument
 * prototype, passes depth drawing to the engine's shared routine, and answers state queries by
 * turning a texture kind into a texture, its UV map and its mapping. Depth drawing and state
 * queries cast the arguments first, so arguments of another class draw nothing and leave the state
 * untouched.
 */
#include "Game/Project/Shaders/MultiLayer/MultiLayerShader.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderArgs.h"
#include "Game/Project/Shaders/OpaqueShaderState.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"

CMultiLayerShader::CMultiLayerShader() { sh_psapPrototype = shaObtainArgsPrototype<CMultiLayerShaderArgs>(); }

CDataType *CMultiLayerShader::mdGetDataType(void) const { return mdTypeOf<CMultiLayerShader>(); }

INDEX CMultiLayerShader::RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) {
  if (dynamic_cast<CMultiLayerShaderArgs *>(psa) == nullptr) return 0;
  // None of the arguments' values is passed on, so layers, mask and fade distances don't affect
  // depth.
  return shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afDepthRange, bShadow);
}

void CMultiLayerShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  CMultiLayerShaderArgs *pma = dynamic_cast<CMultiLayerShaderArgs *>(psa);
  if (pma == nullptr || pss == nullptr) return;
  CMultiLayerShaderArgs &sa = *pma;
  // Filled before the switch, so a kind without a texture still returns the opaque state, with
  // zero stretches.
  prjFillOpaqueShaderState(pss, FALSE);
  auto Report = [pss](CShaderArgValTexture &tex, const CShaderArgValUVMap &uv, FLOAT fStretchU, FLOAT fStretchV,
                      FLOAT fOffsetU, FLOAT fOffsetV) {
    prjReportStateTexture(pss, tex.value, uv.value, fStretchU, fStretchV, fOffsetU, fOffsetV);
  };
  INDEX iLayer = -1;
  switch (iKind) {
    case TMM_DIFFUSE: iLayer = 0; break;
    case TMM_DIFFUSE2: iLayer = 1; break;
    case TMM_DIFFUSE3: iLayer = 2; break;
    case TMM_DIFFUSE4: iLayer = 3; break;
    case TMM_DIFFUSE5: iLayer = 4; break;
    case TMM_LIGHTMAP: Report(sa.sp_ptxLight, sa.sp_idLightUVMap, 1.0f, 1.0f, 0.0f, 0.0f); return;
    case TMM_BLENDMASK: Report(sa.sp_ptxMask, sa.sp_idMaskUVMap, 1.0f, 1.0f, 0.0f, 0.0f); return;
    case TMM_SHADE:
      Report(sa.sp_ptxShade, sa.sp_idShadeUVMap, sa.sp_fShadeStretchU.value, sa.sp_fShadeStretchV.value,
             sa.sp_fShadeOffsetU.value, sa.sp_fShadeOffsetV.value);
      return;
    default:
      pss->fStretchU = pss->fStretchV = 0.0f;
      return;
  }
  // Only the diffuse kinds get here, since the other cases return, so iLayer is 0 to 4:
  // TMM_DIFFUSE3 gives 2, the third layer.
  const CMultiLayerShaderArgs::SLayer l = sa.GetLayer(iLayer);
  Report(*l.l_ptxDiffuse, *l.l_pidUVMap, l.l_pfStretchU->value, l.l_pfStretchV->value, l.l_pfOffsetU->value,
         l.l_pfOffsetV->value);
}
