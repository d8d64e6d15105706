/*
 * Prepares per-instance data for the standard shader, answers queries about its texture maps and
 * draws its depth and shadow passes. Methods that read the arguments cast them to
 * CStandardShaderArgs first; for another type they do nothing, return 0 or use a neutral value.
 * RenderDepth validates the arguments, applies the distance fade, asks whether the surface takes
 * part at all, then picks the texture for alpha testing and hands the draw to shaRenderDepth. The
 * colour draw, Render, is in StandardShaderRender.cpp and reads the instance rows laid out here.
 */
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Shaders/StandardSetState.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"

CStandardShader::CStandardShader() { sh_psapPrototype = shaObtainArgsPrototype<CStandardShaderArgs>(); }

CDataType *CStandardShader::mdGetDataType(void) const { return mdTypeOf<CStandardShader>(); }

void CStandardShader::SetupStreams(CShaderArgs *psa, const Matrix34f &mPlacement, CShaderInstanceStack &asInstances) {
  CShader::SetupDepthStreams(psa, mPlacement, asInstances);
  // Stretch 1 and offset 0, the same neutral mapping Render uses when no light map is bound.
  Vector4f vLightMapping(1, 1, 0, 0);
  const CStandardShaderArgs *pssa = dynamic_cast<const CStandardShaderArgs *>(psa);
  CTexture *ptxLight = pssa != nullptr ? pssa->sp_ptxLight.value.Get() : nullptr;
  if (ptxLight != nullptr) vLightMapping = ptxLight->GetUVMapping();
  const INDEX iLast = asInstances.Count();
  // The mapping goes behind the placement's rows: with three rows on an empty stack the count
  // grows from 3 to 4 and index 3 is written. The count is checked again, so a stack that did not
  // grow is not written past its end.
  asInstances.SetCount(iLast + 1);
  if (asInstances.Count() == iLast + 1) asInstances[iLast] = vLightMapping;
}

void CStandardShader::SetupDepthStreams(CShaderArgs *psa, const Matrix34f &mPlacement,
                                        CShaderInstanceStack &asInstances) {
  // No light mapping is added, so a depth instance is one element shorter than a colour instance
  // and the two layouts cannot be exchanged.
  CShader::SetupDepthStreams(psa, mPlacement, asInstances);
}

void CStandardShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  CStandardShaderArgs *pssa = dynamic_cast<CStandardShaderArgs *>(psa);
  if (pssa == nullptr || pss == nullptr) return;
  const CStandardShaderArgs &sa = *pssa;
  shaFillCommonShaderState(sa, pss);
  pss->iMaxBones = shaStandardSetBoneLimit();
  pss->bInstancing = TRUE;
  // Clears what an earlier query may have left in the state, since the default case below reports
  // no texture.
  pss->ClearTexture();
  auto Report = [pss](const CShaderArgValTexture &sav, const IDENT &idUVMap, FLOAT fStretchU, FLOAT fStretchV,
                      FLOAT fOffsetU, FLOAT fOffsetV) {
    shaReportStateTexture(pss, sav.value.Get(), idUVMap, fStretchU, fStretchV, fOffsetU, fOffsetV);
  };
  switch (iKind) {
    case TMM_DIFFUSE:
      Report(sa.sp_ptxBase, sa.sp_idBaseUVMap.value, sa.sp_fBaseStretchU.value, sa.sp_fBaseStretchV.value,
             sa.sp_fBaseOffsetU.value, sa.sp_fBaseOffsetV.value);
      break;
    case TMM_NORMALMAP:
      Report(sa.sp_ptxNormal, sa.sp_idNormalUVMap.value, sa.sp_fNormStretchU.value, sa.sp_fNormStretchV.value,
             sa.sp_fNormOffsetU.value, sa.sp_fNormOffsetV.value);
      break;
    case TMM_DETAILMAP:
      Report(sa.sp_ptxDetail, sa.sp_idDetailUVMap.value, sa.sp_fDetStretchU.value, sa.sp_fDetStretchV.value,
             sa.sp_fDetOffsetU.value, sa.sp_fDetOffsetV.value);
      break;
    case TMM_HEIGHTMAP:
      // The height map follows the normal map's UV map and transform.
      Report(sa.sp_ptxHeight, sa.sp_idNormalUVMap.value, sa.sp_fNormStretchU.value, sa.sp_fNormStretchV.value,
             sa.sp_fNormOffsetU.value, sa.sp_fNormOffsetV.value);
      break;
    case TMM_LIGHTMAP:
      // The arguments hold no stretch or offset for the light map, so the neutral transform is
      // reported; the texture's own UV mapping travels through SetupStreams instead.
      Report(sa.sp_ptxLight, sa.sp_idLightUVMap.value, 1.0f, 1.0f, 0.0f, 0.0f);
      break;
    case TMM_BLENDMASK:
      Report(sa.sp_ptxBlendMask, sa.sp_idMaskUVMap.value, sa.sp_fMaskStretchU.value, sa.sp_fMaskStretchV.value,
             sa.sp_fMaskOffsetU.value, sa.sp_fMaskOffsetV.value);
      break;
    case TMM_GLOSSMASK:
      Report(sa.sp_ptxGloss, sa.sp_idGlossUVMap.value, sa.sp_fGlosStretchU.value, sa.sp_fGlosStretchV.value,
             sa.sp_fGlosOffsetU.value, sa.sp_fGlosOffsetV.value);
      break;
    default:
      pss->fStretchU = pss->fStretchV = 0.0f;
      break;
  }
}

// Whether a texture format carries alpha that alpha testing can read.
static BOOL IsAlphaSource(CTexture *ptx, const IDENT &idUVMap) {
  return ptx != nullptr && idUVMap != IDENT() && shaIsAlphaFormat(ptx->GetFormat());
}

INDEX CStandardShader::RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) {
  CStandardShaderArgs *pssa = dynamic_cast<CStandardShaderArgs *>(psa);
  if (pssa == nullptr) return 0;
  CStandardShaderArgs &sa = *pssa;
  sa.Validate();

  CTexture *ptxMask = sa.sp_ptxBlendMask.value.Get();
  const BOOL bMaskAlpha = IsAlphaSource(ptxMask, sa.sp_idMaskUVMap.value);

  GfuBlendType gbt = sa.sp_eBlendType.value;
  COLOR colBase = sa.sp_colBase.value;
  // -1 means no alpha test. Validate keeps a real threshold within 0..1, so the test for 0 or more
  // further down tells the two apart, and a threshold of 0 still counts as testing.
  FLOAT fThreshold = sa.sp_bAlphaTest.value ? sa.sp_fAlphaThreshold.value : -1.0f;
  if (shaApplyDistanceFade(gbt, colBase, fThreshold) <= 0.0f) return 0;

  if (!shaTakesPartInDepthPass(gbt, colBase, fThreshold, bShadow, bMaskAlpha)) return 0;

  CGfxDevice *pgd = gfx_pGfxDevice;
  CTexture *ptxAlpha = nullptr;
  IDENT idAlphaUVMap;
  FLOAT afMapping[8] = {1, 0, 0, 0, 0, 1, 0, 0};
  if (fThreshold >= 0.0f) {
    // The blend mask wins over the base texture when both carry alpha. If neither does, the alpha
    // function is still set, but no texture is passed on and the mapping stays the identity.
    if (bMaskAlpha) {
      ptxAlpha = ptxMask;
      idAlphaUVMap = sa.sp_idMaskUVMap.value;
      shaMakeUVTransform(sa.sp_fMaskRotation.value, 0.5f, 0.5f, sa.sp_fMaskStretchU.value, sa.sp_fMaskStretchV.value,
                         sa.sp_fMaskOffsetU.value, sa.sp_fMaskOffsetV.value, afMapping);
    } else if (IsAlphaSource(sa.sp_ptxBase.value.Get(), sa.sp_idBaseUVMap.value)) {
      ptxAlpha = sa.sp_ptxBase.value.Get();
      idAlphaUVMap = sa.sp_idBaseUVMap.value;
      shaMakeStandardBaseMapping(sa, afMapping);
    }
    if (pgd != nullptr) pgd->SetAlphaFunction(GFX_GREATER, fThreshold);
  }
  // A shadow pass does not change the cull mode here, even for a double-sided surface.
  if (!bShadow && sa.sp_bDoubleSided.value && pgd != nullptr) pgd->SetCullFace(GFX_NONE);
  return shaRenderDepth(ptxAlpha, idAlphaUVMap, afMapping, FALSE, afDepthRange, bShadow);
}

namespace {
constexpr SDeclRecord _adrStandardShader[] = {
  mdStruct<CStandardShader>("CStandardShader").Base("CShader").Format(1),
};
}  // namespace
MD_DECLARE_BLOCK("Shaders", "Standard/StandardShader", _adrStandardShader);
