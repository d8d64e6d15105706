#pragma once
// What the shaders read of the view being drawn: its debug rendering modes,
// the viewer, the textures leased for the frame, the HDR output scale and
// whether the depth pre-pass has laid down depth. The scene renderer fills a
// view's command and makes it current around the view's drawing; without a
// current view the shaders read a view with every setting at its default.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"

// The view's rendering mode (reflected as "RenderingSettingsModes").
enum RenderingSettingsModes : INDEX {
  RSM_NORMAL = 0, RSM_FLAT = 1, RSM_SHADED = 2, RSM_WIREFRAME = 3, RSM_OVERDRAW = 4, RSM_SURFSIZE = 5,
  RSM_SUBSURFACES = 6, RSM_SHADERSRF = 7, RSM_SHADERMDL = 8, RSM_FULLBRIGHT = 9, RSM_LIGHTMAPS = 10,
  RSM_LMAPSIZE = 11, RSM_NONE = 12,
};

class CViewRenCmd {
public:
  RenderingSettingsModes vrc_eRenderingMode = RSM_NORMAL;
  INDEX vrc_iTextureMetricsMode = 0;        // TextureMetricsModes; 0 none
  BOOL vrc_bWireframeOverlay = FALSE;
  Vector3f vrc_vViewerPosition = Vector3f(0, 0, 0);
  // Device textures leased for this frame; 0 while there are none.
  INDEX vrc_iDepthPrepassTexture = 0;
  INDEX vrc_iFastLightTexture = 0;
  // Set by the post-processing once per frame; 1.0 without HDR.
  FLOAT vrc_fHDROutputScale = 1.0f;
  // Decals on model surfaces are drawn by the separated-surface pass.
  BOOL vrc_bModelDecalsDrawn = FALSE;
  // Haze: colour (red, green, blue, alpha) from the start to the end distance.
  BOOL vrc_bHaze = FALSE;
  Vector4f vrc_vHazeColor = Vector4f(0, 0, 0, 0);
  FLOAT vrc_fHazeStart = 0.0f;
  FLOAT vrc_fHazeEnd = 1.0f;
  // Degrees about the vertical axis that turn the default light.
  FLOAT vrc_fLightHeading = 0.0f;
  // Whether objects with no light data may get the default light.
  BOOL vrc_bAllowDefaultLight = TRUE;
};

// The view being drawn; never null (a view of defaults while none is).
CViewRenCmd &renGetCurrentView(void);
// Makes a view current (null: none) and returns the one that was.
CViewRenCmd *renSetCurrentView(CViewRenCmd *pvrc);

// Set to 0 when the depth pre-pass starts and to 1 once it has laid down
// depth for the frame; shaders read it to test depth for equality.
extern BOOL ren_bDepthPrepassDone;

// The HDR output scale post-processing gives for an exposure setting: the
// setting clamped to 0..256 times the factor, or 1.0 when that is not above 0.
FLOAT renMakeHDROutputScale(FLOAT fExposure, FLOAT fFactor);
