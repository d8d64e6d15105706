/*
 * Answers two questions about a reflective coating outside its colour pass: what texture and
 * mapping it shows for a requested kind, and what depth it lays. Both entry points take untyped
 * arguments and give up on a foreign class. The Fresnel table here is read by the colour pass as
 * well.
 */
#include "Shaders/CubeReflection/CubeReflectionShader.h"
#include "Shaders/CubeReflection/CubeReflectionShaderArgs.h"
#include "Shaders/NormalDetailGloss.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Reflection/Types/DataType.h"

CCubeReflectionShader::CCubeReflectionShader() {
  sh_psapPrototype = shaObtainArgsPrototype<CCubeReflectionShaderArgs>();
}

CDataType *CCubeReflectionShader::mdGetDataType(void) const { return mdTypeOf<CCubeReflectionShader>(); }

const FLOAT *shaGetCubeReflectionFresnelDest(GfuBlendType gbt) {
  // Per blend type from opaque on: what the blend leaves unchanged.
  static const FLOAT aafDest[8][3] = {
    {1, 0, 1}, {0, 1, 0}, {1, 0.5f, 1}, {1, 0, 1}, {0, 1, 0}, {1, 1, 1}, {1, 0, 1}, {0, 1, 0},
  };
  INDEX i = (INDEX)gbt - (INDEX)GFU_BT_OPAQUE;
  // Types before opaque take the first row and types beyond the eighth take the last, so the index
  // stays inside the table. A type three after opaque reads row 3, {1, 0, 1}.
  i = i < 0 ? 0 : (i > 7 ? 7 : i);
  return aafDest[i];
}

void CCubeReflectionShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  CCubeReflectionShaderArgs *pcsa = dynamic_cast<CCubeReflectionShaderArgs *>(psa);
  if (pcsa == nullptr || pss == nullptr) return;
  CCubeReflectionShaderArgs &sa = *pcsa;
  shaFillCommonShaderState(sa, pss);
  pss->iMaxBones = shaStandardSetBoneLimit();
  // The normal mapping first; the kind then names its texture.
  shaReportStateTexture(pss, nullptr, sa.sp_idNormalUVMap.value, sa.sp_fNormStretchU.value,
                        sa.sp_fNormStretchV.value, sa.sp_fNormOffsetU.value, sa.sp_fNormOffsetV.value);
  switch (iKind) {
    case TMM_HEIGHTMAP: pss->ptexTexture = shaResolveTextureRef(sa.sp_ptxHeight.value); break;
    default:
      // Any other kind goes to the helper shared with similar shaders; if it does not answer, the
      // state is reported as having no texture.
      if (!shaReportNormalDetailGlossState(sa, pss, iKind)) shaReportNoStateTexture(pss);
      break;
  }
}

INDEX CCubeReflectionShader::RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) {
  CCubeReflectionShaderArgs *pcsa = dynamic_cast<CCubeReflectionShaderArgs *>(psa);
  if (pcsa == nullptr) return 0;
  pcsa->Validate();
  // A coating that blends or fades lays no depth of its own.
  if (pcsa->sp_eBlendType.value != GFU_BT_OPAQUE || shaGetFadeFactor() < 1.0f) return 0;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Back faces of a double-sided surface must lay depth too. The shadow pass keeps whatever
  // culling is already set.
  if (!bShadow && pcsa->sp_bDoubleSided.value && pgd != nullptr) pgd->SetCullFace(GFX_NONE);
  return shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afDepthRange, bShadow);
}
