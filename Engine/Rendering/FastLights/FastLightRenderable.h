#pragma once
// Fast lights: cheap dynamic point lights of muzzle flashes, explosions,
// projectiles and lamps, with a fall-off radius, an animated colour and an
// optional cube projector. They cast no shadows and never enter the light
// grid: a view that collects one gets a CFastLightRenCmd in its third list,
// and the view's fast-light pass (key 0x1A000, after the depth prepass and
// before the colour clear) draws each as a sphere volume into a light
// buffer that lit surfaces add (renSetFastLightTexture).
//
//   CFastLightRenderable *pflre = new (...) CFastLightRenderable;
//   pflre->SetParams(pflpMuzzleFlash, 1.0f);
//   pflre->flre_tmStart = tim_tmCurrentTime;
//   pflre->Activate();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"

class CGenericAnimator;
class CFastLightRenCmd;

// The start time of a light whose colour does not animate.
#define FLRE_INVALID_TIME Time{INT64_MIN}

class CFastLightRenderable : public CRenderable {
public:
  Ptr<CFastLightParams> flre_pflpParams;          // shared, or the light's own scaled copy
  Time flre_tmStart = FLRE_INVALID_TIME;          // start of the colour animation
  BOOL flre_bPersistent = FALSE;                  // drawn even without ren_bDynamicFastLights
  Ptr<CGenericAnimator> flre_pgaGenericAnimator;  // when present, its value is the phase

  // Drawn in views down to the effects' mirror level.
  CFastLightRenderable();
  // Releases the animator and the parameters.
  ~CFastLightRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // Shares the parameters when the scale is 1 and they are a loaded
  // resource (or none); otherwise takes a private copy with the shimmering
  // start distance and the fall-off times the scale. A changed fall-off
  // moves the light's grid entry to its new box.
  void SetParams(CFastLightParams *pflp, FLOAT fScale);
  // The colour at the current time (the gradient at the animation phase).
  Color4f GetColor(void) const;
  // Whether a light that is not persistent has played out: its parameters
  // disappear on end after a positive duration, and that much time has
  // passed since its start. Such a light is no longer drawn, so a one-shot
  // light ends by itself even while something still holds it. A light
  // driven by an animator ends when its owner says.
  BOOL HasEnded(void) const;

  // The cube of half size fall-off around the origin; empty without
  // parameters.
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // The light's command in the view being collected (fade, animated
  // offset, shimmering start), or null when it is off, has ended, is too
  // small at its distance or culled.
  CObjRenCmd *CollectRenderCommands(void) override;

private:
  // The x of the random-table vector the serial number selects.
  const Vector3f &RandomVector(void) const;
};

// ren_bFastLights: fast lights at all (saved). ren_bDynamicFastLights:
// those that are not persistent as well.
extern BOOL ren_bFastLights;
extern BOOL ren_bDynamicFastLights;

// The fade of a light of that fall-off at a squared distance from the
// viewer: 1 near the viewer (d² ≤ 0.01), faded in while its projected size
// e = fall-off² / d² x the field-of-view tangent lies in 0.0001 .. 0.0025,
// -1 when smaller (the light is dropped).
FLOAT renGetFastLightFade(FLOAT fFallOff, FLOAT fDistance2, FLOAT fFOVTan);
// The phase in [0, 1) of an offset curve: frac((offset + t) / period); a
// period not above 0 gives phase 0.
FLOAT renGetFastLightLoopPhase(FLOAT fOffset, FLOAT fSeconds, FLOAT fPeriod);
