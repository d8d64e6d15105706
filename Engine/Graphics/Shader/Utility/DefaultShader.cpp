/*
 * Draws a surface in up to four coloured passes and serves as the default resource for shaders.
 * The start function fills one global service struct with the shader, its arguments and its
 * programs, and Render takes the program handles from there. Render binds what the passes share
 * through a hardware or a software path, lets DrawPass change the states that differ by pass, then
 * puts the raster states back. GetShaderState judges the same colours by the same alpha tests
 * without drawing, so the two must be changed together.
 */
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Graphics/Shader/Utility/EngineShaderResources.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"

SDefaultShaderService sha_dssDefaultShader;

static constexpr SDeclRecord _adrDefaultShader[] = {
  mdStruct<CDefaultShader>("CDefaultShader").Base("CShader"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/DefaultShader", _adrDefaultShader);

// Registers of the programs.
#define DEF_VREG_CONST_COLOR 4
#define DEF_VREG_MASK_GAMMA_EXP 5
#define DEF_VREG_TEXTURE_MAPPING 6
#define DEF_VREG_BONE_INDEX_SCALE 7
// The bone palette grows upward from here, three registers a bone, so every other vertex constant
// has to stay below it.
#define DEF_VREG_BONES 40
#define DEF_PREG_UNPACK_NORM 0
#define DEF_PREG_SCREEN_SIZE 1
// Vertex inputs.
#define DEF_INPUT_COLOR 2
#define DEF_INPUT_INDICES 3
#define DEF_INPUT_WEIGHTS 4
#define DEF_INPUT_TEXCOORD 5

#define OPAQUE_ALPHA 255

namespace {

// Alpha is the top byte of a COLOR: 0x00FFFFFF is invisible, 0x80FFFFFF is visible but not opaque.
BOOL IsVisible(COLOR col) { return (col >> 24) != 0; }
BOOL IsOpaque(COLOR col) { return (col >> 24) == OPAQUE_ALPHA; }

// One pass: its colour and how it rasterizes.
struct SDefaultPass {
  COLOR dp_col;
  // Negative values pull the polygons towards the viewer. The wire passes use -1 so that their
  // lines win the depth test against the fill of the same triangles.
  FLOAT dp_fSlopeBias;
  GfxPolyFace dp_gpfCull;
  GfxPolyMode dp_gpmFill;
};

// The texture the arguments name, when it is drawn with (a texture and a UV
// map); a replaced texture is followed.
CTexture *DrawnTexture(CDefaultShaderArgs &sa) {
  if (sa.sp_idUVMap.value.IsEmpty()) return nullptr;
  return sa.sp_ptxTexture.value.Get();
}

// The colour-map channel the arguments name, or -1.
INDEX ColorMapChannel(CDefaultShaderArgs &sa) {
  const INDEX iChannel = shaFindMapChannel(sa.sp_idColorMap.value);
  // A name that resolves to a channel of another kind is refused, so a UV or position stream is
  // never bound as the colour input.
  return iChannel >= SHA_COLOR0 && iChannel <= SHA_COLOR7 ? iChannel : -1;
}

// Binds programs, streams, textures and constants for the passes; the pixel
// state of the software device is its simple shader's constant colour (or
// texture times the colour).
void PrepareHardware(CGfxDevice *pgd, CDefaultShaderArgs &sa) {
  const SDefaultShaderService &dss = sha_dssDefaultShader;
  pgd->SetProgram(GFX_VERTEX_PROG, dss.dss_iVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, dss.dss_iPixelProgram);
  pgd->ResetInstancing();
  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);

  const FLOAT fGamma = pgd->gd_bApplyOutputGamma && pgd->IsHighPrecisionCanvas() ? 2.2f : 1.0f;
  const FLOAT fExposure = shaGetHDROutputScale(GFU_BT_OPAQUE) * pgd->GetHDRExposureScale();
  // The first two values are 0 and 1 without a colour map and 1 and 0 with one; gamma and exposure
  // follow in the same register.
  FLOAT afMask[4] = {0.0f, 1.0f, fGamma, fExposure};
  const INDEX iColorChannel = ColorMapChannel(sa);
  if (iColorChannel >= 0) {
    shaBindStream(DEF_INPUT_COLOR, iColorChannel);
    afMask[0] = 1.0f;
    afMask[1] = 0.0f;
  }
  pgd->SetVertexProgramConstantsF(DEF_VREG_MASK_GAMMA_EXP, 1, afMask);

  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  const BOOL bSkinning = shaHasBonePalette();
  if (bSkinning) {
    shaBindStream(DEF_INPUT_INDICES, SHA_INDICES);
    shaBindStream(DEF_INPUT_WEIGHTS, SHA_WEIGHTS);
    shaUploadBonePalette(DEF_VREG_BONES);
    // Colour-like index streams reach the program as 0..1.
    const SShaderStream *pss = shaGetStream(SHA_INDICES);
    const BOOL bNormalized = pss != nullptr && (pss->ss_gutUsage == GFX_COLOR || pss->ss_gutUsage == GFX_UBYTE4N);
    // A byte index of 7 arrives as 7/255. Multiplying by 255.01 gives about 7.0003 rather than a
    // value that rounding could leave just under 7, so truncating it still yields bone 7.
    const FLOAT afIndexScale[4] = {bNormalized ? 255.01f : 1.0f, 0.0f, 0.0f, 0.0f};
    pgd->SetVertexProgramConstantsF(DEF_VREG_BONE_INDEX_SCALE, 1, afIndexScale);
  }
  // Set for unskinned draws too, because the constant would otherwise keep the value of an earlier
  // skinned draw.
  pgd->SetVertexProgramConstantsB(0, 1, &bSkinning);

  const BOOL bLit = !sa.sp_bFullBright.value;
  const Vector2f vInvSize = shaBindFastLightBuffer(1, GFU_BT_OPAQUE, bLit);
  // The stand-in texture bound without a fast-light buffer is no light to
  // add: the program takes the sample only when a buffer of the frame is bound.
  const CViewRenCmd &vrc = renGetCurrentView();
  const BOOL bFastLights = bLit && vrc.vrc_iFastLightTexture != 0 && vrc.vrc_eRenderingMode != RSM_FULLBRIGHT;
  const FLOAT afScreen[4] = {vInvSize.x, vInvSize.y, bFastLights ? 1.0f : 0.0f, 0.0f};
  pgd->SetPixelProgramConstantsF(DEF_PREG_SCREEN_SIZE, 1, afScreen);
  pgd->DisableAlphaTest(FALSE);
  pgd->EnableDepthTest();

  FLOAT afMapping[4] = {1.0f, 1.0f, 0.0f, 0.0f};
  CTexture *ptx = DrawnTexture(sa);
  // Both branches bind sampler 0, and the format query further down reads that binding, so this
  // block has to run before it.
  if (ptx != nullptr) {
    shaSetTexture(0, ptx, fGamma != 1.0f, 0);
    shaBindStream(DEF_INPUT_TEXCOORD, shaFindMapChannel(sa.sp_idUVMap.value));
    afMapping[0] = sa.sp_fTexStretchU.value;
    afMapping[1] = sa.sp_fTexStretchV.value;
    afMapping[2] = sa.sp_fTexOffsetU.value;
    afMapping[3] = sa.sp_fTexOffsetV.value;
  } else {
    pgd->SetTexture(0, gfx_aiDefaultTextures[GFX_TEX_DEFAULT], FALSE);
    pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
    pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
  }
  pgd->SetVertexProgramConstantsF(DEF_VREG_TEXTURE_MAPPING, 1, afMapping);

  // RGBE texels are unpacked by the program.
  const GfxColorFormat gcf = gfxGetTextureFormat(pgd->gd_aiBoundTextures[0]);
  const FLOAT fHDRScale = shaGetHDROutputScale(GFU_BT_OPAQUE);
  // The sign of the first value tells RGBE texels (1) from plain ones (-1). The second is the
  // reciprocal of the HDR scale, so a scale of 4 gives 0.25, and a scale of 0 gives 1 instead of a
  // division by zero.
  const FLOAT afUnpack[4] = {gcf == GFX_RGBE8 || gcf == GFX_RGBE16 ? 1.0f : -1.0f,
                             fHDRScale != 0.0f ? 1.0f / fHDRScale : 1.0f, 0.0f, 0.0f};
  pgd->SetPixelProgramConstantsF(DEF_PREG_UNPACK_NORM, 1, afUnpack);
}

// The software device has no programs: its simple shader fills with the
// pass colour (times the texture when one is drawn), as the constant colour
// that each pass sets.
void PrepareSoftware(CGfxDevice *pgd, CDefaultShaderArgs &sa) {
  CTexture *ptx = DrawnTexture(sa);
  // The same test picks the simple shader here and binds its texture and UV stream below, so the
  // shader's inputs and the bound streams agree.
  gfuSetSimpleShader(ptx != nullptr ? GFU_SHD_POS_TEX : GFU_SHD_POS);
  pgd->ResetStreams(0xFFFF);
  shaBindStream(GFU_SSI_POS, SHA_POSITION);
  if (ptx != nullptr) {
    shaSetTexture(0, ptx, FALSE, 0);
    shaBindStream(GFU_SSI_TEX, shaFindMapChannel(sa.sp_idUVMap.value));
  }
  pgd->DisableAlphaTest(FALSE);
  pgd->EnableDepthTest();
}

// Draws one pass when its colour is visible; returns 1 when it drew.
INDEX DrawPass(CGfxDevice *pgd, const SDefaultPass &dp, BOOL bSoftware) {
  if (!IsVisible(dp.dp_col)) return 0;
  if (IsOpaque(dp.dp_col)) {
    pgd->SetBlendType(GFU_BT_OPAQUE);
    pgd->EnableDepthWrite();
  } else {
    // A see-through pass leaves depth alone, so that it does not hide surfaces drawn behind it
    // later.
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    pgd->DisableDepthWrite();
  }
  pgd->SetPolygonOffset(dp.dp_fSlopeBias, 0.0f);
  pgd->SetCullFace(dp.dp_gpfCull);
  pgd->SetPolygonMode(dp.dp_gpmFill);
  if (bSoftware) {
    gfuSetSimpleColor(dp.dp_col);
  } else {
    // The packed order is alpha, red, green, blue from the top byte down, while the constant wants
    // red first: 0x80FF0000 becomes (1, 0, 0, 0.502).
    const FLOAT afColor[4] = {((dp.dp_col >> 16) & 0xFF) / 255.0f, ((dp.dp_col >> 8) & 0xFF) / 255.0f,
                              (dp.dp_col & 0xFF) / 255.0f, (dp.dp_col >> 24) / 255.0f};
    pgd->SetVertexProgramConstantsF(DEF_VREG_CONST_COLOR, 1, afColor);
  }
  shaDrawPrimitives();
  return 1;
}

CShader *CreateDefaultShader(void) { return new (mdTypeOf<CDefaultShader>()) CDefaultShader; }

// The default resource of "CShader": the default shader.
CResource *DefaultShaderFactory(void) { return sha_dssDefaultShader.dss_pshShader.Get(); }

}  // namespace

// The prototype names the argument class this shader works with; Render and GetShaderState still
// check it with a dynamic_cast, since callers pass the base type.
CDefaultShader::CDefaultShader() { sh_psapPrototype = shaObtainArgsPrototype<CDefaultShaderArgs>(); }

CDataType *CDefaultShader::mdGetDataType(void) const { return mdTypeOf<CDefaultShader>(); }

INDEX CDefaultShader::Render(CShaderArgs *psa, ULONG ulRenderFlags) {
  CDefaultShaderArgs *pdsa = dynamic_cast<CDefaultShaderArgs *>(psa);
  // Flag bit 0 or arguments of another class end the call with 0 before any device state is
  // touched.
  if ((ulRenderFlags & 1) || pdsa == nullptr) return 0;
  CDefaultShaderArgs &sa = *pdsa;
  // The cull value names the faces left out, so GFX_FRONT draws the back faces. They come first so
  // that translucent front faces blend over them.
  const SDefaultPass adp[4] = {
    {sa.sp_colBackFill.value, 0.0f, GFX_FRONT, GFX_FILL},
    {sa.sp_colBackWire.value, -1.0f, GFX_FRONT, GFX_LINE},
    {sa.sp_colFill.value, 0.0f, GFX_BACK, GFX_FILL},
    {sa.sp_colWire.value, -1.0f, GFX_BACK, GFX_LINE},
  };
  BOOL bAnyVisible = FALSE;
  for (const SDefaultPass &dp : adp) bAnyVisible |= IsVisible(dp.dp_col);
  // This comes before the program check, so a surface with four invisible colours returns 0 even
  // where the programs are absent, not -1.
  if (!bAnyVisible) return 0;

  CGfxDevice *pgd = gfx_pGfxDevice;
  const BOOL bSoftware = gfx_gaCurrentAPI == GFX_API_SWR;
  if (!shaCanDrawWithPrograms(sha_dssDefaultShader.dss_iVertexProgram, sha_dssDefaultShader.dss_iPixelProgram)) {
    return -1;
  }
  if (bSoftware) {
    PrepareSoftware(pgd, sa);
  } else {
    PrepareHardware(pgd, sa);
  }
  INDEX ctPasses = 0;
  for (const SDefaultPass &dp : adp) ctPasses += DrawPass(pgd, dp, bSoftware);
  // DrawPass leaves these three as the last drawn pass set them. They are reset because other
  // shaders rely on the defaults: the texture-metrics shader sets none of them. Blending and depth
  // writing are not restored.
  pgd->SetPolygonOffset(0.0f, 0.0f);
  pgd->SetPolygonMode(GFX_FILL);
  pgd->SetCullFace(GFX_BACK);
  return ctPasses;
}

void CDefaultShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  // The base class fills the state first, and the lines below overwrite what depends on the
  // colours. With arguments of another class the base answer stands.
  CShader::GetShaderState(psa, pss, iKind);
  CDefaultShaderArgs *pdsa = dynamic_cast<CDefaultShaderArgs *>(psa);
  if (pss == nullptr || pdsa == nullptr) return;
  const COLOR acol[4] = {pdsa->sp_colWire.value, pdsa->sp_colFill.value, pdsa->sp_colBackWire.value,
                         pdsa->sp_colBackFill.value};
  BOOL bOpaque = TRUE;
  // Invisible colours do not count, as their passes are not drawn: 0x00000000 beside 0xFFFF0000 is
  // still opaque. A single visible colour with alpha 0x80 makes the whole surface translucent.
  for (COLOR col : acol) bOpaque &= !IsVisible(col) || IsOpaque(col);
  // What remains above the registers below the palette, at three a bone: 256 constants give 215 /
  // 3 = 71 bones, which fill registers 40 to 252. Raising DEF_VREG_BONES means changing the 41 as
  // well.
  pss->iMaxBones = (gfx_ctVertexConstantsF - 41) / 3;
  pss->bOpaque = bOpaque;
  pss->bDoubleSided = !IsVisible(pdsa->sp_colBackWire.value) && !IsVisible(pdsa->sp_colBackFill.value);
  pss->bFullBright = pdsa->sp_bFullBright.value;
  pss->eBlendType = bOpaque ? GFU_BT_OPAQUE : GFU_BT_TRANSLUCENT;
}

void svcStartDefaultShader(void) {
  SDefaultShaderService &dss = sha_dssDefaultShader;
  dss.dss_pshShader = shaObtainEngineShader(1001, "Default", CreateDefaultShader);
  // Owned by the service: the renderer gets the bare pointer below, and the stop function deletes
  // the object.
  dss.dss_psaArgs = memNewTypedObject<CDefaultShaderArgs>(mdTypeOf<CDefaultShaderArgs>());
  shaCreateProgramPair("Engine/Graphics/Shader/DefaultShaders.sh", "defaultVS", "defaultPS", "",
                       dss.dss_iVertexProgram, dss.dss_iPixelProgram);
  // Without the engine module there is no shader to stand in for others.
  if (dss.dss_pshShader.Get() != nullptr) {
    resRegisterDefaultResource(IDENT::FromString("CShader"), DefaultShaderFactory);
  }
  shaSetDefaultShader(dss.dss_pshShader.Get(), dss.dss_psaArgs);
}

void svcStopDefaultShader(void) {
  SDefaultShaderService &dss = sha_dssDefaultShader;
  // The factory and the renderer's pointers go first, so that nothing can hand out the shader or
  // its arguments while they are being destroyed.
  resUnregisterDefaultResource(IDENT::FromString("CShader"), DefaultShaderFactory);
  shaSetDefaultShader(nullptr, nullptr);
  shaReleaseProgramPair(dss.dss_iVertexProgram, dss.dss_iPixelProgram);
  obDeleteObject(dss.dss_psaArgs);
  dss.dss_psaArgs = nullptr;
  dss.dss_pshShader = nullptr;
}
