// The service "PostProcessingShader": the one shader made at start with its
// programs declared, its canvases and programs released at stop.

#include "ProcRender/PostProcessing/PostProcessingShader.h"
#include "ProcRender/PostProcessing/PostProcessHandler.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Passes/BlurCopyPass.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Reflection/Declare/Declare.h"

// Ties the one post-processing shader to its service. Start obtains the shader into
// _pshPostProcessing, lets Initialize read the sources and declare the programs, and then
// registers ppsRunPostProcessing as the run; stop takes the run away, releases and lets go of the
// shader. Release is the common clean-up of stop, the destructor and a repeated Initialize, so it
// nulls the canvases and the neutral texture as it frees them and finds nothing left of them the
// next time.
static constexpr SDeclRecord _adrPostProcessingShader[] = {
  mdStruct<CPostProcessingShader>("CPostProcessingShader").Base("CShader"),
};
MD_DECLARE_BLOCK("ProcRender", "ProcRender/PostProcessingShader", _adrPostProcessingShader);

// Held while the service runs.
static Ptr<CShader> _pshPostProcessing;

// The cast is not checked: it relies on svcStartPostProcessingShader being the one place that
// fills the pointer, with a shader of this type.
CPostProcessingShader *ppsGetPostProcessingShader(void) {
  return static_cast<CPostProcessingShader *>(shaResolveShader(_pshPostProcessing));
}

CPostProcessingShader::CPostProcessingShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }

CPostProcessingShader::~CPostProcessingShader() { Release(); }

CDataType *CPostProcessingShader::mdGetDataType(void) const { return mdTypeOf<CPostProcessingShader>(); }

// The text of a source the shader cannot work without; stops the program
// when it cannot be read.
static CString ReadRequiredSource(const char *strName) {
  CExceptionContext ec;
  CString strText = shaGetSourceText(ec, strName);
  if (ec.HasException()) sysFatalError("%1\n", ec.GetText());
  return strText;
}

void CPostProcessingShader::Initialize(void) {
  if (!shaDeviceMakesPrograms() || gfx_iPixelProgramVersion < 30) return;
  const CString strShaders = ReadRequiredSource(PPS_SHADERS_SOURCE);
  const CString strEffects = ReadRequiredSource(REN_EFFECTS_SOURCE);
  // Frees what an earlier call made, so that starting again does not leave the old canvases,
  // texture and programs behind.
  Release();
  // Has to follow Release, which also releases the effect programs and would take these away
  // again.
  renDeclareEffectPrograms(strEffects);

  CGfxDevice *pgd = gfx_pGfxDevice;
  // Points into strShaders, which therefore has to live until the last declaration below.
  const char *strText = strShaders;
  pps_iSimplePostprocessPS = pgd->DeclarePixelProgram(strText, "SimplePostprocess", "");
  pps_iBloomDownsamplePS = pgd->DeclarePixelProgram(strText, "BloomDownsample", "");
  pps_iLumDownsampleInitialPS = pgd->DeclarePixelProgram(strText, "LumDownsampleInitial", "");
  pps_iLumDownsample4x4PS = pgd->DeclarePixelProgram(strText, "LumDownsample4x4", "");
  pps_iLumDownsampleFinalPS = pgd->DeclarePixelProgram(strText, "LumDownsampleFinal", "");
  pps_iLuminanceAdaptationPS = pgd->DeclarePixelProgram(strText, "LuminanceAdaptation", "");
  if (sha_bReportCreating) {
    conLog("PostProcessing shaders have %1 vertex and pixel program variations.\n", PPS_PROGRAM_VARIATIONS);
  }
  // 16-bit float textures filter in hardware on the GL device; the exact
  // sRGB curve is chosen once, here.
  const BOOL bHardwareBilinear = renCanFilterFormat(GFX_RGBA16F);
  // The index is both the variant handed to ppsFinalPassMacros and the slot of the resulting
  // program, so a variant's number later finds the program declared with its macros.
  for (INDEX i = 0; i < PPFP_VARIANTS; i++) {
    char strMacros[128];
    ppsFinalPassMacros(i, bHardwareBilinear, efx_bRealsRGB, strMacros, sizeof(strMacros));
    pps_aiFinalPassPS[i] = pgd->DeclarePixelProgram(strText, "FinalPass", strMacros);
  }
  // A multiplier of 1 wherever no adaptation is measured.
  pps_iNeutralTexture = pgd->CreateTexture(1, 1, 1, FALSE, GFX_R32F);
  const FLOAT fOne = 1.0f;
  // A handle of 0 means that no texture was made; the upload is skipped then, as is the deletion
  // in Release.
  if (pps_iNeutralTexture != 0) pgd->UploadTexture(pps_iNeutralTexture, &fOne, GFX_R32F, 0, 0, 0, 0);
}

// A canvas that belongs to a device is deleted by that device, one without a device directly. The
// pointer ends up null either way, and null on entry does nothing.
static void DeleteOwnCanvas(CCanvas *&pcv) {
  if (pcv == nullptr) return;
  if (pcv->cv_pgdDevice != nullptr) {
    pcv->cv_pgdDevice->DeleteCanvas(pcv);
  } else {
    delete pcv;
  }
  pcv = nullptr;
}

// A reference to a derived pointer cannot bind to CCanvas *&, so a base copy is passed on and the
// caller's own pointer is nulled separately.
template<class T> static void DeleteCanvasOf(T *&pcv) {
  CCanvas *p = pcv;
  DeleteOwnCanvas(p);
  pcv = nullptr;
}

void CPostProcessingShader::Release(void) {
  DeleteCanvasOf(pps_ptcMeasured);
  for (CTextureCanvas *&ptc : pps_aptcAdapted) DeleteCanvasOf(ptc);
  for (CRenderCanvas *&prc : pps_aprcReadBack) DeleteCanvasOf(prc);
  // Falls together with the adapted canvases: while it is TRUE and the reset counter is unchanged,
  // KeepAdaptationValid does not seed, and new canvases would be used unfilled.
  pps_bAdaptationValid = FALSE;
  pps_iReadBackPosition = 0;
  if (pps_iNeutralTexture != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteTexture(pps_iNeutralTexture);
  pps_iNeutralTexture = 0;
  INDEX *apiPrograms[] = {&pps_iBloomDownsamplePS, &pps_iLumDownsampleInitialPS, &pps_iLumDownsample4x4PS,
                          &pps_iLumDownsampleFinalPS, &pps_iLuminanceAdaptationPS, &pps_iSimplePostprocessPS};
  // These handles are separate fields and go one at a time, while the final pass's variants lie in
  // one array and go in a single call.
  for (INDEX *piProgram : apiPrograms) shaReleaseProgramHandles(1, piProgram);
  shaReleaseProgramHandles(PPFP_VARIANTS, pps_aiFinalPassPS);
  renReleaseEffectPrograms();
  // The bloom and luminance draw ports are only leased, so their pointers are dropped and nothing
  // is deleted.
  pps_pdpBloom = nullptr;
  for (CDrawPort *&pdp : pps_apdpLuminance) pdp = nullptr;
}

void svcStartPostProcessingShader(void) {
  CPostProcessingShader *pps = static_cast<CPostProcessingShader *>(
    shaObtainServiceShader<CPostProcessingShader>(_pshPostProcessing));
  pps->Initialize();
  // Registered last, so that the handler cannot run the shader before its programs are declared.
  renSetPostProcessingShaderRun(ppsRunPostProcessing);
}

void svcStopPostProcessingShader(void) {
  // Taken away first, so that the handler no longer reaches a shader whose canvases and programs
  // are being released.
  renSetPostProcessingShaderRun(nullptr);
  CPostProcessingShader *pps = ppsGetPostProcessingShader();
  // Released explicitly, so that freeing does not wait for the last reference to the shader to go.
  if (pps != nullptr) pps->Release();
  _pshPostProcessing = nullptr;
}
