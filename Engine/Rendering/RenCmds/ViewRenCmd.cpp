/*
 * Keeps the one current-view pointer that decides whose settings are read, computes the HDR output
 * scale and declares the rendering modes for reflection.
 */
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

BOOL ren_bDepthPrepassDone = FALSE;

static CViewRenCmd _vrcDefaultView;
static CViewRenCmd *_pvrcCurrentView = nullptr;

CViewRenCmd &renGetCurrentView(void) { return _pvrcCurrentView != nullptr ? *_pvrcCurrentView : _vrcDefaultView; }

// The pointer is stored without taking ownership, so the view must outlive its time as current;
// passing the returned view back afterwards restores an outer view.
CViewRenCmd *renSetCurrentView(CViewRenCmd *pvrc) {
  CViewRenCmd *pvrcOld = _pvrcCurrentView;
  _pvrcCurrentView = pvrc;
  return pvrcOld;
}

FLOAT renMakeHDROutputScale(FLOAT fExposure, FLOAT fFactor) {
  const FLOAT fClamped = std::clamp(fExposure, 0.0f, 256.0f);
  // Exposure 300 with factor 0.5 gives 256 * 0.5 = 128; exposure 0 or -2 gives 1.0, whatever the
  // factor.
  return fClamped > 0.0f ? fClamped * fFactor : 1.0f;
}

static constexpr SDeclEnumEntry _adeeRenderingModes[] = {
  {0, "RSM_NORMAL", "Normal"}, {1, "RSM_FLAT", "Flat"}, {2, "RSM_SHADED", "Shaded"},
  {3, "RSM_WIREFRAME", "Wireframe"}, {4, "RSM_OVERDRAW", "Overdraw"}, {5, "RSM_SURFSIZE", "Surface size"},
  {6, "RSM_SUBSURFACES", "Sub-surfaces"}, {7, "RSM_SHADERSRF", "Shaders per surface"},
  {8, "RSM_SHADERMDL", "Shaders per model"}, {9, "RSM_FULLBRIGHT", "Full bright"},
  {10, "RSM_LIGHTMAPS", "Light maps"}, {11, "RSM_LMAPSIZE", "Light-map size"}, {12, "RSM_NONE", "None"},
};
static constexpr SDeclRecord _adrViewRenCmd[] = {
  mdEnum<RenderingSettingsModes>("RenderingSettingsModes", _adeeRenderingModes),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ViewRenCmd", _adrViewRenCmd);
