#pragma once
// The commands of the fast lights: one CFastLightRenCmd per collected light
// in its view's third list, and the view's CFastLightCmd (key 0x1A000) that
// draws them all into the light-accumulation canvas and publishes it.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"

class CCanvas;
class CFastLightRenderable;
class CTexture;

class CFastLightRenCmd : public CObjRenCmd {
public:
  FLOAT flrc_fFade = 1.0f;
  FLOAT flrc_afOffset[3] = {0.0f, 0.0f, 0.0f};  // animated projector offset
  FLOAT flrc_fShadowHotSpot = 1.0f;             // shimmering start distance

  ~CFastLightRenCmd() override = default;
  // Draws the light's sphere volume with the depth texture bound (the pass
  // sets the shared states first).
  void Execute(void) override;
  CFastLightRenderable *GetLight(void) const;
};

class CFastLightCmd : public CRenCmd {
public:
  ~CFastLightCmd() override = default;
  // Leases the accumulation canvas as big as the depth texture, clears it,
  // draws the view's fast-light commands additively and publishes it.
  void Execute(void) override;
};

// A new light command from the frame arena, activated into the current
// view's third list; null when the arena is out of memory.
CFastLightRenCmd *renNewFastLightRenCmd(void);
// Publishes the accumulation canvas of the lease to the shaders of the
// current view (0: none).
void renSetFastLightTexture(ULONG ulLease);
// The lease published last (0: none).
ULONG renGetFastLightTexture(void);
// Selects the overdraw program with pixel constant 0 = the colour.
void renSetOverdrawProgram(const FLOAT *pfColor);

// The states every light command draws with: additive blending, depth test
// without writes, the shared sphere as streams, the fast-light vertex
// program and the depth texture point-sampled on sampler 0.
void renBindFastLightVolume(INDEX iDepthTexture);

// The "FastLightPS" variant for a smoothness: 1 (quadratic) below 0.01, 2
// (linear) above 0.99, else 0; plus 3 with a cube projector and 3 more when
// the projector's format holds alpha (depth in the projector).
INDEX renChooseFastLightVariant(FLOAT fSmoothness, CTexture *ptxProjector);
// The single-precision cut below which fall-offs and colours draw nothing.
#define FLRC_EPSILON 0.00097656f
// The counter of the last pass: lights drawn.
INDEX renGetFastLightsRendered(void);
// The canvas of the buffer published during the current frame
// (gfx_ulFrameCounter), or null when no fast lights were drawn in it.
CCanvas *renGetFastLightBufferOfThisFrame(void);

// The device states the fast-light passes change, put back after them.
struct SFastLightStates {
  BOOL fls_bBlend, fls_bDepthTest, fls_bDepthWrite, fls_bAlphaTest;
  GfxBlend fls_gbSrc, fls_gbDst;
  GfxComp fls_gcDepth;
  GfxPolyFace fls_gpfCull;
  explicit SFastLightStates(const CGfxDevice *pgd)
    : fls_bBlend(pgd->gd_bAlphaBlend), fls_bDepthTest(pgd->gd_bDepthTest), fls_bDepthWrite(pgd->gd_bDepthWrite),
      fls_bAlphaTest(pgd->gd_bAlphaTest), fls_gbSrc(pgd->gd_gbBlendSrc), fls_gbDst(pgd->gd_gbBlendDst),
      fls_gcDepth(pgd->gd_gcDepthFunc), fls_gpfCull(pgd->gd_gpfCullFace) {}
  void Restore(CGfxDevice *pgd) const {
    pgd->SetBlendFunction(fls_gbSrc, fls_gbDst);
    if (fls_bBlend) pgd->EnableAlphaBlend(); else pgd->DisableAlphaBlend();
    if (fls_bDepthTest) pgd->EnableDepthTest(); else pgd->DisableDepthTest();
    if (fls_bDepthWrite) pgd->EnableDepthWrite(); else pgd->DisableDepthWrite();
    if (fls_bAlphaTest) pgd->EnableAlphaTest(FALSE); else pgd->DisableAlphaTest(FALSE);
    pgd->SetDepthFunction(fls_gcDepth);
    pgd->SetCullFace(fls_gpfCull);
  }
};
