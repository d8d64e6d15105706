#pragma once
// The look of a finished frame: exposure and eye adaptation, bloom, light
// streaks, blurs, depth of field, gamma, saturation, lightness and a colour
// ramp. Level designers keep one set in a preset resource; the frame's
// volumes blend their sets into the one the post-processing shader uses.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"

class CDataType;
class CTexture;

// PostProcessParamsFlags: which members a set overrides when blended.
enum PostProcessParamsFlags : ULONG {
  PPPF_EVSTEP = 0x1UL,
  PPPF_MINEV = 0x2UL,
  PPPF_MAXEV = 0x4UL,
  PPPF_MIDEV = 0x8UL,
  PPPF_EVCOMPENSATION = 0x10UL,
  PPPF_EVADAPTATIONSPEED = 0x20UL,
  PPPF_BLOOMTHRESHOLD = 0x40UL,
  PPPF_BLOOMMULTIPLIER = 0x80UL,
  PPPF_BLOOMRADIUS = 0x100UL,
  PPPF_GAMMA = 0x200UL,
  PPPF_SATURATIONADJUST = 0x400UL,
  PPPF_LIGHTNESSADJUST = 0x800UL,
  PPPF_COLORRAMP = 0x1000UL,
  PPPF_MOTIONBLUR = 0x2000UL,
  PPPF_GAUSSIANBLUR = 0x4000UL,
  PPPF_DEPTHOFFIELD = 0x8000UL,     // aperture size and the three cue values
  PPPF_STREAKS = 0x10000UL,         // length and brightness
  PPPF_ALL = 0xFFFFFFFFUL,
};

// The format of CPostProcessParams; sets stored before format 7 kept the
// adaptation speed as a rate x that is now x / (x + 1).
#define PPP_FORMAT 7

class IPostProcessParams {
public:
  virtual ~IPostProcessParams() = default;
  virtual CDataType *mdGetDataType(void) const = 0;
};

class CPostProcessParams : public IPostProcessParams {
public:
  ULONG ppp_ulFlags = PPPF_ALL;              // "Flags"
  FLOAT ppp_fEVStep = 0.01f;                 // "EV step"
  FLOAT ppp_fMaxEV = 16.0f;                  // "EV max"
  FLOAT ppp_fMinEV = -16.0f;                 // "EV min"
  FLOAT ppp_fMidEV = 0.0f;                   // "EV mid"
  FLOAT ppp_fEVCompensation = 1.0f;          // "EV compensation"
  FLOAT ppp_fEVAdaptationSpeed = 1.0f;       // "EV adaptation speed"
  FLOAT ppp_fBloomThreshold = 1.0f;          // "Bloom threshold"
  FLOAT ppp_fBloomMultiplier = 0.0f;         // "Bloom strength"
  FLOAT ppp_fBloomRadius = 2.0f;             // "Bloom radius"
  FLOAT ppp_fMotionBlur = 0.0f;              // "Motion blur strength"
  FLOAT ppp_fGaussianBlur = 0.0f;            // "Gaussian blur radius"
  FLOAT ppp_fDoFApertureSize = 0.0f;         // "DoF aperture size"
  FLOAT ppp_fCueMaxBlurRadius = 0.0f;        // "Cue max blur radius"
  FLOAT ppp_fCueBlurStartDist = 10.0f;       // "Cue start distance"
  FLOAT ppp_fCueBlurEndDist = 100.0f;        // "Cue end distance"
  FLOAT ppp_fGammaCorrection = 2.2f;         // "Gamma correction"
  FLOAT ppp_fSaturationAdjust = 0.0f;        // "Saturation adjust"
  FLOAT ppp_fLightnessAdjust = 0.0f;         // "Lightness adjust"
  FLOAT ppp_fStreaksLength = 0.0f;           // "Light streaks length"
  FLOAT ppp_fStreaksBrightness = 0.25f;      // "Streaks brightness"
  Ptr<CTexture> ppp_ptexColorRamp;           // "Color ramp texture"

  // Not reflected: the format of the type in the file this set was read
  // from (-1 when it was not read).
  SLONG ppp_slReadFormat = -1;

  CPostProcessParams() = default;
  CPostProcessParams(const CPostProcessParams &ppp) { *this = ppp; }
  // The 21 numeric members and a new reference to the colour ramp.
  CPostProcessParams &operator=(const CPostProcessParams &ppp);
  CDataType *mdGetDataType(void) const override;

  // Back to the defaults of a new set (the ramp released).
  void SetDefaults(void);
  // Keeps every member in its range (after every edit).
  void mdPostChange(void);
  // A set read from a file: the adaptation speed of a format older than 7
  // is converted first, then the set is limited as an edit would.
  void mdPostRead(void);
};

// A preset resource: one parameter set that effect volumes refer to.
class CPostProcessingPreset : public CResource {
public:
  CPostProcessParams ppp_ppp;                // "Params"
  CDataType *mdGetDataType(void) const override;
};

// The adaptation speed of a stored format older than 7: x / (x + 1), or 1
// when x is not above 0.
FLOAT pppConvertOldAdaptationSpeed(FLOAT fSpeed);
