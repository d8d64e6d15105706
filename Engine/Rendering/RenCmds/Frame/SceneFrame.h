#pragma once
// The scene frame driver: renders one view of the current world into the
// device's current draw port. The caller sets the draw port, the view
// placement and the projection on the device (and the viewer entity), then
// calls renRenderView. Main thread only; there is no render thread.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Canvas.h"

class CViewRenCmd;
class CEntity;
class CRenderingDomain;

// renPrepareScene, then renRenderScene.
void renRenderView(void);
// Builds the frame's tree of commands rooted in one view command.
void renPrepareScene(void);
// Executes the tree (shadow buffers, global commands, the root view), frees
// the frame and restores the caller's draw port.
void renRenderScene(void);
// The entity whose eyes the next frame renders (may be null); returns it.
CEntity *renSetViewerEntity(CEntity *pen);
CEntity *renGetViewerEntity(void);

// The frame globals.
struct SSceneFrame {
  CViewRenCmd *sf_pvrcRootView = nullptr;  // between prepare and the end of the render
  BOOL sf_bFrameActive = FALSE;            // from the root view's creation to the render
  COLOR sf_colOverlay = 0;                 // filled over the whole view after all commands
  Vector3f sf_vViewerPosition = Vector3f(0, 0, 0);
  FLOAT sf_fFieldOfViewTan = 1.0f;
  BOOL sf_bShadowsAllowed = TRUE;
  BOOL sf_bNoLights = TRUE;
  FLOAT sf_fLODFactor = 1.0f, sf_fLODFactorInverse = 1.0f;
  FLOAT sf_fCullBiasCubed = 1000.0f;
  INDEX sf_iShadowBufferSize = 1536, sf_iShadowDensity = 16;
  CDrawPort sf_dpScaled;                   // over the leased reduced canvas; no canvas at full size
  CDrawPort *sf_pdpPushed = nullptr;       // the caller's draw port while rendering reduced
  CRenderingDomain *sf_prdDomain = nullptr; // the domain of the frame being built
};
extern SSceneFrame ren_sfFrame;

// Internal switches, all 1; only the baking renderers force and restore them.
extern BOOL renSwitchDepthPrepass;
extern BOOL renSwitchShadowBuffers;
extern BOOL renSwitchCameraEffects;
extern BOOL renSwitchImageProcessing;
extern BOOL renSwitchBackgrounds;
extern BOOL renSwitchHaze;
extern BOOL renSwitchFogVolumes;
// The debug view mode (RenderingSettingsModes), clamped to 0 .. 12 per frame.
extern INDEX renDebugViewMode;

// Console variables of the frame (clamped in every prepare); tone mapping
// is in PostProcessingSwitches.h, the size ratios in RenderingRatios.h.
extern FLOAT ren_fOcclusionSizeTreshold;
extern INDEX ren_ctOcclusionPassThreshold;
extern FLOAT ren_fNearClipDistance;
extern FLOAT ren_fFarClipDistance;
extern INDEX shb_pixShadowDensity;
extern INDEX shb_pixMaxShadowSize;
extern FLOAT shb_fNearShadowDistance;
extern FLOAT shb_fCascadedStepFactor;
extern FLOAT ren_fCullBiasSizeTreshold;
extern FLOAT ren_fLODBias;
extern INDEX ren_iRescalingFilter;
extern FLOAT ren_fMax3DRenderingMPix;
extern INDEX ren_pixRenderingWidth;
extern INDEX ren_pixRenderingHeight;
extern BOOL vis_bNoShadowsInUnlitSectors;
extern BOOL ren_bVisibilityMesh;
extern BOOL ren_bInstanceRendering;

// The lease key of the reduced-resolution canvas of that size.
#define REN_SCALED_CANVAS_KEY 0x5CA1EDCAUL
inline ULONG renScaledCanvasKey(PIX pixWidth, PIX pixHeight) {
  return ((ULONG)pixWidth | ((ULONG)pixHeight << 16)) ^ REN_SCALED_CANVAS_KEY;
}

// The near and far distances of the views the renderer makes and of the
// players' and cameras' projections: ren_fNearClipDistance within 0.001 ..
// 10 (0.1 by default) and ren_fFarClipDistance within near + 1 .. 10000
// (10000 by default), a NaN taking the lower end.
void renGetViewDistances(FLOAT &fNear, FLOAT &fFar);

// The frame settings a prepare derives (exposed for the tools and tests):
// clamps the console variables and derives the LOD and cull-bias factors.
void renClampFrameSettings(void);
// The resolution scale for a draw port of that size (megapixel limit and
// pixel ratio).
FLOAT renGetResolutionScale(PIX pixWidth, PIX pixHeight);
// The frame's shadow-buffer size and density for that draw port and scale.
void renComputeShadowScaling(PIX pixWidth, PIX pixHeight, FLOAT fScale, INDEX &iSize, INDEX &iDensity);
// The reduced canvas size for that draw port and scale; FALSE at full size.
BOOL renGetReducedCanvasSize(PIX pixWidth, PIX pixHeight, FLOAT fScale, PIX &pixReducedW, PIX &pixReducedH);
