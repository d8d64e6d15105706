#pragma once
// Shadow buffers: a light whose shadow some view needs this frame has one
// shadow-buffer command in the frame's shadow-buffer list, which the frame
// runs before any view. Executing it leases the light's shadow canvas (kept
// between frames), renders up to four passes of shadow casters into it (one
// pass, or the far and three near cascades of a distant light, each in a
// quadrant) and resolves an antialiased temporary canvas into it. The kinds
// (distant, omni, spot) fill the pass matrices in Prepare; omni lights
// render a cube canvas with an Execute of their own.
//
// Every canvas holds two depth moments per texel; the clear colour
// SHB_CLEAR_COLOR sets both to 1, the far end of the light box.
//
// Main thread only: the passes change the viewer position, the field of
// view factor and the world time, each restored after use.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"

class CCanvas;
class CDrawPort;
class CLightSource;
class CRenderable;

// Passes of a shadow buffer: the far cascade and three near ones.
#define SHB_CASCADES 4
// Clear colour of a shadow canvas (alpha in the top byte): red and green,
// both moments, at 1.
#define SHB_CLEAR_COLOR 0x00FFFF00UL
// Temporary canvases are shared by every light of one size and format.
#define SHB_TEMP_LEASE_KEY 0x12345678UL
// Smallest shadow canvas side.
#define SHB_MIN_SIZE 64
// Keep times of leased canvases, in seconds.
#define SHB_KEEP_TIME 15.0f
#define SHB_KEEP_TIME_DISTANT 86400.0f
#define SHB_KEEP_TIME_DISTANT_TEMP 60.0f
// Sort key of a shadow-buffer renderable's command.
#define SHB_RENDERABLE_SORT_KEY 0x8000AUL

// The candidate casters of a pass: renderables and a parallel list of the
// visibility collector's marks (non-zero: seen whole, so the caster skips
// the plane test). The first collector owns the list (its own pass
// collected it); a pass sharing another's list reads it without changing
// marks.
class CShadowPassList {
public:
  BOOL spl_bFirstCollector = TRUE;
  CDynamicContainer<CRenderable> spl_creCandidates;
  CStaticStackArray<INDEX> spl_aiIndices;
  CShadowPassList();
};

// One pass of a shadow buffer.
struct SShadowPass {
  CShadowPassList sp_splOwn;
  CShadowPassList *sp_psplShared = nullptr;  // another pass's list; null: the own one
  INDEX sp_iCascade = 0;
  BOOL sp_bFar = FALSE;
  CShadowPassList &GetCandidates(void) { return sp_psplShared != nullptr ? *sp_psplShared : sp_splOwn; }
};

class CShadowBufferCmd : public CRenCmd {
public:
  INDEX sbc_iCasterList = -1;      // a list of the frame's pool: the caster commands
  ULONG sbc_ulShadowCanvas = 0;    // lease id of the light's canvas this frame; 0 none
  CShadowParams sbc_spParams;
  CLightSource *sbc_plsLight = nullptr;

  // Takes a new list from the frame's pool for the casters.
  CShadowBufferCmd();
  // Clears the light's pointer to this command.
  ~CShadowBufferCmd() override;
  // The generic execution (distant and spot buffers).
  void Execute(void) override;

  // Fills the pass matrices for a requesting view.
  virtual void Prepare(INDEX iViewID) = 0;
  virtual CLightSource *GetLightSource(void);
  // Whether the buffer renders cascades; 0 here.
  virtual BOOL IsCascaded(void);
  // Crops a projection to the receivers; answers 0 here (no crop).
  virtual BOOL CropProjection(Matrix44f &mProjection, Box3f &boxOut, INDEX iSize);

  // Fills the pass's candidates: through the visibility domain, else every
  // renderable of the world's rendering domain that is no editor renderable.
  void CollectShadowRenderables(SShadowPass &sp, PIX pixSize, INDEX iCascade, BOOL bFar);
  // Makes the casters of the pass's candidates and submits them (as
  // instance groups where their keys agree). afDepthRange: the cascade's
  // near and far depth.
  void CollectShadowCommands(SShadowPass &sp, const FLOAT *afDepthRange, BOOL bDistant, BOOL bFar);
  // The caster command of one renderable, or null when it casts nothing
  // into this pass.
  CRenCmd *CreateCasterCommand(CRenderable *pre, INDEX iCascade, const FLOAT *afDepthRange, BOOL bDistant);
  // Sorts the casters by distance and draws them.
  void ExecuteShadowCommands(void);
  // Resolves the source into the target: the blurred copy, or a plain copy
  // filtered when antialiased.
  void BlurShadow(CDrawPort *pdpSource, CDrawPort *pdpTarget, BOOL bAntialiased);

  CRenCmdList &GetCasterList(void);
  // The light's leased canvas this frame, or null.
  CCanvas *GetShadowCanvas(void) const;
};

// The sizes of one execution (exposed for the tools and tests).
struct SShadowCanvasPlan {
  PIX scp_pixSize = 0;       // shadow canvas side
  PIX scp_pixTemp = 0;       // temporary canvas side (size when none)
  BOOL scp_bDirect = FALSE;  // render straight into the shadow canvas
  BOOL scp_bAntialiased = FALSE;
};
// The canvas sizes for a light's shadow size: clamps and writes back
// shb_iShadowAntialiasing.
SShadowCanvasPlan renPlanShadowCanvas(INDEX iShadowSize, BOOL bCascaded);

// Whether the light may render a shadow this frame: it exists, casts
// shadows, shadow buffers are switched on, prebaked dynamic lights are off
// and the debug view mode is not 9.
BOOL renCanRenderShadows(const CLightSource *pls);

// Writes the pass matrices of the buffer to the log at debug level while
// the "Shadow Matrices" category is active.
void renDumpShadowMatrices(const CShadowParams &sp, BOOL bCascaded);
