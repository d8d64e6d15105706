#pragma once
// The one post-processing shader of the program: it turns a finished HDR
// image into the displayable one. It measures the scene's luminance on the
// GPU, adapts the exposure over time like an eye, adds bloom, light streaks,
// depth of field, Gaussian and motion blur, applies gamma, tone mapping,
// saturation, lightness and a colour ramp, and writes the target draw port.
// It works on the GL device with HDR rendering only; elsewhere finishing a
// frame copies.
//
// The post-process handler begins it with the frame's parameters and renders
// it. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "ProcRender/PostProcessing/PostProcessingSettings.h"

class CDrawPort;
class CCanvas;
class CTextureCanvas;
class CRenderCanvas;
class CPostProcessParams;

#define PPS_SHADERS_SOURCE "ProcRender/PostProcessingShaders.psh"
// Luminance read-back ring and the final pass's constant block.
#define PPS_READBACK_CANVASES 8
#define PPS_CONSTANT_REGISTERS 36
// Sides of the leased luminance canvases, largest first.
#define PPS_LUMINANCE_LEVELS 4

class CPostProcessingShader : public CShader {
public:
  // Programs of the shaders source ("FinalPass" by variant index).
  INDEX pps_iBloomDownsamplePS = 0;
  INDEX pps_iLumDownsampleInitialPS = 0;
  INDEX pps_iLumDownsample4x4PS = 0;
  INDEX pps_iLumDownsampleFinalPS = 0;
  INDEX pps_iLuminanceAdaptationPS = 0;
  INDEX pps_iSimplePostprocessPS = 0;
  INDEX pps_aiFinalPassPS[PPFP_VARIANTS] = {};
  // The frame's bloom canvas (leased; null without bloom).
  CDrawPort *pps_pdpBloom = nullptr;
  // The frame's luminance canvases of 256, 64, 16 and 4 pixels (leased).
  CDrawPort *pps_apdpLuminance[PPS_LUMINANCE_LEVELS] = {};
  // 1 x 1 GFX_R32F: the measured exposure multiplier and the adapted one,
  // used in turn (current and previous).
  CTextureCanvas *pps_ptcMeasured = nullptr;
  CTextureCanvas *pps_aptcAdapted[2] = {};
  INDEX pps_iCurrentAdapted = 0;
  BOOL pps_bAdaptationValid = FALSE;
  ULONG pps_ulResetCounterSeen = 0;
  // The 1 x 1 texture that stands for "no adaptation" (a multiplier of 1).
  INDEX pps_iNeutralTexture = 0;
  // The previous post-processed frame's clock time and the step since.
  Time pps_tmLast = Time{0};
  BOOL pps_bHasLastTime = FALSE;
  FLOAT pps_fTimeStep = 0.0f;
  CDrawPort *pps_pdpSource = nullptr;
  CDrawPort *pps_pdpTarget = nullptr;
  Vector2f pps_vUVScale = Vector2f(1, 1);
  CPostProcessParams *pps_pppParams = nullptr;
  ULONG pps_ulLevel = 0;
  INDEX pps_ctPasses = 0;
  // The frame's decisions (exposure, effect strengths, constants c0..c3).
  SPostProcessFrameSettings pps_pfsFrame;
  Vector2f pps_vFocus = Vector2f(0, 0);
  // The read-back ring of 1 x 1 GFX_R32F render canvases.
  CRenderCanvas *pps_aprcReadBack[PPS_READBACK_CANVASES] = {};
  INDEX pps_iReadBackPosition = 0;
  // The last value the CPU read back (the adapted multiplier of an earlier
  // frame).
  FLOAT pps_fReadBackValue = 1.0f;
  Vector4f pps_avConstants[PPS_CONSTANT_REGISTERS];

  CPostProcessingShader();
  ~CPostProcessingShader() override;
  CDataType *mdGetDataType(void) const override;

  // The service's start: sources read, programs declared (nothing on a
  // device without programs). An unreadable source is fatal.
  void Initialize(void);
  // The service's stop: canvases, the neutral texture and every program.
  void Release(void);

  // The frame's source and target, its parameters (null or another type:
  // the defaults; used only with image processing in the level) and level;
  // steps the frame clock.
  void Begin(CDrawPort *pdpSource, CDrawPort *pdpTarget, CPostProcessParams *pppParams, ULONG ulLevel);
  // Post-processes the begun frame; the passes drawn (0 for nothing: bit 0
  // of the flags set, or no GL device with HDR).
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;

  // The pieces of a render, in order.
  BOOL PrepareCanvases(void);
  void FullChain(void);
  void MeasureLuminance(void);
  void SimplePass(void);
  void FinalComposite(void);
  // The default set when the frame gives none.
  static CPostProcessParams &DefaultParams(void);
};

// The one shader; null while the service "PostProcessingShader" is stopped.
CPostProcessingShader *ppsGetPostProcessingShader(void);
// Begins and renders the shader (the handler's run); copies the source when
// the shader does not exist or drew nothing.
void ppsRunPostProcessing(CDrawPort *pdpSource, CDrawPort *pdpTarget, CPostProcessParams *pppParams, ULONG ulLevel);

// The debug switch that logs the measured and adapted values of every frame
// (it reads them back, waiting for the GPU).
void ppsSetAdaptationLogging(BOOL bOn);

// The service "PostProcessingShader".
void svcStartPostProcessingShader(void);
void svcStopPostProcessingShader(void);

// The number of program variations the initialisation reports.
#define PPS_PROGRAM_VARIATIONS 38
