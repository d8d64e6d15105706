/*
 * Keeps the tone mapping switch, the HDR output scale and the camera's focus as globals that
 * setters fill and getters hand on.
 */
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"

BOOL ren_bToneMapping = TRUE;

static constexpr SDeclRecord _adrPostProcessingSwitches[] = {
  MD_GLOBAL(ren_bToneMapping, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("Engine", "Rendering/PostProcessingSwitches", _adrPostProcessingSwitches);

BOOL renIsFixedExposureApplied(void) { return ren_bToneMapping; }

// Main thread only, as the frame is.
static FLOAT _fHDROutputScale = 1.0f;
// A field of view of 0 marks that no focus is published, so a distance of 0 remains a usable
// value.
static FLOAT _fFocusDistance = 0.0f, _fFocusFieldOfView = 0.0f;

void renSetHDROutputScale(FLOAT fValue) {
  _fHDROutputScale = renMakeHDROutputScale(gfx_fNormalizeHDROutput, fValue);
  // The view gets the same scale as the global, so both must change together.
  renGetCurrentView().vrc_fHDROutputScale = _fHDROutputScale;
}

FLOAT renGetHDROutputScale(void) { return _fHDROutputScale; }

void renSetCameraFOVAndFocus(FLOAT fFieldOfView, FLOAT fDistance) {
  _fFocusDistance = fDistance;
  _fFocusFieldOfView = fFieldOfView;
}

// On FALSE the caller's variables stay untouched, so they must not be read without checking the
// result.
BOOL renGetCameraFOVAndFocus(FLOAT &fFieldOfView, FLOAT &fDistance) {
  // A camera without a field of view publishes no focus.
  if (_fFocusFieldOfView == 0.0f) return FALSE;
  fDistance = _fFocusDistance;
  fFieldOfView = _fFocusFieldOfView;
  return TRUE;
}

void renClearCameraFOVAndFocus(void) {
  _fFocusDistance = 0.0f;
  _fFocusFieldOfView = 0.0f;
}
