#pragma once
// The render command of one view: a camera (placement and projection)
// drawing into one draw port. The frame driver makes the root view; mirrors,
// monitors, background views and environment cubes make child views while
// their parent is collected. A view collects the commands of what it sees,
// and executing it sorts its main list and runs it.
//
// Shaders read the view being drawn (renGetCurrentView): its debug rendering
// modes, the viewer, the textures leased for the frame, the HDR output scale,
// the haze and whether the depth pre-pass has laid down depth. Without a
// current view they read a view with every setting at its default.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"

class CRenderable;

// The view's rendering mode (reflected as "RenderingSettingsModes").
enum RenderingSettingsModes : INDEX {
  RSM_NORMAL = 0, RSM_FLAT = 1, RSM_SHADED = 2, RSM_WIREFRAME = 3, RSM_OVERDRAW = 4, RSM_SURFSIZE = 5,
  RSM_SUBSURFACES = 6, RSM_SHADERSRF = 7, RSM_SHADERMDL = 8, RSM_FULLBRIGHT = 9, RSM_LIGHTMAPS = 10,
  RSM_LMAPSIZE = 11, RSM_NONE = 12,
};

// A haze influence on a view, written by haze renderables while the view is
// collected and blended into the scene haze when the view's scene is set up.
struct SViewFogRecord {
  FLOAT vfr_afColor[4] = {0, 0, 0, 0};
  FLOAT vfr_fNear = 0.0f;
  FLOAT vfr_fFar = 0.0f;
  FLOAT vfr_fFarClip = 0.0f;
  FLOAT vfr_fStrength = 0.0f;
  FLOAT vfr_fSize = 0.0f;        // the diagonal of the haze's influence box
};

// A fog volume of the view as its objects' shaders read it; an empty record
// stands for a fog slot whose volume is gone.
struct SViewEnvironmentRecord {
  BOOL ver_bEmpty = TRUE;
  SFogVolume ver_fv;
};

// Per-view data the visibility pass keeps, from the frame's record pool:
// the pass's buffer width and height, and the spans of the mirrors it saw,
// four words each (first pixel, end pixel, line, mirror polygon).
struct SViewRecord {
  ULONG vr_aulWords[2] = {0, 0};
  CStaticStackArray<ULONG> vr_aulItems;
};
#define VIEW_RECORD_SPAN_WORDS 4

// A sector a view's visibility pass found (the frame's first array of
// visible objects), with the fog slot it carries (-1 none).
struct SVisibleSector {
  INDEX vs_iNode = -1;
  INDEX vs_iFogIndex = -1;
};
// The frame's two arrays of visible objects: the sectors every view found,
// and the mirror polygons (domain indices) it saw. Each view holds a range
// of each; both are emptied when the frame is freed.
CStaticStackArray<SVisibleSector> &renGetVisibleSectors(void);
CStaticStackArray<INDEX> &renGetVisibleMirrors(void);
void renFreeVisibleObjects(void);

// The most extra clip planes a view uses (culling and the device).
#define VIEW_MAX_CLIP_PLANES 6

class CViewRenCmd : public CRenCmd {
public:
  // The view's lists in the frame's list pool (-1 before set-up).
  INDEX vrc_iMainList = -1, vrc_iSecondList = -1, vrc_iThirdList = -1;
  // Result of the visibility pass: 0 no visibility information (every root
  // renderable is a candidate).
  INDEX vrc_iVisible = 0;
  // The view's entries in the frame's two arrays of visible objects.
  INDEX vrc_iFirstVisibleA = 0, vrc_ctVisibleA = 0;
  INDEX vrc_iFirstVisibleB = 0, vrc_ctVisibleB = 0;
  Matrix34f vrc_mPlacement = Matrix34f::Identity();   // world to view
  Matrix44f vrc_mProjection = Matrix44f::Identity();  // view to clip
  CDrawPort vrc_dpDrawPort;
  FLOAT vrc_fFOVTan = 1.0f;      // tangent of half the horizontal field of view
  FLOAT vrc_fFOVCotan = 1.0f;
  FLOAT vrc_fDepthMin = 0.0f, vrc_fDepthMax = 1.0f;
  ULONG vrc_ulIdentity = 0;      // CRC-32 of the creator's key and the parent's identity
  BOOL vrc_bMirrored = FALSE;    // culling reversed
  INDEX vrc_iMaxMirrorLevel = 100;
  ULONG vrc_ulFlags = 0;         // HDRLevel: how the view's image is finished
  Vector3f vrc_vViewerPosition = Vector3f(0, 0, 0);
  CStaticStackArray<Vector4f> vrc_avClipPlanes;     // at most VIEW_MAX_CLIP_PLANES are used
  CStaticStackArray<SViewFogRecord> vrc_afrFogRecords;
  CStaticStackArray<SViewEnvironmentRecord> vrc_aerEnvironmentRecords;
  SViewRecord *vrc_pvrRecord = nullptr;
  const void *vrc_pvPortalClip = nullptr;   // polygon restricting the visibility pass; null for ordinary views
  // Sectors the visibility pass starts from instead of the camera's own
  // (views looking out of a mirror); null: found around the camera.
  const CStaticStackArray<INDEX> *vrc_paiStartNodes = nullptr;
  // Flags the depth prepass and fast-light commands keep per view (reset at
  // collection); the colour clear reads the depth-filled one.
  BOOL vrc_bDepthFilled = FALSE;
  BOOL vrc_bDepthTextureFilled = FALSE;
  BOOL vrc_bFastLightsDone = FALSE;

  // What the shaders read.
  RenderingSettingsModes vrc_eRenderingMode = RSM_NORMAL;
  INDEX vrc_iTextureMetricsMode = 0;        // TextureMetricsModes; 0 none
  BOOL vrc_bWireframeOverlay = FALSE;
  // Device textures leased for this frame; 0 while there are none.
  INDEX vrc_iDepthPrepassTexture = 0;
  INDEX vrc_iFastLightTexture = 0;
  // The HDR output scale post-processing last set (renSetHDROutputScale);
  // 1.0 without HDR output normalisation.
  FLOAT vrc_fHDROutputScale = 1.0f;
  // Decals on model surfaces are drawn by the separated-surface pass.
  BOOL vrc_bModelDecalsDrawn = FALSE;
  // Haze: colour (red, green, blue, alpha = strength) from the start to the
  // end distance, while the haze switch is on (renSetHaze).
  BOOL vrc_bHaze = FALSE;
  Vector4f vrc_vHazeColor = Vector4f(0, 0, 0, 0);
  FLOAT vrc_fHazeStart = 0.0f;
  FLOAT vrc_fHazeEnd = 1.0f;
  // Degrees about the vertical axis that turn the default light.
  FLOAT vrc_fLightHeading = 0.0f;
  // Whether objects with no light data may get the default light.
  BOOL vrc_bAllowDefaultLight = TRUE;
  // The renderables of the domain that carry the editor flag, listed apart
  // by Collect; only the editing mode asks them for commands.
  CStaticStackArray<CRenderable *> vrc_apreEditorRenderables;

  CViewRenCmd();
  ~CViewRenCmd() override;

  // Fills a fresh, activated view: transforms, draw port, depth range, the
  // identity from the key (and the parent's identity), the viewer, empty
  // records and three new lists.
  void Setup(const Matrix34f &mPlacement, const Matrix44f &mProjection, const CDrawPort &dp, FLOAT fDepthMin,
             FLOAT fDepthMax, ULONG ulKey);
  // Makes the view current and loads its transforms and culling planes.
  void Apply(void);
  // Collects the commands of what the view sees.
  void Collect(void);
  // Sorts the main list and runs it (a child view ends its parent's scene
  // state first and sets it up again after).
  void Execute(void) override;

  // Blends the fog records into the haze, switches fog volumes on and loads
  // draw port, transforms, depth range and clip planes into the device.
  void SetupScene(void);
  // Depth range 0 to 1; haze, fog volumes and user clip planes off.
  void EndScene(void);
  // The draw port the view renders into: the frame's HDR draw port of the
  // size of its own while the view is finished through HDR (flags not 0)
  // and one exists, else its own.
  CDrawPort *GetTargetDrawPort(void);

  CRenCmdList &GetMainList(void);
  CRenCmdList &GetSecondList(void);
  CRenCmdList &GetThirdList(void);
  // The parent view (the view current when this one was activated).
  CViewRenCmd *GetParentView(void) const { return rc_pvrcParent; }
  // The view's placement (world to view) and projection.
  void GetPlacementAndProjection(Matrix34f &mPlacement, Matrix44f &mProjection) const {
    mPlacement = vrc_mPlacement;
    mProjection = vrc_mProjection;
  }

  // Whether the visibility pass of this view saw the mirror polygon (a
  // domain polygon index); FALSE for a view without visibility information.
  BOOL IsMirrorPolygonVisible(INDEX iPolygon) const;

  // The culling planes Apply built: six of the frustum, then the extra clip
  // planes, all in world space facing inwards.
  static const Vector4f *GetCullingPlanes(INDEX &ctPlanes);
};

// The view being drawn; never null (a view of defaults while none is).
CViewRenCmd &renGetCurrentView(void);
// The view whose lists receive newly activated commands; null when none.
CViewRenCmd *renGetCurrentViewCmd(void);
// Makes a view current (null: none) and returns the one that was.
CViewRenCmd *renSetCurrentView(CViewRenCmd *pvrc);

// A plain view from the frame arena, activated as a global command (run
// before the views made earlier in the frame); null when the arena is out
// of memory.
CViewRenCmd *renNewViewRenCmd(void);

// The identity of a view made under the key with that parent identity
// (0 and no parent for the root view).
ULONG renMakeViewIdentity(ULONG ulKey, const CViewRenCmd *pvrcParent);

// A record from the frame's view-record pool; renFreeViewRecords makes all
// of them free again at the end of the frame.
SViewRecord *renTakeViewRecord(void);
void renFreeViewRecords(void);

// Set to 0 when the depth pre-pass starts and to 1 once it has laid down
// depth for the frame; shaders read it to test depth for equality.
extern BOOL ren_bDepthPrepassDone;

// The HDR output scale post-processing gives for an exposure setting: the
// setting clamped to 0..256 times the factor, or 1.0 when that is not above 0.
FLOAT renMakeHDROutputScale(FLOAT fExposure, FLOAT fFactor);
