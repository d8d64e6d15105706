/*
 * Draws a surface in one pass that shows its texture density, and offers the shader as a default
 * resource. The start function fills a global service struct, from which Render takes its
 * programs. Render turns texture size, stretch and object placement into vertex constants, and the
 * nominal density and exposure into a pixel constant. The nominal density is a global that may be
 * changed between draws.
 */
#include "Engine/Graphics/Shader/Utility/TextureMetricsShader.h"
#include "Engine/Graphics/Shader/Utility/EngineShaderResources.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cmath>

FLOAT sha_fNominalTexelsPerMetre = 64.0f;
STextureMetricsShaderService sha_tmsTextureMetricsShader;

static constexpr SDeclRecord _adrTextureMetricsShader[] = {
  mdStruct<CTextureMetricsShader>("CTextureMetricsShader").Base("CShader"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TextureMetricsShader", _adrTextureMetricsShader);

// The placement takes three registers, 4 to 6, so the stretch can start no lower than 7.
#define TMS_VREG_MODEL_TO_ABS 4
#define TMS_VREG_TEXTURE_STRETCH 7
#define TMS_PREG_NOMINAL_EXP 0

namespace {

CShader *CreateTextureMetricsShader(void) { return new (mdTypeOf<CTextureMetricsShader>()) CTextureMetricsShader; }

// Reads the service at the time of the call, so it gives null once the service has stopped.
CResource *TextureMetricsShaderFactory(void) { return sha_tmsTextureMetricsShader.tms_pshShader.Get(); }

// The exposure the frame's colours end with.
FLOAT MetricsExposure(RenderingSettingsModes eMode) {
  FLOAT fExposure = shaGetHDROutputScale(GFU_BT_OPAQUE);
  // The fixed exposure is in stops: a value of 1 doubles the result and -1 halves it. Full-bright
  // views leave it out.
  if (renIsFixedExposureApplied() && eMode != RSM_FULLBRIGHT) fExposure *= powf(2.0f, efx_fFixedEV);
  return fExposure;
}

}  // namespace

CTextureMetricsShader::CTextureMetricsShader() {
  sh_psapPrototype = shaObtainArgsPrototype<CTextureMetricsShaderArgs>();
}

CDataType *CTextureMetricsShader::mdGetDataType(void) const { return mdTypeOf<CTextureMetricsShader>(); }

INDEX CTextureMetricsShader::Render(CShaderArgs *psa, ULONG ulRenderFlags) {
  CTextureMetricsShaderArgs *ptma = dynamic_cast<CTextureMetricsShaderArgs *>(psa);
  // Version 30 stands for 3.0. The start function makes programs from the same version on, so
  // older devices return 0 here and never reach the -1 below.
  if ((ulRenderFlags & 1) || gfx_iPixelProgramVersion < 30 || ptma == nullptr) return 0;
  CTexture *ptx = ptma->sp_ptxTexture.value.Get();
  // Without a texture or a UV map there is no density to measure, so the surface is left undrawn.
  if (ptx == nullptr || ptma->sp_idUVMap.value.IsEmpty()) return 0;
  const STextureMetricsShaderService &tms = sha_tmsTextureMetricsShader;
  if (!shaCanDrawWithPrograms(tms.tms_iVertexProgram, tms.tms_iPixelProgram)) return -1;

  static const IDENT idScope("Texture metrics");
  CProfileScope ps(idScope);
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->DisableAlphaTest(FALSE);
  pgd->EnableDepthTest();
  const RenderingSettingsModes eMode = renGetCurrentView().vrc_eRenderingMode;
  // In RSM_NONE the view is drawn solid and writes depth; in the other modes it is blended over
  // what is already there and leaves depth unchanged.
  if (eMode == RSM_NONE) {
    pgd->DisableAlphaBlend();
    pgd->EnableDepthWrite();
  } else {
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    pgd->DisableDepthWrite();
  }
  pgd->SetProgram(GFX_VERTEX_PROG, tms.tms_iVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, tms.tms_iPixelProgram);
  pgd->ResetInstancing();
  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  shaBindStream(1, shaFindMapChannel(ptma->sp_idUVMap.value));

  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  const Matrix34f &m = shaGetObjectPlacement();
  // Passes the matrix as three registers of four floats, which relies on its twelve values lying
  // contiguously from m00.
  pgd->SetVertexProgramConstantsF(TMS_VREG_MODEL_TO_ABS, 3, &m.m00);
  // Texels covered by one unit of the mapped coordinate: a texture 1024 wide with a stretch of 2
  // gives 2048.
  const FLOAT afStretch[4] = {(FLOAT)ptx->GetWidth() * ptma->sp_fStretchU.value,
                              (FLOAT)ptx->GetHeight() * ptma->sp_fStretchV.value, 0.0f, 0.0f};
  pgd->SetVertexProgramConstantsF(TMS_VREG_TEXTURE_STRETCH, 1, afStretch);

  // Clamps the global itself, not a copy: a value of 0 set elsewhere reads 1 after the first draw.
  sha_fNominalTexelsPerMetre = std::clamp(sha_fNominalTexelsPerMetre, 1.0f, 8192.0f);
  const FLOAT afNominal[4] = {sha_fNominalTexelsPerMetre, MetricsExposure(eMode), 0.0f, 0.0f};
  pgd->SetPixelProgramConstantsF(TMS_PREG_NOMINAL_EXP, 1, afNominal);
  shaDrawPrimitives();
  return 1;
}

void svcStartTextureMetricsShader(void) {
  STextureMetricsShaderService &tms = sha_tmsTextureMetricsShader;
  tms.tms_pshShader = shaObtainEngineShader(1002, "TextureMetrics", CreateTextureMetricsShader);
  tms.tms_psaArgs = memNewTypedObject<CTextureMetricsShaderArgs>(mdTypeOf<CTextureMetricsShaderArgs>());
  if (gfx_iPixelProgramVersion > 29) {
    shaCreateProgramPair("Engine/Graphics/Shader/TextureMetricsShader.sh", "texmetVS", "texmetPS", "",
                         tms.tms_iVertexProgram, tms.tms_iPixelProgram);
  }
  // Registered after the default shader's: by the resource manager's rule
  // the latest registration answers.
  if (tms.tms_pshShader.Get() != nullptr) {
    resRegisterDefaultResource(IDENT::FromString("CShader"), TextureMetricsShaderFactory);
  }
  // The renderer receives only the shader here, not the arguments, unlike with the default shader.
  shaSetTextureMetricsShader(tms.tms_pshShader.Get());
}

void svcStopTextureMetricsShader(void) {
  STextureMetricsShaderService &tms = sha_tmsTextureMetricsShader;
  // Withdraws the factory and the renderer's pointer before the programs, arguments and shader
  // reference are let go.
  resUnregisterDefaultResource(IDENT::FromString("CShader"), TextureMetricsShaderFactory);
  shaSetTextureMetricsShader(nullptr);
  shaReleaseProgramPair(tms.tms_iVertexProgram, tms.tms_iPixelProgram);
  obDeleteObject(tms.tms_psaArgs);
  tms.tms_psaArgs = nullptr;
  tms.tms_pshShader = nullptr;
}
