// The architecture shader's colour drawing and baking: the first pass with
// the ambient light, then one additive pass per further dynamic light.

#include "Game/Project/Shaders/Architecture/ArchitectureShader.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShaderArgs.h"
#include "Game/Project/Shaders/Architecture/ArchitectureShaderService.h"
#include "Game/Project/Shaders/LitShaderPasses.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <cstring>

// Register 34, the planar selector of the shade texture, is the last vertex register written
// below, so 35 is the smallest count that holds them all. The arrays and the uploads both take
// their size from these two counts.
#define ARCH_VERTEX_REGISTERS 35
#define ARCH_PIXEL_REGISTERS 50

namespace {

// The constants of one draw, by register.
struct SArchitectureConstants {
  FLOAT ac_afVertex[ARCH_VERTEX_REGISTERS * 4];
  FLOAT ac_afPixel[ARCH_PIXEL_REGISTERS * 4];
  // In upload order: a shared-exponent bake, a gamma bake, fog.
  BOOL ac_abPixel[3];

  // Gives the first of a register's four floats, with no range check: VS(18)[1] is float 18 * 4 +
  // 1 = 73 of the array.
  FLOAT *VS(INDEX i) { return ac_afVertex + i * 4; }
  FLOAT *PS(INDEX i) { return ac_afPixel + i * 4; }
  static void Set4(FLOAT *pf, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) {
    pf[0] = f0;
    pf[1] = f1;
    pf[2] = f2;
    pf[3] = f3;
  }
};

// A two-register UV transform about the texture's centre, or the identity
// rows when the texture is not used.
void MakeMapping(BOOL bUsed, FLOAT fRotation, FLOAT fStretchU, FLOAT fStretchV, FLOAT fOffsetU, FLOAT fOffsetV,
                 FLOAT *pf) {
  // Either way eight floats are written, so the caller must keep two registers free: a mapping put
  // at VS(10) also fills VS(11).
  if (bUsed) {
    shaMakeUVTransform(fRotation, 0.5f, 0.5f, fStretchU, fStretchV, fOffsetU, fOffsetV, pf);
    return;
  }
  static const FLOAT afIdentity[8] = {1, 0, 0, 0, 0, 1, 0, 0};
  memcpy(pf, afIdentity, sizeof(afIdentity));
}

// A one-register mapping (stretch, offset), or (1, 1, 0, 0) when not used.
void MakeStretchOffset(BOOL bUsed, FLOAT fStretchU, FLOAT fStretchV, FLOAT fOffsetU, FLOAT fOffsetV, FLOAT *pf) {
  if (bUsed) {
    SArchitectureConstants::Set4(pf, fStretchU, fStretchV, fOffsetU, fOffsetV);
  } else {
    SArchitectureConstants::Set4(pf, 1, 1, 0, 0);
  }
}

}  // namespace

// Returns the number of draws made, 0 when there is nothing to draw, or -1 when a bake could not
// begin or the programs cannot draw yet. The constants are gathered in one local block while
// feature bits are collected; the bits then choose the programs, and the block is uploaded once
// before the first pass.
INDEX CArchitectureShader::Render(CShaderArgs *psa, ULONG ulFlags) {
  CArchitectureShaderArgs *paa = dynamic_cast<CArchitectureShaderArgs *>(psa);
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The cast gives null for arguments of another class, so those draw nothing.
  if (paa == nullptr || pgd == nullptr) return 0;
  CArchitectureShaderArgs &sa = *paa;
  sa.Validate();
  static const IDENT idScope("Architecture"), idPasses("Passes");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idScope);
  shaSetSurfaceStates(GFU_BT_OPAQUE, -1.0f, FALSE, GFX_LESS_EQUAL);

  const BOOL bBaking = (ulFlags & PRJ_RENDER_BAKING) != 0;
  const BOOL bLit = (ulFlags & PRJ_RENDER_ANY_LIGHTS) != 0;
  const BOOL bMapped = (ulFlags & PRJ_RENDER_MAPPED_TEXTURES) != 0;
  if (bBaking && prjIsEmptyBake(ulFlags)) return 0;

  // The software device has no programs: the first layer, unlit.
  if (gfx_gaCurrentAPI != GFX_API_OGL) {
    if (gfx_gaCurrentAPI == GFX_API_NULL || bBaking) return 0;
    CTexture *ptx = bMapped ? shaResolveTextureRef(sa.sp_ptxDiffuse1.value) : nullptr;
    const INDEX ctDraws = prjDrawWithoutPrograms(ptx, sa.sp_idDiffuse1UVMap.value);
    shaResetSurfaceStates();
    return ctDraws;
  }

  // Clears all sixteen stream slots, so that none bound by an earlier draw stays active; it has to
  // come before the first bind below.
  pgd->ResetStreams(0xFFFF);
  shaBindStream(8, SHA_NORMAL);
  shaBindStream(9, SHA_TANGENT);

  SArchitectureConstants ac;
  // Registers that a path does not fill go up as zeros, such as fog and haze in a bake, or the
  // ambient coefficients when there is a light map.
  memset(&ac, 0, sizeof(ac));
  INDEX iFeatures = 0;
  const INDEX ctInstances = shaGetInstanceCount();
  // The neutral ambient multiplier; it is replaced only for a lit surface with a light map.
  ac.VS(18)[1] = 1.0f;
  if (ctInstances > 0) {
    // 0x400 is bit 10, matching stream 10, which gets the instance matrices on the next line; 64
    // bytes is one matrix of sixteen floats.
    pgd->SetInstancing(0x400, ctInstances);
    shaBindInstanceBuffer(10, GFX_FLOAT4x4, 0, 64);
    ac.VS(18)[0] = (FLOAT)shaGetVertexCount();
  }

  Matrix44f mSavedProjection;
  BOOL bFogged = FALSE;
  if (!bBaking) {
    if (ctInstances > 0) iFeatures |= PRJ_ARCH_INSTANCING;
    shaBindStream(0, SHA_POSITION);
    const Vector2f vScreen = shaBindFastLightBuffer(7, GFU_BT_OPAQUE, bLit);
    ac.PS(0)[0] = vScreen.x;
    ac.PS(0)[1] = vScreen.y;
    memcpy(ac.VS(0), &pgd->GetObjectToClipMatrix().m00, 16 * sizeof(FLOAT));
    bFogged = shaGetFogConstants(ac.PS(12));
    shaGetHazeConstants(ac.PS(16));
    // Only a real fast-light buffer enters the ambient light; the stand-in
    // texture would scale it.
    const CViewRenCmd &vrc = renGetCurrentView();
    // Register 1 gets only its last component here. The others follow once the normal maps are
    // known, and that write has to keep this value.
    ac.PS(1)[3] = bLit && vrc.vrc_iFastLightTexture != 0 && vrc.vrc_eRenderingMode != RSM_FULLBRIGHT ? 1.0f : 0.0f;
  } else {
    // The saved projection is filled only on this path, so the restore at the end also depends on
    // bBaking. A failed start leaves early and has to undo the surface states and instancing
    // itself.
    if (!prjBeginShadowBake("Architecture shader", sa, 10, mSavedProjection)) {
      shaResetSurfaceStates();
      pgd->ResetInstancing();
      return -1;
    }
    memcpy(ac.VS(0), &pgd->gd_mAdjustedProjection.m00, 16 * sizeof(FLOAT));
    iFeatures |= PRJ_ARCH_BAKING;
  }

  // Textures in their order; each is used when set, named by a UV map and
  // allowed by the flags (mapped textures, or light maps for the light map).
  auto Bind = [&](CShaderArgValTexture &tex, const CShaderArgValUVMap &uv, INDEX iSampler, BOOL bSRGB,
                  GfxTextureRole gtr, INDEX iInput, BOOL bAllowed) {
    // A texture that is not allowed is passed on as null rather than skipped, so the binder still
    // runs for its sampler. The result tells the caller whether to use the real mapping or the
    // identity.
    CTexture *ptx = bAllowed ? shaResolveTextureRef(tex.value) : nullptr;
    return shaBindStandardTexture(iSampler, ptx, uv.value, bSRGB, gtr, iInput);
  };
  // The mappings fill vertex registers 7 to 17 without a gap: first diffuse 7-8, first normal 9,
  // mask 10-11, second diffuse 12-13, second normal 14, shade 15-16 and light map 17. Widening one
  // of them would overwrite its neighbour.
  const BOOL bMask = Bind(sa.sp_ptxMask, sa.sp_idMaskUVMap, 2, FALSE, GFX_ROLE_MASK, 3, bMapped);
  MakeMapping(bMask, sa.sp_fMaskRotation.value, sa.sp_fMaskStretchU.value, sa.sp_fMaskStretchV.value,
              sa.sp_fMaskOffsetU.value, sa.sp_fMaskOffsetV.value, ac.VS(10));
  const BOOL bShade = prjBindShadeTexture(6, bMapped ? shaResolveTextureRef(sa.sp_ptxShade.value) : nullptr,
                                          sa.sp_idShadeUVMap.value, TRUE, 7);
  MakeMapping(bShade, sa.sp_fShadeRotation.value, sa.sp_fShadeStretchU.value, sa.sp_fShadeStretchV.value,
              sa.sp_fShadeOffsetU.value, sa.sp_fShadeOffsetV.value, ac.VS(15));
  const BOOL bDiffuse1 = Bind(sa.sp_ptxDiffuse1, sa.sp_idDiffuse1UVMap, 0, TRUE, GFX_ROLE_DIFFUSE, 1, bMapped);
  MakeMapping(bDiffuse1, sa.sp_fDiffuse1Rotation.value, sa.sp_fDiffuse1StretchU.value, sa.sp_fDiffuse1StretchV.value,
              sa.sp_fDiffuse1OffsetU.value, sa.sp_fDiffuse1OffsetV.value, ac.VS(7));
  const BOOL bDiffuse2 = Bind(sa.sp_ptxDiffuse2, sa.sp_idDiffuse2UVMap, 3, TRUE, GFX_ROLE_DIFFUSE, 4, bMapped);
  MakeMapping(bDiffuse2, sa.sp_fDiffuse2Rotation.value, sa.sp_fDiffuse2StretchU.value, sa.sp_fDiffuse2StretchV.value,
              sa.sp_fDiffuse2OffsetU.value, sa.sp_fDiffuse2OffsetV.value, ac.VS(12));
  const BOOL bNormal1 = Bind(sa.sp_ptxNormal1, sa.sp_idNormal1UVMap, 1, FALSE, GFX_ROLE_NORMALMAP, 2, bMapped);
  MakeStretchOffset(bNormal1, sa.sp_fNormal1StretchU.value, sa.sp_fNormal1StretchV.value, sa.sp_fNormal1OffsetU.value,
                    sa.sp_fNormal1OffsetV.value, ac.VS(9));
  const BOOL bNormal2 = Bind(sa.sp_ptxNormal2, sa.sp_idNormal2UVMap, 4, FALSE, GFX_ROLE_NORMALMAP, 5, bMapped);
  MakeStretchOffset(bNormal2, sa.sp_fNormal2StretchU.value, sa.sp_fNormal2StretchV.value, sa.sp_fNormal2OffsetU.value,
                    sa.sp_fNormal2OffsetV.value, ac.VS(14));
  const BOOL bLightMaps = (ulFlags & PRJ_RENDER_LIGHT_MAPS) != 0;
  const BOOL bLightMap = Bind(sa.sp_ptxLight, sa.sp_idLightUVMap, 5, FALSE, GFX_ROLE_LIGHTMAP, 6, bLightMaps);
  // The light map's stretch and offset come from the texture itself, not from the arguments;
  // bLightMap must be tested first, since the pointer is followed here.
  const Vector4f vLightMapping = bLightMap ? sa.sp_ptxLight.value->GetUVMapping() : Vector4f(1, 1, 0, 0);
  ac.Set4(ac.VS(17), vLightMapping.x, vLightMapping.y, vLightMapping.z, vLightMapping.w);

  // Planar-mapping selectors.
  shaGetPlanarMapping(sa.sp_idDiffuse1UVMap.value, ac.VS(19));
  // The remaining selectors start at register 30 because the ambient coefficients are written from
  // register 20 on.
  shaGetPlanarMapping(sa.sp_idNormal1UVMap.value, ac.VS(30));
  shaGetPlanarMapping(sa.sp_idMaskUVMap.value, ac.VS(31));
  shaGetPlanarMapping(sa.sp_idDiffuse2UVMap.value, ac.VS(32));
  shaGetPlanarMapping(sa.sp_idNormal2UVMap.value, ac.VS(33));
  shaGetPlanarMapping(sa.sp_idShadeUVMap.value, ac.VS(34));

  // A normal map of strength 0 bumps nothing: it is not present.
  const BOOL bNormal1Present = bNormal1 && sa.sp_fNormal1Strength.value > 0.0f;
  const BOOL bNormal2Present = bNormal2 && sa.sp_fNormal2Strength.value > 0.0f;
  // The last component is read back and passed by value, which keeps the fast-light switch stored
  // earlier.
  ac.Set4(ac.PS(1), sa.sp_fNormal1Strength.value, sa.sp_fNormal2Strength.value, shaGetHDROutputScale(GFU_BT_OPAQUE),
          ac.PS(1)[3]);
  // Twelve floats fill registers 4 to 6; sixteen would run into register 7, where the first
  // diffuse mapping already stands.
  memcpy(ac.VS(4), &pgd->gd_mObject.m00, 12 * sizeof(FLOAT));
  const Vector3f &vViewer = pgd->gd_vViewPosition;
  ac.Set4(ac.PS(2), vViewer.x, vViewer.y, vViewer.z, 1.0f);
  shaGetShadowFilterConstants(ac.PS(32));

  if (bNormal1Present) iFeatures |= PRJ_ARCH_NORMAL_MAP_1;
  // The second layer needs its mask as well as its texture, and the second normal map needs that
  // layer and the first normal map. These are the same conditions under which the service declares
  // programs, so the index cannot land on a combination it left out.
  if (bMask && bDiffuse2) {
    iFeatures |= PRJ_ARCH_DIFFUSE_2;
    if (bNormal1Present && bNormal2Present) iFeatures |= PRJ_ARCH_NORMAL_MAP_2;
  }
  // Taken before the spherical harmonics bit can be set: 0x20 shifted by 5 is 1024, one past the
  // end of the pixel table. With the first normal map and the second layer the features are 0x03,
  // giving 0x60 plus the ambient code.
  INDEX iPixelIndex = (iFeatures << PRJ_ARCH_PIXEL_FEATURE_SHIFT) | SHA_LIGHT_AMBIENT;

  // Lighting: spherical harmonics without a light map, the ambient
  // modulator with one.
  BOOL bLightPasses = bLit;
  if (bLit) {
    shaPrepareObjectLights(!bLightMap);
    if (!bLightMap) {
      shaGetAmbientCoefficients(ac.VS(20));
      // Reaches the vertex index alone, as the pixel index is already formed.
      iFeatures |= PRJ_ARCH_SPHARMONICS;
    } else {
      ac.VS(18)[1] = shaGetAmbientMultiplier();
    }
    if (sha_bCombineLightPasses) {
      // Folds the first light into the ambient pass by adding its code to the low five bits. A
      // code of 0 means no light was set up, so no additive passes follow.
      const INDEX iCode = shaSetupNextLight(14, ac.PS(29), ac.PS(33), ulFlags);
      iPixelIndex |= iCode;
      bLightPasses = iCode != 0;
    }
  }
  // Shared-exponent texels of a bake cannot take added light.
  if (!prjBakeTakesLightPasses(ulFlags)) bLightPasses = FALSE;

  const SArchitectureShaderPrograms &asp = prj_aspArchitecturePrograms;
  const INDEX iVertexProgram = asp.asp_aiVertex[iFeatures];
  const INDEX iPixelProgram = asp.asp_aiPixel[iPixelIndex];
  // Stays -1 when the programs cannot draw, and the clean-up below still runs.
  INDEX ctDraws = -1;
  if (shaCanDrawWithPrograms(iVertexProgram, iPixelProgram)) {
    pgd->SetProgram(GFX_VERTEX_PROG, iVertexProgram);
    pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
    ac.ac_abPixel[0] = (ulFlags & PRJ_RENDER_BAKE_RGBE) != 0;
    ac.ac_abPixel[1] = (ulFlags & PRJ_RENDER_BAKE_GAMMA) != 0;
    ac.ac_abPixel[2] = bFogged;
    pgd->SetVertexProgramConstantsF(0, ARCH_VERTEX_REGISTERS, ac.ac_afVertex);
    pgd->SetPixelProgramConstantsF(0, ARCH_PIXEL_REGISTERS, ac.ac_afPixel);
    pgd->SetPixelProgramConstantsB(0, 3, ac.ac_abPixel);
    ctDraws = shaDrawSurface();
    if (bLightPasses) {
      // Clearing the low five bits keeps the features and drops the first pass's light code, so
      // each further pass can put in its own: 0x61 becomes 0x60.
      ctDraws += prjDrawLightPasses(asp.asp_aiPixel, iPixelIndex & ~0x1F, iVertexProgram, ac.ac_afPixel,
                                    ARCH_PIXEL_REGISTERS, ac.ac_abPixel, ulFlags);
    }
  }

  shaResetSurfaceStates();
  pgd->ResetInstancing();
  if (bBaking) pgd->SetProjection(mSavedProjection);
  if (prfIsProfilingActive() && ctDraws > 0) prfAddToScope(idPasses, (FLOAT)ctDraws);
  return ctDraws;
}
