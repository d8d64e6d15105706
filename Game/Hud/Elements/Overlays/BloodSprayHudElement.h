#pragma once
// Blood on a player's screen: the HUD element that keeps the stains that
// breaking objects splash onto the screens of players near them. Each stain
// is placed, turned and sized at random in the 640 x 480 screen frame when
// it is added; the HUD draws the stains, each coloured and thinned by its
// age, and deletes it once its duration has passed. The stains stretch with
// the screen: neither the HUD's layout nor its scale moves them.
//
//   if (CBloodSprayHudElement *pbshe = CHUD::GetBloodSprayElement(penHud)) pbshe->AddStains(*phbsp, fDistance);

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Effects/Destruction/Kinds/DFXHUDBloodSpray.h"
#include "Game/Hud/Core/HudEntity.h"

class CGraph;

// The most stains one splash adds, whatever its parameters ask for, and the
// most a screen holds.
#define HUD_MAX_STAINS_PER_SPLASH 1024

// One stain on the screen.
class CRenderedBloodSprayStain {
public:
  Ptr<CTexture> rbss_ptxStainTexture;
  GfuBlendType rbss_btBlendType = GFU_BT_MULTIPLY;
  CGradient rbss_grColorGradient;
  FLOAT rbss_fDuration = 0.0f;                     // seconds
  CGraph *rbss_pgrAlphaThresholdGraph = nullptr;   // the template's; not owned
  Vector2f rbss_vPosition = Vector2f(0, 0);        // in the 640 x 480 frame
  FLOAT rbss_fRotation = 0.0f;                     // radians
  FLOAT rbss_fStretch = 1.0f;                      // negative: mirrored
  Time rbss_tmCreated = Time{0};
  // Not stored: keeps the parameters that own the graph alive while the
  // stain shows.
  Ptr<CDFXHUDBloodSprayParams> rbss_phbspParams;
};

// The record of the blood spray: it only makes the HUD have the element.
class CBloodSprayHudElementParams : public CHudElementParams {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBloodSprayHudElement : public CHudElement {
public:
  CStaticStackArray<CRenderedBloodSprayStain> he_arbssRenderedBloodSprayStains;  // in drawing order

  CBloodSprayHudElement() { he_arbssRenderedBloodSprayStains.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;

  // Splashes stains for a player at that distance from the breaking object:
  // all of the parameters' maximum at distance 0, one at their maximal
  // distance; a stain whose template reaches less far is left out, and none
  // is added while the screen holds HUD_MAX_STAINS_PER_SPLASH.
  void AddStains(const CDFXHUDBloodSprayParams &hbsp, FLOAT fDistance);
  // Deletes the stains whose duration has passed (a duration that is no
  // number or not above 0 at once, and so a stain placed at no point);
  // visible while any is left.
  void Step(void) override;
  // Draws the stains over the whole draw port. 1 when drawn.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;
  // Whether the stain is still to be shown at that time.
  static BOOL IsStainAlive(const CRenderedBloodSprayStain &rbss, const Time &tmNow);
};
