#pragma once
// Blood on a player's screen: the HUD element that keeps the stains that
// breaking objects splash onto the screens of players near them. Each stain
// is placed, turned and sized at random in the 640 x 480 screen frame when
// it is added; the HUD draws the stains and lets them fade by their age.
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

// The most stains one splash adds, whatever its parameters ask for.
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

class CBloodSprayHudElement : public CHudElement {
public:
  CStaticStackArray<CRenderedBloodSprayStain> he_arbssRenderedBloodSprayStains;

  CBloodSprayHudElement() { he_arbssRenderedBloodSprayStains.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;

  // Splashes stains for a player at that distance from the breaking object:
  // all of the parameters' maximum at distance 0, one at their maximal
  // distance; a stain whose template reaches less far is left out.
  void AddStains(const CDFXHUDBloodSprayParams &hbsp, FLOAT fDistance);
};
