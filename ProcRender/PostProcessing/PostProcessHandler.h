#pragma once
// The handler through which a project's frames are post-processed. The
// project owns one from the game data's start-up on and installs it
// (renSetPostProcessHandler). When a frame is finished it chooses the
// parameters from the frame's list (the top layer directly when it is whole
// and full, else a blend of all layers into its own set and ramp canvas) and
// runs the post-processing shader over the image with them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"

class CDrawPort;
class CCanvasTexture;
class CPostProcessingLayer;

// The side of the blended colour ramp (one row).
#define PPH_RAMP_WIDTH 256
#define PPH_RAMP_HEIGHT 1

// The post-processing shader's begin and render of a frame with a set (null:
// the shader's defaults). The shader's service registers it when it starts;
// without one the handler copies the image.
typedef void (*FPostProcessingShaderRun)(CDrawPort *pdpSource, CDrawPort *pdpTarget, CPostProcessParams *pppParams,
                                         ULONG ulLevel);
void renSetPostProcessingShaderRun(FPostProcessingShaderRun pfRun);
FPostProcessingShaderRun renGetPostProcessingShaderRun(void);

class CPostProcessHandler : public IPostProcessHandler, public CMemoryObject {
public:
  // The blended colour ramp (PPH_RAMP_WIDTH x PPH_RAMP_HEIGHT), leased when
  // a blend needs it.
  Ptr<CCanvasTexture> pph_pctRamp;
  // The blended result, rebuilt from the defaults every frame.
  CPostProcessParams pph_pppBlended;

  CPostProcessHandler();
  ~CPostProcessHandler() override;

  // Chooses the parameters and runs the shader.
  void Apply(CDrawPort *pdpSource, CDrawPort *pdpTarget, ULONG ulLevel) override;
  // The set the frame uses: null for an empty list, the top layer's own set
  // when its weight is exactly 1 and every flag is set, else the blend.
  CPostProcessParams *ChooseParams(void);
  // Blends the frame's layers, lowest priority first, into pph_pppBlended
  // (and the ramp canvas when a layer gives a ramp and the canvas can be
  // made).
  void Blend(void);

private:
  // The ramp canvas leased for this frame; FALSE when it cannot be made.
  BOOL PrepareRampCanvas(void);
  // Draws one layer's ramp (the identity gradient without one) into the
  // current draw port with its weight.
  void DrawRamp(const CPostProcessingLayer &ppl);
};

// Blends one set into another by weight for the members the source's flags
// name (the colour ramp apart).
void pppBlendParams(CPostProcessParams &pppDest, const CPostProcessParams &pppSrc, FLOAT fWeight);
