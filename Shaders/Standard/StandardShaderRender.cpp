// The standard shader's colour drawing: the first pass with the ambient
// light, the first dynamic light and the further lights without shadow, then
// one additive pass per further dynamic light.

#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderService.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/LinearColor.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// Vertex registers run from 0 to 26 and pixel registers from 0 to 49. A constant placed beyond
// these needs a larger count here, since the counts size the arrays and the uploads.
#define SSR_VERTEX_REGISTERS 27
#define SSR_PIXEL_REGISTERS 50
// With the further lights of the first pass: three blocks of each kind.
#define SSR_EXTRA_LIGHTS_REGISTER 50
// One more light per kind costs 9 registers, 3 for each of the three kinds. With three per kind
// the total is 50 + 27 = 77.
#define SSR_ALL_PIXEL_REGISTERS (SSR_EXTRA_LIGHTS_REGISTER + 9 * SHA_STANDARD_EXTRA_PER_KIND)

namespace {

const FLOAT ssr_afIdentityMapping[8] = {1, 0, 0, 0, 0, 1, 0, 0};
typedef void (*FStandardMapping)(const CStandardShaderArgs &sa, FLOAT afMapping[8]);

// The constants of one draw, by register.
struct SStandardConstants {
  // Registers lie end to end with four floats each, so register 5 starts at float 20 and a block
  // can be uploaded in one call. The accessors do not check the index.
  FLOAT sc_afVertex[SSR_VERTEX_REGISTERS * 4];
  FLOAT sc_afPixel[SSR_ALL_PIXEL_REGISTERS * 4];
  BOOL sc_abPixel[3];

  FLOAT *VertexRegister(INDEX i) { return sc_afVertex + i * 4; }
  FLOAT *PixelRegister(INDEX i) { return sc_afPixel + i * 4; }
  void SetVertex(INDEX i, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) { Set4(VertexRegister(i), f0, f1, f2, f3); }
  void SetPixel(INDEX i, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) { Set4(PixelRegister(i), f0, f1, f2, f3); }
  // A UV transform's two registers: the texture's own where it is used,
  // else the identity.
  void SetMapping(INDEX iRegister, BOOL bUsed, const CStandardShaderArgs &sa, FStandardMapping pfMake) {
    FLOAT *pf = VertexRegister(iRegister);
    if (bUsed) {
      pfMake(sa, pf);
    } else {
      memcpy(pf, ssr_afIdentityMapping, sizeof(ssr_afIdentityMapping));
    }
  }
  static void Set4(FLOAT *pf, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) {
    pf[0] = f0;
    pf[1] = f1;
    pf[2] = f2;
    pf[3] = f3;
  }
};

// Scales a colour so that its largest component is 1 (black stays black).
Color3f NormalizeToMax(const Color3f &c) {
  // (0.5, 0.25, 2) becomes (0.25, 0.125, 1). The test for a positive maximum keeps black from
  // dividing by 0.
  const FLOAT fMax = std::max(c.r, std::max(c.g, c.b));
  return fMax > 0.0f ? c * (1.0f / fMax) : c;
}

// The description of the object being drawn, for reports: the renderable
// when one is being drawn, else the arguments.
template<class T> CString DescribeObject(const T *pob) {
  CDataType *pdt = pob->mdGetDataType();
  return CString::FromObjectAddress(pob, pdt != nullptr ? pdt->GetNameText() : "");
}
CString DescribeDrawnObject(const CShaderArgs &sa) {
  const CAspect *pas = renGetCurrentRenderable();
  return pas != nullptr ? DescribeObject(pas) : DescribeObject(&sa);
}

// The software device has no programs: it draws the base texture in the
// base colour, unlit, with the surface's blending.
INDEX RenderWithoutPrograms(CStandardShaderArgs &sa, GfuBlendType gbt, COLOR colBase, FLOAT fThreshold) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  shaSetSurfaceStates(gbt, fThreshold, sa.sp_bDoubleSided.value, sa.sp_eDepthCompare.value);
  pgd->ResetStreams(0xFFFF);
  shaBindStream(GFU_SSI_POS, SHA_POSITION);
  if (!shaBindStandardTexture(0, sa.sp_ptxBase.value.Get(), sa.sp_idBaseUVMap.value, TRUE, GFX_ROLE_DIFFUSE,
                              GFU_SSI_TEX)) {
    shaBindStream(GFU_SSI_TEX, -1);
  }
  gfuSetSimpleShader(GFU_SHD_POS_TEX);
  gfuSetSimpleColor(colBase);
  const INDEX ctDraws = shaDrawSurface();
  shaResetSurfaceStates();
  return ctDraws;
}

}  // namespace

// Works in stages: settle blending and fade, bind streams and textures while filling the
// constants, draw the first pass, then add the remaining lights one by one. Up to the surface
// states the function may return directly. After them it must run to the end, where states,
// instancing and the bake projection are put back, so a failure there sets the result to -1 and
// falls through instead of returning.
INDEX CStandardShader::Render(CShaderArgs *psa, ULONG ulFlags) {
  CStandardShaderArgs *pssa = dynamic_cast<CStandardShaderArgs *>(psa);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pssa == nullptr || pgd == nullptr) return 0;
  CStandardShaderArgs &sa = *pssa;
  sa.Validate();
  static const IDENT idScope("Standard"), idPasses("Passes");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idScope);

  const CViewRenCmd &vrc = renGetCurrentView();
  const BOOL bFullBrightMode = vrc.vrc_eRenderingMode == RSM_FULLBRIGHT;
  const BOOL bBaking = (ulFlags & SHA_RENDER_BAKING) != 0;
  // Any of the three bits in 0x700 asks for lighting; a full-bright surface stays unlit whatever
  // the flags say.
  const BOOL bLit = (ulFlags & 0x700UL) != 0 && !sa.sp_bFullBright.value;
  const BOOL bLightMaps = (ulFlags & SHA_RENDER_LIGHT_MAPS) != 0;
  const BOOL bMapped = (ulFlags & SHA_RENDER_MAPPED_TEXTURES) != 0;

  GfuBlendType gbt = sa.sp_eBlendType.value;
  COLOR colBase = sa.sp_colBase.value;
  FLOAT fThreshold = sa.sp_bAlphaTest.value ? sa.sp_fAlphaThreshold.value : -1.0f;
  FLOAT fFade = 1.0f;
  INDEX iShadowChannel = -1;
  if (bBaking) {
    static const IDENT idShadow("Shadow");
    // Looked up before any device state is touched, so that failing here needs no clean-up.
    iShadowChannel = shaFindMapChannel(idShadow);
    if (iShadowChannel < 0) {
      const CString strMessage =
        CString::PrintF("Cannot bake (%1) because \"Shadow\" UV-map doesn't exist", DescribeDrawnObject(sa));
      shaReportShaderProblem("Standard shader", strMessage, nullptr);
      return -1;
    }
    // RGBE keeps a shared exponent in the fourth channel, so blending two such values would give a
    // meaningless colour.
    if (ulFlags & SHA_RENDER_BAKE_RGBE) gbt = GFU_BT_OPAQUE;
  } else {
    // Only a draw into the view fades with distance. A bake skips this and keeps a fade of 1, so
    // its result does not depend on where the viewer stands.
    fFade = shaApplyDistanceFade(gbt, colBase, fThreshold);
    if (fFade <= 0.0f) return 0;
  }

  // The software device draws without programs; the null device not at all.
  if (gfx_gaCurrentAPI != GFX_API_OGL) {
    if (gfx_gaCurrentAPI == GFX_API_NULL) return 0;
    const INDEX ctDraws = RenderWithoutPrograms(sa, gbt, colBase, fThreshold);
    if (prfIsProfilingActive()) prfAddToScope(idPasses, (FLOAT)ctDraws);
    return ctDraws;
  }

  shaSetSurfaceStates(gbt, fThreshold, sa.sp_bDoubleSided.value, sa.sp_eDepthCompare.value);
  pgd->ResetStreams(0xFFFF);

  SStandardConstants sc;
  // Registers that no branch below fills reach the programs as 0, such as the occlusion and depth
  // entries of pixel register 11 when there is no height map.
  memset(&sc, 0, sizeof(sc));
  INDEX iFeatures = 0;

  // Normals and tangents come together.
  if (shaIsStreamSet(SHA_NORMAL)) {
    if (!shaIsStreamSet(SHA_TANGENT)) shaReportShaderProblem("Standard shader", "Tangent map has to be set", nullptr);
    shaBindStream(1, SHA_NORMAL);
    shaBindStream(2, SHA_TANGENT);
    sc.SetVertex(26, 0, 0, 0, 1);
  } else {
    sc.SetVertex(26, 0, 1, -1, 0);
  }

  // Instances, or a bone palette.
  const INDEX ctInstances = shaGetInstanceCount();
  BOOL bSkinned = FALSE;
  // Instances take precedence over bones, and a baked surface gets no bone palette.
  if (ctInstances > 0) {
    pgd->SetInstancing(1024, ctInstances);
    // The stride of 64 bytes is four rows of four floats: the placement's three rows and the light
    // map's UV mapping that SetupStreams appends. Changing either side means changing the other.
    shaBindInstanceBuffer(10, GFX_FLOAT4x4, 0, 64);
  } else if (shaHasBonePalette() && !bBaking) {
    shaBindStream(10, SHA_INDICES);
    shaBindStream(11, SHA_WEIGHTS);
    shaUploadBonePalette(40);
    bSkinned = TRUE;
  }

  INDEX iVertexProgram;
  Matrix44f mSavedProjection;
  FLOAT afFog[16] = {}, afHaze[8] = {};
  BOOL bFogged = FALSE;
  Vector2f vScreen(1, 1);
  FLOAT fFastLight = 0.0f;
  if (bBaking) {
    iVertexProgram = SHA_STANDARD_VS_BAKING;
    // The streams swap roles for a bake: the "Shadow" coordinates stand in as the position to draw
    // at, and the real position moves to stream 10.
    shaBindStream(0, iShadowChannel);
    shaBindStream(10, SHA_POSITION);
    // The surface is drawn onto its place in the unit square of its
    // "Shadow" UV map.
    mSavedProjection = pgd->gd_mProjection;
    // Maps 0..1 to the clip range -1..1, for example 0.25 to 2 * 0.25 - 1 = -0.5.
    pgd->SetProjection(Matrix44f(2, 0, 0, -1, 0, 2, 0, -1, 0, 0, 2, -1, 0, 0, 0, 1));
    // A surface may lie mirrored in its UV map, which reverses its winding, so culling would leave
    // holes in the bake.
    pgd->SetCullFace(GFX_NONE);
    iFeatures |= SHA_STANDARD_BAKING;
    // Read after SetProjection, so that the bake's projection and not the view's lands in
    // registers 0 to 3.
    memcpy(sc.VertexRegister(0), &pgd->gd_mAdjustedProjection.m00, 16 * sizeof(FLOAT));
  } else {
    iVertexProgram = ctInstances > 0 ? SHA_STANDARD_VS_INSTANCING : SHA_STANDARD_VS_PLAIN;
    shaBindStream(0, SHA_POSITION);
    const BOOL bFastLit = bLit && !sa.sp_bNoFastLights.value;
    vScreen = shaBindFastLightBuffer(8, gbt, bFastLit);
    // Where the binding gave a neutral stand-in the program adds no fast
    // light.
    const BOOL bMultiplies = gbt == GFU_BT_SHADE || gbt == GFU_BT_MULTIPLY || gbt == GFU_BT_INVMULTIPLY;
    fFastLight = bFastLit && !bMultiplies && vrc.vrc_iFastLightTexture != 0 && !bFullBrightMode ? 1.0f : 0.0f;
    memcpy(sc.VertexRegister(0), &pgd->GetObjectToClipMatrix().m00, 16 * sizeof(FLOAT));
    bFogged = shaGetFogConstants(afFog);
    shaGetHazeConstants(afHaze);
  }
  // Twelve floats fill three registers: the object matrix takes 4 to 6 and the view matrix 7 to 9,
  // right up to the base mapping at 10.
  memcpy(sc.VertexRegister(4), &pgd->gd_mObject.m00, 12 * sizeof(FLOAT));
  memcpy(sc.VertexRegister(7), &pgd->GetObjectToViewMatrix().m00, 12 * sizeof(FLOAT));

  // Vertex colours from a colour map.
  sc.SetVertex(19, 0, 1, (FLOAT)shaGetVertexCount(), 0);
  const IDENT idColorMap = sa.sp_idColorMap.value;
  const INDEX iColorChannel = idColorMap != IDENT() ? shaFindMapChannel(idColorMap) : -1;
  // Only a vertex colour channel is accepted. Otherwise the first two components of register 19
  // stay at 0 and 1; with a channel bound they swap to 1 and 0.
  if (iColorChannel >= SHA_COLOR0 && iColorChannel <= SHA_COLOR7) {
    shaBindStream(9, iColorChannel);
    sc.VertexRegister(19)[0] = 1;
    sc.VertexRegister(19)[1] = 0;
  }

  // Textures and their mappings.
  // Maps left to their stand-ins are not read by the program: the stand-ins
  // (white, or weighted by 0) change nothing.
  ULONG ulVariant = 0;
  CTexture *ptxMask = bMapped ? sa.sp_ptxBlendMask.value.Get() : nullptr;
  const BOOL bMask = shaBindStandardTexture(0, ptxMask, sa.sp_idMaskUVMap.value, TRUE, GFX_ROLE_MASK, 6);
  sc.SetMapping(17, bMask, sa, shaMakeStandardMaskMapping);
  if (!bMask) ulVariant |= SHA_STANDARD_NO_BLEND_MASK;
  CTexture *ptxBase = bMapped ? sa.sp_ptxBase.value.Get() : nullptr;
  sc.SetMapping(10, shaBindStandardTexture(1, ptxBase, sa.sp_idBaseUVMap.value, TRUE, GFX_ROLE_DIFFUSE, 3), sa,
                shaMakeStandardBaseMapping);
  const IDENT idNormalUVMap = sa.sp_idNormalUVMap.value;
  const BOOL bNormalUVMap = idNormalUVMap != IDENT();
  // Made whenever the UV map exists, even without a normal map, because the height map is sampled
  // with the same transform.
  sc.SetMapping(12, bNormalUVMap, sa, shaMakeStandardNormalMapping);
  BOOL bNormalMap = FALSE;
  if (sa.sp_fBumpStrength.value > 0.001f) {
    bNormalMap = shaBindStandardTexture(2, sa.sp_ptxNormal.value.Get(), idNormalUVMap, FALSE, GFX_ROLE_NORMALMAP, 4);
  } else {
    shaBindStandardDefault(2, GFX_ROLE_NORMALMAP);
  }
  if (bNormalMap) iFeatures |= SHA_STANDARD_NORMAL_MAP;

  FLOAT fParallaxSteps = 0.0f;
  CTexture *ptxHeight = bNormalUVMap ? sa.sp_ptxHeight.value.Get() : nullptr;
  // The height map shares the normal map's coordinates in stream 4. If the normal map has already
  // bound them, -1 is passed; otherwise the height map asks for the stream itself.
  if (!shaBindStandardTexture(3, ptxHeight, idNormalUVMap, FALSE, GFX_ROLE_MASK, bNormalMap ? -1 : 4)) {
    ulVariant |= SHA_STANDARD_NO_HEIGHT_MAP;
  } else {
    const FLOAT fWidth = (FLOAT)std::max<PIX>(ptxHeight->GetWidth(), 1);
    const FLOAT fHeight = (FLOAT)std::max<PIX>(ptxHeight->GetHeight(), 1);
    // The size and its reciprocal, for example (512, 256, 1/512, 1/256). The minimum of 1 above
    // keeps the division valid.
    sc.SetPixel(18, fWidth, fHeight, 1.0f / fWidth, 1.0f / fHeight);
    const TexFormat tf = ptxHeight->GetFormat();
    sc.PixelRegister(11)[0] = tf == TXF_A8 ? 0.0f : 1.0f;  // an alpha-only map has no occlusion
    if (!bBaking && shaIsAlphaFormat(tf)) {
      sc.PixelRegister(11)[1] = sa.sp_fHeightDepth.value;
      // The default bias of 5 gives 0.025 and the largest, 100, gives 0.5. Validate has set the
      // bias to 0 for a height map without alpha.
      if (sa.sp_fHeightBias.value * 0.005f > 0.0f && sha_iParallaxMappingMethod > 0) {
        iFeatures |= SHA_STANDARD_PARALLAX;
        // Validate keeps the setting within 1..3, so this gives 1, 4 or 9 steps.
        fParallaxSteps = (FLOAT)(sha_iParallaxMaxDistance * sha_iParallaxMaxDistance);
      }
    }
  }

  if (sa.sp_fDetStrength.value > 0.001f &&
      shaBindStandardTexture(4, sa.sp_ptxDetail.value.Get(), sa.sp_idDetailUVMap.value, FALSE, GFX_ROLE_NORMALMAP,
                             8)) {
    // A detail map needs the normal mapping code even when the surface has no normal map, so both
    // features are set.
    iFeatures |= SHA_STANDARD_NORMAL_MAP | SHA_STANDARD_DETAIL_MAP;
    sc.SetVertex(16, sa.sp_fDetStretchU.value, sa.sp_fDetStretchV.value, sa.sp_fDetOffsetU.value,
                 sa.sp_fDetOffsetV.value);
  } else {
    // A strength this low short-circuits the condition above and no binding was tried, so the
    // neutral map is bound here.
    if (sa.sp_fDetStrength.value <= 0.001f) shaBindStandardDefault(4, GFX_ROLE_NORMALMAP);
    sc.SetVertex(16, 1, 1, 0, 0);
  }

  const BOOL bGloss =
    shaBindStandardTexture(5, sa.sp_ptxGloss.value.Get(), sa.sp_idGlossUVMap.value, FALSE, GFX_ROLE_MASK, 7);
  sc.SetMapping(14, bGloss, sa, shaMakeStandardGlossMapping);
  if (!bGloss) ulVariant |= SHA_STANDARD_NO_GLOSS_MAP;

  CTexture *ptxLight = bLightMaps ? sa.sp_ptxLight.value.Get() : nullptr;
  const BOOL bLightMap = shaBindStandardTexture(6, ptxLight, sa.sp_idLightUVMap.value, FALSE, GFX_ROLE_LIGHTMAP, 5);
  const Vector4f vLightMapping = bLightMap ? ptxLight->GetUVMapping() : Vector4f(1, 1, 0, 0);
  sc.SetVertex(20, vLightMapping.x, vLightMapping.y, vLightMapping.z, vLightMapping.w);
  // Without a light map the illumination stands alone.
  sc.PixelRegister(11)[2] = bLightMap ? 1.0f : 0.0f;
  sc.PixelRegister(11)[3] = bLightMap ? 0.0f : 1.0f;
  if (!bLightMap) ulVariant |= SHA_STANDARD_NO_LIGHT_MAP;
  if (fFastLight == 0.0f) ulVariant |= SHA_STANDARD_NO_FAST_LIGHT;

  // Planar mapping selectors of the blend, base, gloss, normal and detail maps.
  shaGetPlanarMapping(sa.sp_idMaskUVMap.value, sc.VertexRegister(21));
  shaGetPlanarMapping(sa.sp_idBaseUVMap.value, sc.VertexRegister(22));
  shaGetPlanarMapping(sa.sp_idGlossUVMap.value, sc.VertexRegister(23));
  shaGetPlanarMapping(idNormalUVMap, sc.VertexRegister(24));
  shaGetPlanarMapping(sa.sp_idDetailUVMap.value, sc.VertexRegister(25));

  // Specularity.
  const FLOAT fBaseSpec = (sha_bNoSpecularity || bFullBrightMode) ? 0.0f : sa.sp_fBaseSpec.value;
  const BOOL bSpecularitySuppressed = sha_bNoSpecularity || bFullBrightMode;
  // The Fresnel term alone is enough to need the specular code, even when the base specularity is
  // 0.
  if (fBaseSpec > 0.0f || sa.sp_fFresnel.value > 0.0f) iFeatures |= SHA_STANDARD_SPECULARITY;
  const COLOR colCoat = sa.sp_colCoat.value;
  const BOOL bCoating = (colCoat & 0x00FFFFFFUL) != 0 && !bSpecularitySuppressed;
  if (bCoating) iFeatures |= SHA_STANDARD_COATING;

  // Colours.
  Color3f vBase = shaLinearColor(colBase);
  // A white base leaves only the lighting visible in the light map view.
  if (vrc.vrc_eRenderingMode == RSM_LIGHTMAPS) vBase = Color3f(1, 1, 1);
  Color3f vIllumination = sa.sp_vcolIlluminate.value;
  const BOOL bIlluminationZero = vIllumination.r == 0.0f && vIllumination.g == 0.0f && vIllumination.b == 0.0f;
  // Black illumination beside a light map is taken as not set and replaced by the ambient
  // multiplier. The same value serves a textured draw with light maps switched off.
  if ((bLightMap && bIlluminationZero) || (bMapped && !bLightMaps)) {
    const FLOAT fAmbient = shaGetAmbientMultiplier();
    vIllumination = Color3f(fAmbient, fAmbient, fAmbient);
  }
  if (bFullBrightMode) vIllumination = NormalizeToMax(vIllumination);
  Color3f vReflection = sa.sp_vcolReflection.value;
  // At a fade of 0.5 the base colour is halved, while reflection and illumination drop to 0.25.
  // Opaque surfaces keep their full colours.
  if (fFade < 1.0f && gbt != GFU_BT_OPAQUE) {
    vBase = vBase * fFade;
    vReflection = vReflection * (fFade * fFade);
    vIllumination = vIllumination * (fFade * fFade);
  }
  const Color3f vCoat = shaLinearColor(colCoat);

  // Vertex constants.
  pgd->SetVertexProgramConstantsF(0, SSR_VERTEX_REGISTERS, sc.sc_afVertex);
  const BOOL abSkinned[1] = {bSkinned};
  pgd->SetVertexProgramConstantsB(0, 1, abSkinned);

  // Lights and the environment.
  if (bLit) shaPrepareObjectLights(!bLightMap);
  const FLOAT fFacing = pgd->gd_bFrontFaceCCW ? 1.0f : -1.0f;
  INDEX ctReflectionMips = 0;
  CTexture *ptxReflection = sa.sp_ptxReflection.value.Get();
  const Color3f &vRefl = sa.sp_vcolReflection.value;
  BOOL bEnvironment = FALSE;
  if (ptxReflection != nullptr && (vRefl.r > 0.0f || vRefl.g > 0.0f || vRefl.b > 0.0f)) {
    if (ptxReflection->GetFlags() & TXF_CUBEMAP) {
      shaSetTexture(7, ptxReflection, TRUE, gfx_aiDefaultTextures[GFX_TEX_BLACK_CUBE]);
      bEnvironment = TRUE;
      if (ptxReflection->GetFlags() & TXF_MIPMAPS) {
        // Index of the smallest mip level: a width of 256 gives 8, and 200 gives 7 after rounding
        // down.
        ctReflectionMips = (INDEX)std::floor(std::log2((FLOAT)std::max<PIX>(ptxReflection->GetWidth(), 1)));
      }
    } else {
      // A flat texture cannot stand where a cube map is sampled.
      shaReportShaderProblem("Standard shader", "Texture for reflection must be of cube-map type", ptxReflection);
    }
  }
  // The probe is also the fallback when the surface's own map was refused for not being a cube
  // map.
  if (!bEnvironment) ctReflectionMips = shaBindReflectionProbe(7, TRUE);
  if (bLit && !bLightMap && shaGetAmbientCoefficients(sc.PixelRegister(20))) iFeatures |= SHA_STANDARD_SPHARMONICS;

  // Pixel constants shared by every pass.
  sc.SetPixel(0, vBase.r, vBase.g, vBase.b, (colBase >> 24) / 255.0f);
  sc.SetPixel(1, vCoat.r, vCoat.g, vCoat.b, sa.sp_fShadeStrength.value);
  sc.SetPixel(2, vReflection.r, vReflection.g, vReflection.b, sa.sp_fReflBumpAtt.value * 0.5f);
  sc.SetPixel(3, vIllumination.r, vIllumination.g, vIllumination.b, sa.sp_fFresnel.value);
  sc.SetPixel(5, fBaseSpec, bCoating ? sa.sp_fCoatSpec.value : 0.001f, (FLOAT)ctReflectionMips, fFacing);
  const FLOAT fNormU = sa.sp_fNormStretchU.value, fNormV = sa.sp_fNormStretchV.value;
  sc.SetPixel(6, 1, 1, shaStretchRatio(sa.sp_fDetStretchU.value, fNormU), shaStretchRatio(sa.sp_fDetStretchV.value, fNormV));
  sc.SetPixel(7, shaStretchRatio(sa.sp_fBaseStretchU.value, fNormU), shaStretchRatio(sa.sp_fBaseStretchV.value, fNormV),
              shaStretchRatio(sa.sp_fGlosStretchU.value, fNormU), shaStretchRatio(sa.sp_fGlosStretchV.value, fNormV));
  const Vector3f &vViewer = vrc.vrc_vViewerPosition;
  sc.SetPixel(8, vViewer.x, vViewer.y, vViewer.z, 1);
  sc.SetPixel(9, vScreen.x, vScreen.y, sa.sp_fBaseColorizer.value, shaGetHDROutputScale(gbt));
  const SLONG slSmooth = sa.sp_iSmoothAngle.value;
  // An angle of 30 gives a factor of 3 and 90 gives 1. At 0 the division is avoided and the second
  // component is set to 1 instead.
  if (slSmooth > 0) {
    sc.SetPixel(10, 90.0f / (FLOAT)slSmooth, 0, fFastLight, 0);
  } else {
    sc.SetPixel(10, 0, 1, fFastLight, 0);
  }
  memcpy(sc.PixelRegister(12), afFog, sizeof(afFog));
  memcpy(sc.PixelRegister(16), afHaze, sizeof(afHaze));
  sc.SetPixel(19, sa.sp_fBumpStrength.value, sa.sp_fDetStrength.value, sa.sp_fHeightBias.value * 0.005f,
              fParallaxSteps);
  sc.sc_abPixel[0] = (ulFlags & SHA_RENDER_BAKE_RGBE) != 0;
  sc.sc_abPixel[1] = (ulFlags & SHA_RENDER_BAKE_GAMMA) != 0;
  sc.sc_abPixel[2] = bFogged;

  // The first pass: ambient light, and the first dynamic light when passes
  // are combined.
  const SStandardShaderPrograms &ssp = sha_sspStandardShader;
  const INDEX iVertexHandle = ssp.ssp_aiVertexPrograms[iVertexProgram];
  memcpy(sc.PixelRegister(4), shaGetLerpDestMask(gbt), 4 * sizeof(FLOAT));
  shaGetShadowFilterConstants(sc.PixelRegister(32));
  INDEX iCode = SHA_LIGHT_AMBIENT;
  INDEX ctPixelRegisters = SSR_PIXEL_REGISTERS;
  ULONG ulFirstVariant = ulVariant;
  // With combining off the first pass keeps the ambient code alone, and the dynamic lights are
  // left to the loop below.
  if (bLit && sha_bCombineLightPasses) {
    iCode |= shaSetupNextLight(14, sc.PixelRegister(29), sc.PixelRegister(33), ulFlags);
    // The further lights without shadow join the first pass where adding
    // them there is the same as adding them in passes of their own: not
    // under blends that multiply the frame.
    const BOOL bMultiplies = gbt == GFU_BT_SHADE || gbt == GFU_BT_MULTIPLY || gbt == GFU_BT_INVMULTIPLY;
    if (!bMultiplies && !bBaking && shaGetCurrentLightKind() != 0) {
      INDEX actExtra[3];
      shaTakeLightsWithoutShadow(SHA_STANDARD_EXTRA_PER_KIND, sc.PixelRegister(SSR_EXTRA_LIGHTS_REGISTER), actExtra,
                                 ulFlags);
      for (INDEX iKind = 0; iKind < 3; iKind++) {
        // Each count takes two bits and so must not exceed 3. Counts of 2, 0 and 1 pack to 2 + (1
        // << 4) = 18 before the common shift.
        ulFirstVariant |= (ULONG)actExtra[iKind] << (SHA_STANDARD_EXTRA_SHIFT + iKind * 2);
      }
      if (ulFirstVariant & SHA_STANDARD_EXTRA_MASK) ctPixelRegisters = SSR_ALL_PIXEL_REGISTERS;
    }
  }
  // The added passes read neither the light map nor the fast-light buffer.
  ulVariant &= ~(SHA_STANDARD_NO_LIGHT_MAP | SHA_STANDARD_NO_FAST_LIGHT);
  INDEX iPixelHandle = shaGetStandardPixelProgram(ulFirstVariant | (ULONG)(iFeatures | iCode));
  INDEX ctDraws = 0;
  if (!shaCanDrawWithPrograms(iVertexHandle, iPixelHandle)) {
    ctDraws = -1;
  } else {
    pgd->SetProgram(GFX_VERTEX_PROG, iVertexHandle);
    pgd->SetProgram(GFX_PIXEL_PROG, iPixelHandle);
    pgd->SetPixelProgramConstantsF(0, ctPixelRegisters, sc.sc_afPixel);
    pgd->SetPixelProgramConstantsB(0, 3, sc.sc_abPixel);
    ctDraws = shaDrawSurface();

    // One additive pass per further light.
    if (bLit && shaGetCurrentLightKind() != 0) {
      // The first pass has already written the depth of the nearest surface. Testing for equality
      // adds light only to those pixels; it works because every pass uses the same vertex program
      // and constants.
      if (pgd->gd_bDepthTest && pgd->gd_bDepthWrite) pgd->SetDepthFunction(GFX_EQUAL);
      const BOOL bAlphaBlended = gbt == GFU_BT_TRANSLUCENT || gbt == GFU_BT_ADDALPHA;
      SStandardConstants::Set4(sc.PixelRegister(4), 0, 0, bAlphaBlended ? 0.0f : 1.0f, bAlphaBlended ? 1.0f : 0.0f);
      pgd->DisableDepthWrite();
      // The target's factor of 1 keeps what is already drawn. A frame value of 0.3 and a light of
      // 0.4 at alpha 0.5 add up to 0.5 when alpha blended, or 0.7 otherwise.
      pgd->SetBlendFunction(bAlphaBlended ? GFX_SRC_ALPHA : GFX_ONE, GFX_ONE);
      pgd->EnableAlphaBlend();
      // The haze of an added light fades it out instead of colouring it.
      shaGetHazeConstants(sc.PixelRegister(16));
      // Each call writes the next light's constants over the previous one's and returns 0 when
      // none is left. Advancing in the condition lets the continue below skip a light whose
      // program is not ready without repeating it.
      while ((iCode = shaSetupNextLight(14, sc.PixelRegister(29), sc.PixelRegister(33), ulFlags)) != 0) {
        iPixelHandle = shaGetStandardPixelProgram(ulVariant | (ULONG)(iFeatures | iCode));
        if (!shaCanDrawWithPrograms(iVertexHandle, iPixelHandle)) continue;
        pgd->SetProgram(GFX_PIXEL_PROG, iPixelHandle);
        // The whole block goes up again because the light's registers have changed. The extra
        // lights' registers are left out, as those lights were already added in the first pass.
        pgd->SetPixelProgramConstantsF(0, SSR_PIXEL_REGISTERS, sc.sc_afPixel);
        shaScissorToCurrentLight();
        ctDraws += shaDrawSurface();
      }
      shaEndLightScissor();
    }
  }

  shaResetSurfaceStates();
  pgd->ResetInstancing();
  // The saved matrix is filled only while baking, so it may be restored only then.
  if (bBaking) pgd->SetProjection(mSavedProjection);
  // The test for a positive count keeps the -1 of a failed draw out of the statistics.
  if (prfIsProfilingActive() && ctDraws > 0) prfAddToScope(idPasses, (FLOAT)ctDraws);
  return ctDraws;
}
