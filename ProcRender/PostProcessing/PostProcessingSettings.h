#pragma once
// What the post-processing shader decides for one frame before it draws:
// which effects run and how strongly, the exposure, the eye-adaptation and
// motion-blur factors and the first four registers of the final pass. Kept
// apart from the drawing so that each decision can be checked without a
// device.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CPostProcessParams;

// Console variables of the post-processing (efx_fBlurPrecision, efx_bBloomHQ
// and efx_bStreaksHQ belong to the blur, bloom and streak passes).
extern FLOAT efx_fDesiredLuminance;   // target mean luminance, at least 1e-5
extern BOOL efx_bAutoExposure;        // eye adaptation
extern BOOL efx_bDepthOfField;
extern BOOL efx_bMotionBlur;
extern BOOL efx_bGaussianBlur;
extern BOOL efx_bFastBlur;            // the image's Gaussian blur may run at reduced resolution
extern BOOL efx_bBloom;
extern BOOL efx_bLightStreaks;
extern INDEX efx_iReadLumBuffers;     // luminance read-back ring, 1..8
extern BOOL efx_bRealsRGB;            // exact sRGB in the final pass (read when the service starts)
// The user's saturation (the display settings' variable), clamped to -1..10.
extern FLOAT gfx_fSaturation;

// Depth-of-field modes of a frame.
enum PostProcessDoFMode { PPDOF_NONE = 0, PPDOF_DISTANCECUE = 1, PPDOF_FOCUS = 2 };

// Bits of the "FinalPass" variant index.
#define PPFP_TONEMAPPING 1
#define PPFP_BLOOM 2
#define PPFP_COLORRAMP 4
#define PPFP_VARIANTS 8

// What the frame gives the decisions besides the parameter set.
struct SPostProcessFrameInput {
  ULONG pfi_ulLevel = 0;            // the view's HDRLevel flags
  BOOL pfi_bDebugMode = FALSE;      // full-bright or overdraw view mode
  BOOL pfi_bTimerRuns = FALSE;      // the project's timer runs
  BOOL pfi_bHasFocus = FALSE;       // game code gave a focus this frame
  FLOAT pfi_fTimeStep = 0.0f;       // seconds since the previous post-processed frame
  PIX pfi_pixTargetWidth = 0;
};

struct SPostProcessFrameSettings {
  BOOL pfs_bAutoExposure = FALSE;
  BOOL pfs_bDebugMode = FALSE;
  FLOAT pfs_fEV = 0.0f;
  FLOAT pfs_fMotionBlur = 0.0f;     // the blend factor once stepped (0: none)
  FLOAT pfs_fMotionBlurK = 0.0f;
  FLOAT pfs_fGaussianRadius = 0.0f; // in pixels of the target
  FLOAT pfs_fBloomStrength = 0.0f;
  FLOAT pfs_fStreaksLength = 0.0f;
  INDEX pfs_iDoFMode = PPDOF_NONE;
  FLOAT pfs_fExposureScale = 1.0f;  // 2^-EV without adaptation, else 1
  FLOAT pfs_fFixedExposure = 1.0f;  // the exposure scale over the output scale
  FLOAT pfs_fOutputScale = 1.0f;    // the HDR output scale of blend kind 500
  FLOAT pfs_fAdaptationRatio = 0.0f;
  FLOAT pfs_fSaturation = 1.0f;
  Vector4f pfs_avConstants[4];      // c0..c3 of the final pass
};

// Clamps the frame's console variables (blur precision, read-back ring,
// desired luminance, user saturation) and writes them back.
void ppsClampFrameSettings(void);

// The exposure scale of the frame: 2^-EV without adaptation outside the
// debug modes, else 1.
FLOAT ppsExposureScale(BOOL bAutoExposure, BOOL bDebugMode, FLOAT fEV);
// The share of the previous adapted luminance kept this frame: 0 unless the
// timer runs and the speed s is below 1, then 2^(-step * s / (1 - s)).
FLOAT ppsAdaptationRatio(FLOAT fSpeed, FLOAT fTimeStep, BOOL bTimerRuns);
// The blend factor of the motion-blur history for a strength m: with
// k = (1 - m^2) / m^2, (1 - 2^(-step * k)) * 0.9 + 0.1. 0 for no blur (m not
// above 0 or the timer stopped). pfK (may be null) receives k.
FLOAT ppsMotionBlurFactor(FLOAT fMotionBlur, FLOAT fTimeStep, BOOL bTimerRuns, FLOAT *pfK);
// The "FinalPass" variant: tone mapping, bloom and colour ramp bits.
INDEX ppsFinalPassVariant(BOOL bToneMapping, BOOL bBloom, BOOL bColorRamp);
// The macros of a "FinalPass" variant; the bloom variants alone get the
// bloom texture's side, hardware bilinear bloom reads and the exact sRGB
// curve.
void ppsFinalPassMacros(INDEX iVariant, BOOL bBloomHardwareBilinear, BOOL bRealsRGB, char *strOut, INDEX ctOut);

// The frame's decisions for a parameter set (never null: the shader's
// defaults stand in) from the console variables and the frame's input. The
// fixed exposure waits for the output scale (ppsSetOutputScale).
SPostProcessFrameSettings ppsComputeFrameSettings(const CPostProcessParams &ppp, const SPostProcessFrameInput &pfi);
// Once the exposure scale went to renSetHDROutputScale: the fixed exposure
// is the exposure scale over the HDR output scale of blend kind 500.
void ppsSetOutputScale(SPostProcessFrameSettings &pfs, FLOAT fOutputScale);
// The exposure of the simple pass, which never adapts: 2^-EV (1 in the
// debug modes) over the output scale.
FLOAT ppsSimplePassExposure(const SPostProcessFrameSettings &pfs);
