// The cube-reflection shader's one pass: textures, mappings and constants,
// then the pixel variation of the maps in use.

#include "Shaders/CubeReflection/CubeReflectionShader.h"
#include "Shaders/CubeReflection/CubeReflectionShaderArgs.h"
#include "Shaders/DrawWithoutPrograms.h"
#include "Shaders/ProgramConstants.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <cmath>
#include <cstring>

// The registers of "Shaders/CubeReflectionShader.vsh" and ".psh".
#define CRS_VERTEX_REGISTERS 15
#define CRS_PIXEL_REGISTERS 21
// The mappings follow the object matrices, which are written from the start of the same array.
// Normal and gloss have room for two registers each, 10 to 11 and 12 to 13, and detail takes 14,
// the last of the 15.
#define CRS_VS_NORMAL_MAPPING 10
#define CRS_VS_GLOSS_MAPPING 12
#define CRS_VS_DETAIL_MAPPING 14
#define CRS_PS_REFLECTION 0
#define CRS_PS_VIEWER_BLUR 1
#define CRS_PS_FRESNEL 2
#define CRS_PS_OFFSET_RATIOS 3
#define CRS_PS_HDR 4
// The fog and haze helpers write through bare pointers, so the gaps must fit what they fill: four
// registers from 12, two from 16, then the height map at 18.
#define CRS_PS_FOG 12
#define CRS_PS_HAZE 16
#define CRS_PS_HEIGHT_MAP 18
#define CRS_PS_BUMP 19

namespace {

// The constants of the draw and the pixel variation of the maps in use.
struct SCubeReflectionConstants : SShaderProgramConstants<CRS_VERTEX_REGISTERS, CRS_PIXEL_REGISTERS> {
  // Starts at 0 and gains bits as maps are bound. With two bits it reaches 3 at most, which stays
  // inside the four pixel programs.
  INDEX cc_iVariation = 0;
};

// The environment on sampler 1; returns the blur. A texture that is not a
// cube map is reported, and the white cube stands in for it: a flat texture
// sampled as a cube gives nothing defined.
FLOAT BindReflectionMap(CCubeReflectionShaderArgs &sa, const Color4f &colReflection) {
  CTexture *ptx = shaResolveTextureRef(sa.sp_ptxReflection.value);
  const BOOL bColored = colReflection.r > 0.0f || colReflection.g > 0.0f || colReflection.b > 0.0f;
  // A colour with no channel above zero skips the environment map, and like an unassigned map it
  // falls through to the white cube without a report.
  if (ptx != nullptr && bColored) {
    if (ptx->GetFlags() & TXF_CUBEMAP) {
      shaSetTexture(1, ptx, FALSE, gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE_CUBE]);
      // The argument's 0..1 becomes 0..8 for the pixel program; a blur of 0.5 gives 4.
      return sa.sp_fReflBlur.value * 8.0f;
    }
    shaReportShaderProblem("Cube Reflection shader", "Reflection texture has to be a cube-map", ptx);
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  // White in RGBE.
  pgd->SetTexture(1, gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE_CUBE], FALSE);
  // The cube is set on the device directly, so its filtering and wrapping are set here too. It is
  // uniform, hence the blur of 0.
  pgd->SetTextureFiltering(1, GFX_BILINEAR, 1, 0.0f);
  pgd->SetTextureWrapping(1, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  return 0.0f;
}

// Normal, height, detail and gloss maps with their mappings and strengths.
void BindSurfaceMaps(CCubeReflectionShaderArgs &sa, SCubeReflectionConstants &cc) {
  const IDENT idNormalUVMap = sa.sp_idNormalUVMap.value;
  // An empty UV map ID gives the identity mapping and, further down, also drops the height map and
  // with it the parallax.
  const BOOL bNormalUVMap = idNormalUVMap != IDENT();
  if (bNormalUVMap) {
    shaMakeUVTransform(sa.sp_fNormRotation.value, 0.5f, 0.5f, sa.sp_fNormStretchU.value, sa.sp_fNormStretchV.value,
                       sa.sp_fNormOffsetU.value, sa.sp_fNormOffsetV.value, cc.VS(CRS_VS_NORMAL_MAPPING));
  } else {
    memcpy(cc.VS(CRS_VS_NORMAL_MAPPING), sha_afIdentityUVMapping, sizeof(sha_afIdentityUVMapping));
  }
  const FLOAT fNormal = sa.sp_fBumpStrength.value * 0.1f;
  // A bump strength of 1 becomes 0.1. Below a strength of 0.01 the map is not even looked up, so
  // it cannot select the costlier variation by itself.
  CTexture *ptxNormal = fNormal > 0.001f ? shaResolveTextureRef(sa.sp_ptxNormal.value) : nullptr;
  const BOOL bNormalMap = shaBindStandardTexture(2, ptxNormal, idNormalUVMap, FALSE, GFX_ROLE_NORMALMAP, 5);
  if (bNormalMap) cc.cc_iVariation |= SHA_CUBEREFLECTION_NORMAL_MAP;

  // The height map: size, occlusion use, depth; bias and parallax distance.
  FLOAT afHeightMap[4] = {1, 1, 1, 0};
  // The default bias of 5 becomes 0.025.
  FLOAT fBias = sa.sp_fHeightBias.value * 0.005f, fDistanceTerm = 0.0f;
  CTexture *ptxHeight = bNormalUVMap ? shaResolveTextureRef(sa.sp_ptxHeight.value) : nullptr;
  // Both maps lie on the normal UV map, so the height map asks for 5 only when no normal map was
  // bound with it.
  if (shaBindStandardTexture(3, ptxHeight, idNormalUVMap, FALSE, GFX_ROLE_MASK, bNormalMap ? -1 : 5)) {
    afHeightMap[0] = (FLOAT)ptxHeight->GetWidth();
    afHeightMap[1] = (FLOAT)ptxHeight->GetHeight();
    const TexFormat tf = ptxHeight->GetFormat();
    if (shaIsAlphaFormat(tf)) {
      afHeightMap[3] = sa.sp_fHeightDepth.value;
      if (sha_iParallaxMappingMethod > 0 && fBias > 0.0f) {
        cc.cc_iVariation |= SHA_CUBEREFLECTION_PARALLAX;
        const FLOAT fSteps = (FLOAT)sha_iParallaxMaxDistance;
        // Validate has brought the setting into 1..3. With the default bias of 0.025, a setting of
        // 2 gives 8 * 0.025 * 4 = 0.8 and 3 gives 1.8.
        fDistanceTerm = 8.0f * fBias * fSteps * fSteps;
      }
      // This format holds alpha alone, so there is depth to read but no occlusion.
      if (tf == TXF_A8) afHeightMap[2] = 0.0f;
    }
  } else {
    // The register then holds 1, 1, 0, 0: a harmless size, with neither occlusion nor depth, and
    // the zero bias leaves no offset.
    fBias = 0.0f;
    afHeightMap[2] = 0.0f;
  }
  SCubeReflectionConstants::Set(cc.PS(CRS_PS_HEIGHT_MAP), afHeightMap[0], afHeightMap[1], afHeightMap[2],
                                afHeightMap[3]);

  const FLOAT fDetail = sa.sp_fDetStrength.value * 0.1f;
  CTexture *ptxDetail = fDetail > 0.001f ? shaResolveTextureRef(sa.sp_ptxDetail.value) : nullptr;
  if (shaBindStandardTexture(4, ptxDetail, sa.sp_idDetailUVMap.value, FALSE, GFX_ROLE_NORMALMAP, 6)) {
    SCubeReflectionConstants::Set(cc.VS(CRS_VS_DETAIL_MAPPING), sa.sp_fDetStretchU.value, sa.sp_fDetStretchV.value,
                                  sa.sp_fDetOffsetU.value, sa.sp_fDetOffsetV.value);
    // The same bit as for the normal map, since its program is built with both macros; either map
    // alone is enough to select it.
    cc.cc_iVariation |= SHA_CUBEREFLECTION_NORMAL_MAP;
  } else {
    SCubeReflectionConstants::Set(cc.VS(CRS_VS_DETAIL_MAPPING), 1, 1, 0, 0);
  }
  SCubeReflectionConstants::Set(cc.PS(CRS_PS_BUMP), fNormal, fDetail, fBias, fDistanceTerm);

  const FLOAT fNormU = sa.sp_fNormStretchU.value, fNormV = sa.sp_fNormStretchV.value;
  // Gloss and detail stretches are set against those of the normal map, U and V apart, so that an
  // offset found in its coordinates can be carried over to theirs.
  SCubeReflectionConstants::Set(cc.PS(CRS_PS_OFFSET_RATIOS), shaStretchRatio(sa.sp_fGlosStretchU.value, fNormU),
                                shaStretchRatio(sa.sp_fGlosStretchV.value, fNormV),
                                shaStretchRatio(sa.sp_fDetStretchU.value, fNormU),
                                shaStretchRatio(sa.sp_fDetStretchV.value, fNormV));

  if (shaBindStandardTexture(0, shaResolveTextureRef(sa.sp_ptxGloss.value), sa.sp_idGlossUVMap.value, FALSE,
                             GFX_ROLE_MASK, 7)) {
    shaMakeUVTransform(sa.sp_fGlosRotation.value, 0.5f, 0.5f, sa.sp_fGlosStretchU.value, sa.sp_fGlosStretchV.value,
                       sa.sp_fGlosOffsetU.value, sa.sp_fGlosOffsetV.value, cc.VS(CRS_VS_GLOSS_MAPPING));
  } else {
    memcpy(cc.VS(CRS_VS_GLOSS_MAPPING), sha_afIdentityUVMapping, sizeof(sha_afIdentityUVMapping));
  }
}

// Binds the streams, maps and programs and draws; -1 when the programs
// cannot draw.
INDEX DrawWithPrograms(CCubeReflectionShaderArgs &sa, GfuBlendType gbt, const Color4f &colReflection) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!shaIsStreamSet(SHA_TANGENT)) {
    shaReportShaderProblem("CubeReflection shader", "Tangent map has to be set", nullptr);
  }
  // Earlier bindings are dropped before the new ones. Position, normal and tangent take 0 to 2 and
  // skinning 3 and 4, so the UV maps start at 5.
  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  shaBindStream(1, SHA_NORMAL);
  shaBindStream(2, SHA_TANGENT);

  SCubeReflectionConstants cc;
  const FLOAT fBlur = BindReflectionMap(sa, colReflection);
  BindSurfaceMaps(sa, cc);
  const BOOL bSkinned = shaBindSkinning(3, 4);
  const SCubeReflectionShaderPrograms &csp = sha_cspCubeReflectionShader;
  // Must come after BindSurfaceMaps, which settles the variation.
  const INDEX iPixel = csp.csp_aiPixelPrograms[cc.cc_iVariation];
  // Leaves before any constants are sent, though streams and textures are already bound; the
  // caller still resets the surface states.
  if (!shaCanDrawWithPrograms(csp.csp_iVertexProgram, iPixel)) return -1;

  shaPutObjectMatrices(cc.spc_afVertex);
  SCubeReflectionConstants::Set(cc.PS(CRS_PS_REFLECTION), colReflection.r, colReflection.g, colReflection.b,
                                colReflection.a);
  const Vector3f &vViewer = renGetCurrentView().vrc_vViewerPosition;
  SCubeReflectionConstants::Set(cc.PS(CRS_PS_VIEWER_BLUR), vViewer.x, vViewer.y, vViewer.z, fBlur);
  const FLOAT *afDest = shaGetCubeReflectionFresnelDest(gbt);
  SCubeReflectionConstants::Set(cc.PS(CRS_PS_FRESNEL), sa.sp_fFresnelTerm.value, afDest[0], afDest[1], afDest[2]);
  SCubeReflectionConstants::Set(cc.PS(CRS_PS_HDR), shaGetHDROutputScale(gbt), 0, 0, 0);
  const BOOL bFogged = shaGetFogConstants(cc.PS(CRS_PS_FOG));
  shaGetHazeConstants(cc.PS(CRS_PS_HAZE));

  pgd->SetProgram(GFX_VERTEX_PROG, csp.csp_iVertexProgram);
  pgd->SetVertexProgramConstantsF(0, CRS_VERTEX_REGISTERS, cc.spc_afVertex);
  pgd->SetVertexProgramConstantsB(0, 1, &bSkinned);
  pgd->SetProgram(GFX_PIXEL_PROG, iPixel);
  pgd->SetPixelProgramConstantsF(0, CRS_PIXEL_REGISTERS, cc.spc_afPixel);
  pgd->SetPixelProgramConstantsB(2, 1, &bFogged);
  return shaDrawSurface();
}

}  // namespace

INDEX CCubeReflectionShader::Render(CShaderArgs *psa, ULONG ulFlags) {
  CCubeReflectionShaderArgs *pcsa = dynamic_cast<CCubeReflectionShaderArgs *>(psa);
  CGfxDevice *pgd = gfx_pGfxDevice;
  // All of these count as nothing to draw and give 0, which is distinct from the -1 for programs
  // that cannot draw.
  if ((ulFlags & 1) || pcsa == nullptr || pgd == nullptr || gfx_gaCurrentAPI == GFX_API_NULL) return 0;
  CCubeReflectionShaderArgs &sa = *pcsa;
  sa.Validate();
  // A canvas being drawn into cannot be read at the same time.
  CTexture *ptxReflection = shaResolveTextureRef(sa.sp_ptxReflection.value);
  if (ptxReflection != nullptr && ptxReflection->HasCanvas()) return 0;
  static const IDENT idScope("CubeReflection");
  CProfileScope ps(idScope);

  GfuBlendType gbt = sa.sp_eBlendType.value;
  COLOR colWhite = 0xFFFFFFFFUL;
  // -1 stands for no alpha test; it cannot be mistaken for a real threshold, as Validate keeps
  // those within 0..1.
  FLOAT fThreshold = sa.sp_bAlphaTest.value ? sa.sp_fAlphaThreshold.value : -1.0f;
  // colWhite merely fills the colour parameter. The coating's own colour is a Color4f and is faded
  // by hand below.
  const FLOAT fFade = shaApplyDistanceFade(gbt, colWhite, fThreshold);
  if (fFade <= 0.0f) return 0;
  Color4f colReflection = sa.sp_vcolReflection.value;
  if (fFade < 1.0f && gbt != GFU_BT_OPAQUE) {
    // Colour falls with the square of the fade and alpha in proportion: at a fade of 0.5, a red of
    // 0.8 drops to 0.2 and an alpha of 1 to 0.5.
    const FLOAT fFade2 = fFade * fFade;
    colReflection = Color4f(colReflection.r * fFade2, colReflection.g * fFade2, colReflection.b * fFade2,
                            colReflection.a * fFade);
  }
  // Uses the blend type and threshold as they stand after the fade call. Both branches below run
  // on to the matching reset, even when the draw fails, so no surface state leaks into the next
  // draw.
  shaSetSurfaceStates(gbt, fThreshold, sa.sp_bDoubleSided.value, sa.sp_eDepthCompare.value);

  INDEX ctDraws;
  if (gfx_gaCurrentAPI == GFX_API_SWR) {
    // No cube maps there: the coating in its colour.
    const FLOAT afColor[4] = {colReflection.r, colReflection.g, colReflection.b, colReflection.a};
    ctDraws = shaDrawTexturedWithoutPrograms(nullptr, IDENT(), afColor);
  } else {
    ctDraws = DrawWithPrograms(sa, gbt, colReflection);
  }
  shaResetSurfaceStates();
  return ctDraws;
}
