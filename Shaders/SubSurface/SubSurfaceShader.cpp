/*
 * Answers state queries about a sub-surface surface and draws its depth; the colour drawing uses
 * the same UV mapping function. GetShaderState and RenderDepth both cast the arguments to this
 * shader's own type first and give up when the cast fails. RenderDepth then narrows the work step
 * by step: distance fade, the pass test, the alpha texture, and last the culling and the draw.
 */
#include "Shaders/SubSurface/SubSurfaceShader.h"
#include "Shaders/SubSurface/SubSurfaceShaderArgs.h"
#include "Shaders/NormalDetailGloss.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Reflection/Types/DataType.h"

CSubSurfaceShader::CSubSurfaceShader() { sh_psapPrototype = shaObtainArgsPrototype<CSubSurfaceShaderArgs>(); }

CDataType *CSubSurfaceShader::mdGetDataType(void) const { return mdTypeOf<CSubSurfaceShader>(); }

void shaMakeSubSurfaceBaseMapping(const CSubSurfaceShaderArgs &sa, FLOAT afMapping[8]) {
  shaMakeUVTransform(sa.sp_fTexRotation.value, 0.5f, 0.5f, sa.sp_fTexStretchU.value, sa.sp_fTexStretchV.value,
                     sa.sp_fTexOffsetU.value, sa.sp_fTexOffsetV.value, afMapping);
}

void CSubSurfaceShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  CSubSurfaceShaderArgs *pssa = dynamic_cast<CSubSurfaceShaderArgs *>(psa);
  if (pssa == nullptr || pss == nullptr) return;
  CSubSurfaceShaderArgs &sa = *pssa;
  shaFillCommonShaderState(sa, pss);
  pss->iMaxBones = shaStandardSetBoneLimit();
  // The base mapping first; the kind then names its texture.
  shaReportStateTexture(pss, nullptr, sa.sp_idTexUVMap.value, sa.sp_fTexStretchU.value, sa.sp_fTexStretchV.value,
                        sa.sp_fTexOffsetU.value, sa.sp_fTexOffsetV.value);
  switch (iKind) {
    case TMM_DIFFUSE: pss->ptexTexture = shaResolveTextureRef(sa.sp_ptxBase.value); break;
    case TMM_DIFFUSE2: pss->ptexTexture = shaResolveTextureRef(sa.sp_ptxHemo.value); break;
    default:
      // Kinds other than the two colour textures go to the shared normal, detail and gloss helper;
      // if it does not take the kind, the state is reported without a texture.
      if (!shaReportNormalDetailGlossState(sa, pss, iKind)) shaReportNoStateTexture(pss);
      break;
  }
}

INDEX CSubSurfaceShader::RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) {
  CSubSurfaceShaderArgs *pssa = dynamic_cast<CSubSurfaceShaderArgs *>(psa);
  if (pssa == nullptr) return 0;
  CSubSurfaceShaderArgs &sa = *pssa;
  sa.Validate();
  GfuBlendType gbt = sa.sp_eBlendType.value;
  COLOR colBase = sa.sp_colBase.value;
  // A negative threshold means no alpha test. Zero still counts as a test, because the check
  // further down is for zero or more.
  FLOAT fThreshold = sa.sp_bAlphaTest.value ? sa.sp_fAlphaThreshold.value : -1.0f;
  if (shaApplyDistanceFade(gbt, colBase, fThreshold) <= 0.0f) return 0;

  if (!shaTakesPartInDepthPass(gbt, colBase, fThreshold, bShadow, FALSE)) return 0;

  CGfxDevice *pgd = gfx_pGfxDevice;
  CTexture *ptxAlpha = nullptr;
  IDENT idAlphaUVMap;
  // Two rows of four, here the identity: the first row picks U, the second V. It stays in use,
  // with no texture, when there is no alpha test.
  FLOAT afMapping[8] = {1, 0, 0, 0, 0, 1, 0, 0};
  if (fThreshold >= 0.0f) {
    ptxAlpha = shaResolveTextureRef(sa.sp_ptxBase.value);
    idAlphaUVMap = sa.sp_idTexUVMap.value;
    shaMakeSubSurfaceBaseMapping(sa, afMapping);
    if (pgd != nullptr) pgd->SetAlphaFunction(GFX_GREATER, fThreshold);
  }
  if (!bShadow && sa.sp_bDoubleSided.value && pgd != nullptr) pgd->SetCullFace(GFX_NONE);
  return shaRenderDepth(ptxAlpha, idAlphaUVMap, afMapping, FALSE, afDepthRange, bShadow);
}
