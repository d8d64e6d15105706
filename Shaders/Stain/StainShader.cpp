/*
 * Draws a stain layer in one pass that multiplies what is already on screen. Render validates the
 * arguments, sets the blend state, binds mask, stains and detail to samplers 0 to 2, and gathers
 * the constants in one block that is uploaded just before the draw. A texture that cannot be bound
 * leaves its layer with an identity mapping, so the constants are filled either way.
 * GetShaderState describes the same layer to code that asks for its textures without drawing.
 */
#include "Shaders/Stain/StainShader.h"
#include "Shaders/Stain/StainShaderArgs.h"
#include "Shaders/ProgramConstants.h"
#include "Shaders/StandardSetState.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cstring>

// The registers of "Shaders/StainShader.vsh" and ".psh".
#define STN_VERTEX_REGISTERS 18
#define STN_PIXEL_REGISTERS 21
// The mask and stains mappings take two registers each, 10 to 11 and 12 to 13, because they can
// rotate. The detail mapping has only stretch and offset and fits into 14; the three plane
// selections follow at 15 to 17. These numbers must agree with the vertex program.
#define STN_VS_MASK_MAPPING 10
#define STN_VS_STAINS_MAPPING 12
#define STN_VS_DETAIL_MAPPING 14
#define STN_VS_MASK_PLANE 15
#define STN_VS_STAINS_PLANE 16
#define STN_VS_DETAIL_PLANE 17
#define STN_PS_STAINS 0
#define STN_PS_BACKLIGHT 1
#define STN_PS_DETAIL_FADE_ANGLE 2
#define STN_PS_VIEWER 3
#define STN_PS_FOG 12
#define STN_PS_HAZE 16

CStainShader::CStainShader() { sh_psapPrototype = shaObtainArgsPrototype<CStainShaderArgs>(); }

CDataType *CStainShader::mdGetDataType(void) const { return mdTypeOf<CStainShader>(); }

// With arguments of another class or no state to fill it returns at once and writes nothing, so
// the caller's state stays as it was.
void CStainShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  CStainShaderArgs *pssa = dynamic_cast<CStainShaderArgs *>(psa);
  if (pssa == nullptr || pss == nullptr) return;
  CStainShaderArgs &sa = *pssa;
  pss->iMaxBones = shaStandardSetBoneLimit();
  pss->bOpaque = FALSE;
  pss->bDoubleSided = FALSE;
  pss->bFullBright = TRUE;
  pss->bInstancing = FALSE;
  pss->bOccluding = FALSE;
  pss->fAlphaThreshold = -1.0f;
  pss->eBlendType = GFU_BT_SHADE;
  pss->eDepthCompare = GFX_LESS_EQUAL;
  // The kind picks which layer is reported: stains as the diffuse texture, detail as the detail
  // map and the blend mask as the shade texture. Stretch and offset go along, but the rotations of
  // the mask and stains are not part of the report.
  switch (iKind) {
    case TMM_DIFFUSE:
      shaReportStateTexture(pss, shaResolveTextureRef(sa.sp_ptxStains.value), sa.sp_idStnUVMap.value,
                            sa.sp_fStnStretchU.value, sa.sp_fStnStretchV.value, sa.sp_fStnOffsetU.value,
                            sa.sp_fStnOffsetV.value);
      break;
    case TMM_DETAILMAP:
      shaReportStateTexture(pss, shaResolveTextureRef(sa.sp_ptxDetail.value), sa.sp_idDetUVMap.value,
                            sa.sp_fDetStretchU.value, sa.sp_fDetStretchV.value, sa.sp_fDetOffsetU.value,
                            sa.sp_fDetOffsetV.value);
      break;
    case TMM_SHADE:
      shaReportStateTexture(pss, shaResolveTextureRef(sa.sp_ptxBlendMask.value), sa.sp_idMaskUVMap.value,
                            sa.sp_fMaskStretchU.value, sa.sp_fMaskStretchV.value, sa.sp_fMaskOffsetU.value,
                            sa.sp_fMaskOffsetV.value);
      break;
    default: shaReportNoStateTexture(pss); break;
  }
}

namespace {

// The register counts size both arrays and also serve as the upload counts, so a new register
// needs its count raised first.
typedef SShaderProgramConstants<STN_VERTEX_REGISTERS, STN_PIXEL_REGISTERS> SStainConstants;

// A rotated layer (mask, stains): its texture, UV channel and mapping, or
// the white default and the identity; and its plane selection.
void BindRotatedLayer(INDEX iSampler, INDEX iInput, BOOL bSRGB, Ptr<CTexture> &ptx, const IDENT &idUVMap,
                      FLOAT fRotation, FLOAT fStretchU, FLOAT fStretchV, FLOAT fOffsetU, FLOAT fOffsetV,
                      FLOAT *pfMapping, FLOAT *pfPlane) {
  if (shaBindStandardTexture(iSampler, shaResolveTextureRef(ptx), idUVMap, bSRGB, GFX_ROLE_MASK, iInput)) {
    shaMakeUVTransform(fRotation, 0.5f, 0.5f, fStretchU, fStretchV, fOffsetU, fOffsetV, pfMapping);
  } else {
    // Copies the whole identity array, so pfMapping needs room for all of it.
    memcpy(pfMapping, sha_afIdentityUVMapping, sizeof(sha_afIdentityUVMapping));
  }
  // Runs for a missing texture as well, so the plane registers are filled in both cases.
  shaGetPlanarMapping(idUVMap, pfPlane);
}

}  // namespace

// Returns 0 for a draw that does not apply and -1 when the programs cannot draw. The blend and
// depth state is set before the program test, so it has already changed when -1 is returned.
INDEX CStainShader::Render(CShaderArgs *psa, ULONG ulFlags) {
  CStainShaderArgs *pssa = dynamic_cast<CStainShaderArgs *>(psa);
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The software device blends by alpha only: a layer that must multiply
  // what lies beneath would cover it instead, so it draws nothing there.
  if ((ulFlags & 1) || pssa == nullptr || pgd == nullptr || gfx_gaCurrentAPI != GFX_API_OGL) return 0;
  CStainShaderArgs &sa = *pssa;
  // Must precede the constants: it keeps the backlight angle within 0..90 and reduces the
  // rotations that are used below.
  sa.Validate();
  static const IDENT idScope("Stain");
  CProfileScope ps(idScope);
  const FLOAT fFade = shaGetFadeFactor();
  // A fully faded layer would leave the surface as it is, and the lightmap view leaves the layer
  // out.
  if (fFade <= 0.0f || renGetCurrentView().vrc_eRenderingMode == RSM_LIGHTMAPS) return 0;

  // Twice the source times the destination: 0.5 changes nothing.
  pgd->SetBlendType(GFU_BT_SHADE);
  pgd->EnableDepthTest();
  // The layer is tested against depth but writes none, so it leaves the depth of the surfaces
  // beneath unchanged.
  pgd->DisableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  const SStainShaderPrograms &ssp = sha_sspStainShader;
  if (!shaCanDrawWithPrograms(ssp.ssp_iVertexProgram, ssp.ssp_iPixelProgram)) return -1;

  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  shaBindStream(1, SHA_NORMAL);
  pgd->SetProgram(GFX_VERTEX_PROG, ssp.ssp_iVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, ssp.ssp_iPixelProgram);

  SStainConstants sc;
  // The first number is the sampler, the second the vertex input. Inputs 0 and 1 hold position and
  // normal, 2 the mask, 3 and 4 the skinning data, 5 the stains and 6 the detail. The mask is
  // bound without sRGB conversion because it holds weights, not colour.
  BindRotatedLayer(0, 2, FALSE, sa.sp_ptxBlendMask.value, sa.sp_idMaskUVMap.value, sa.sp_fMaskRotation.value,
                   sa.sp_fMaskStretchU.value, sa.sp_fMaskStretchV.value, sa.sp_fMaskOffsetU.value,
                   sa.sp_fMaskOffsetV.value, sc.VS(STN_VS_MASK_MAPPING), sc.VS(STN_VS_MASK_PLANE));
  BindRotatedLayer(1, 5, TRUE, sa.sp_ptxStains.value, sa.sp_idStnUVMap.value, sa.sp_fStnRotation.value,
                   sa.sp_fStnStretchU.value, sa.sp_fStnStretchV.value, sa.sp_fStnOffsetU.value,
                   sa.sp_fStnOffsetV.value, sc.VS(STN_VS_STAINS_MAPPING), sc.VS(STN_VS_STAINS_PLANE));
  // At a strength of 0.001 or less the detail texture is not even resolved; the null sends the
  // binding to its failure branch.
  CTexture *ptxDetail = sa.sp_fDetStrength.value > 0.001f ? shaResolveTextureRef(sa.sp_ptxDetail.value) : nullptr;
  if (shaBindStandardTexture(2, ptxDetail, sa.sp_idDetUVMap.value, TRUE, GFX_ROLE_DIFFUSE, 6)) {
    SStainConstants::Set(sc.VS(STN_VS_DETAIL_MAPPING), sa.sp_fDetStretchU.value, sa.sp_fDetStretchV.value,
                sa.sp_fDetOffsetU.value, sa.sp_fDetOffsetV.value);
  } else {
    // Stretch 1 and offset 0 leave the coordinates as they are.
    SStainConstants::Set(sc.VS(STN_VS_DETAIL_MAPPING), 1, 1, 0, 0);
  }
  shaGetPlanarMapping(sa.sp_idDetUVMap.value, sc.VS(STN_VS_DETAIL_PLANE));

  // The result is uploaded below as vertex boolean 0, so the program's skinning branch follows
  // what was really bound.
  const BOOL bSkinned = shaBindSkinning(3, 4);
  shaPutObjectMatrices(sc.spc_afVertex);

  const Color3f &vStains = sa.sp_vcolStains.value, &vBacklight = sa.sp_vcolBacklight.value;
  SStainConstants::Set(sc.PS(STN_PS_STAINS), vStains.r, vStains.g, vStains.b, 1);
  SStainConstants::Set(sc.PS(STN_PS_BACKLIGHT), vBacklight.r, vBacklight.g, vBacklight.b, 0);
  // The angle is passed as a share of 90 degrees: 60 gives about 0.667, 90 gives 1.
  SStainConstants::Set(sc.PS(STN_PS_DETAIL_FADE_ANGLE), sa.sp_fDetStrength.value, fFade,
                       sa.sp_iBacklitAngle.value / 90.0f, 0);
  const Vector3f &vViewer = renGetCurrentView().vrc_vViewerPosition;
  SStainConstants::Set(sc.PS(STN_PS_VIEWER), vViewer.x, vViewer.y, vViewer.z, 1);
  // The fog values go into the float block, while the result switches fog through pixel boolean 2.
  const BOOL bFogged = shaGetFogConstants(sc.PS(STN_PS_FOG));
  shaGetHazeConstants(sc.PS(STN_PS_HAZE));

  // Uploads whole blocks, so every sc.VS and sc.PS write has to come before these calls.
  pgd->SetVertexProgramConstantsF(0, STN_VERTEX_REGISTERS, sc.spc_afVertex);
  pgd->SetVertexProgramConstantsB(0, 1, &bSkinned);
  pgd->SetPixelProgramConstantsF(0, STN_PIXEL_REGISTERS, sc.spc_afPixel);
  pgd->SetPixelProgramConstantsB(2, 1, &bFogged);
  shaDrawPrimitives();
  return 1;
}
