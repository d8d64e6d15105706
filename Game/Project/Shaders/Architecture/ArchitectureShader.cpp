/*
 * Supplies the parts of the architecture shader other than its main drawing: the argument
 * prototype, the depth pass, the per-instance data and a report of its textures for outside
 * readers. Each method receives the general argument type and casts it to CArchitectureShaderArgs,
 * and each has its own answer when the cast fails. Light-map data follows the placement in the
 * instance stack, so the order in SetupStreams is part of the layout.
 */
#include "Game/Project/Shaders/Architecture/ArchitectureShader.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShaderArgs.h"
#include "Game/Project/Shaders/LitShaderPasses.h"
#include "Game/Project/Shaders/OpaqueShaderState.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"

CArchitectureShader::CArchitectureShader() { sh_psapPrototype = shaObtainArgsPrototype<CArchitectureShaderArgs>(); }

CDataType *CArchitectureShader::mdGetDataType(void) const { return mdTypeOf<CArchitectureShader>(); }

// Gives 0 draws for null arguments or those of another shader. Otherwise the arguments go unused:
// the shared routine gets no texture, an empty UV map name and no mapping.
INDEX CArchitectureShader::RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) {
  if (dynamic_cast<CArchitectureShaderArgs *>(psa) == nullptr) return 0;
  return shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afDepthRange, bShadow);
}

void CArchitectureShader::SetupStreams(CShaderArgs *psa, const Matrix34f &mPlacement,
                                       CShaderInstanceStack &asInstances) {
  // The base pushes the placement rows first; the light mapping has to follow them, as the
  // instance layout expects that order.
  CShader::SetupDepthStreams(psa, mPlacement, asInstances);
  CArchitectureShaderArgs *paa = dynamic_cast<CArchitectureShaderArgs *>(psa);
  // Called even without a light map or with foreign arguments, then with null, so the append step
  // itself decides what an instance without one carries.
  prjAppendLightMapping(paa != nullptr ? shaResolveTextureRef(paa->sp_ptxLight.value) : nullptr, asInstances);
}

void CArchitectureShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  CArchitectureShaderArgs *paa = dynamic_cast<CArchitectureShaderArgs *>(psa);
  if (paa == nullptr || pss == nullptr) return;
  CArchitectureShaderArgs &sa = *paa;
  // Fills the general opaque state before the switch, so a kind that matches no case still returns
  // with that part set.
  prjFillOpaqueShaderState(pss, TRUE);
  // Takes the texture argument by non-const reference and passes on stretch and offset; the
  // layers' rotations are not part of the report.
  auto Report = [pss](CShaderArgValTexture &tex, const CShaderArgValUVMap &uv, FLOAT fStretchU, FLOAT fStretchV,
                      FLOAT fOffsetU, FLOAT fOffsetV) {
    prjReportStateTexture(pss, tex.value, uv.value, fStretchU, fStretchV, fOffsetU, fOffsetV);
  };
  switch (iKind) {
    case TMM_DIFFUSE:
      Report(sa.sp_ptxDiffuse1, sa.sp_idDiffuse1UVMap, sa.sp_fDiffuse1StretchU.value, sa.sp_fDiffuse1StretchV.value,
             sa.sp_fDiffuse1OffsetU.value, sa.sp_fDiffuse1OffsetV.value);
      break;
    case TMM_NORMALMAP:
      Report(sa.sp_ptxNormal1, sa.sp_idNormal1UVMap, sa.sp_fNormal1StretchU.value, sa.sp_fNormal1StretchV.value,
             sa.sp_fNormal1OffsetU.value, sa.sp_fNormal1OffsetV.value);
      break;
    case TMM_BLENDMASK:
      Report(sa.sp_ptxMask, sa.sp_idMaskUVMap, sa.sp_fMaskStretchU.value, sa.sp_fMaskStretchV.value,
             sa.sp_fMaskOffsetU.value, sa.sp_fMaskOffsetV.value);
      break;
    case TMM_SHADE:
      Report(sa.sp_ptxShade, sa.sp_idShadeUVMap, sa.sp_fShadeStretchU.value, sa.sp_fShadeStretchV.value,
             sa.sp_fShadeOffsetU.value, sa.sp_fShadeOffsetV.value);
      break;
    case TMM_DIFFUSE2:
      Report(sa.sp_ptxDiffuse2, sa.sp_idDiffuse2UVMap, sa.sp_fDiffuse2StretchU.value, sa.sp_fDiffuse2StretchV.value,
             sa.sp_fDiffuse2OffsetU.value, sa.sp_fDiffuse2OffsetV.value);
      break;
    case TMM_NORMALMAP2:
      Report(sa.sp_ptxNormal2, sa.sp_idNormal2UVMap, sa.sp_fNormal2StretchU.value, sa.sp_fNormal2StretchV.value,
             sa.sp_fNormal2OffsetU.value, sa.sp_fNormal2OffsetV.value);
      break;
    case TMM_LIGHTMAP:
      // The light map has no stretch or offset arguments, so it is reported with the identity
      // mapping: scale 1, offset 0.
      Report(sa.sp_ptxLight, sa.sp_idLightUVMap, 1.0f, 1.0f, 0.0f, 0.0f);
      break;
    default:
      break;
  }
}
