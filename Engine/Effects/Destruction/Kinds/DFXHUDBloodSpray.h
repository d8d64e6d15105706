#pragma once
// Blood on the screens of the players near a breaking object: the nearer a
// player stands, the more stains his HUD gets.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <cmath>

class CGraph;

// A template of one stain.
class CHUDBloodSprayStain {
public:
  Ptr<CTexture> hbss_ptxStainTexture;
  FLOAT hbss_fTextureStretch = 1.0f;
  GfuBlendType hbss_btBlendType = GFU_BT_MULTIPLY;
  CGradient hbss_grColorGradient;
  FLOAT hbss_fDuration = 1.0f;                      // seconds
  CGraph *hbss_pgrAlphaThresholdGraph = nullptr;    // owned
  BOOL hbss_bCanBeRotated = TRUE;
  FLOAT hbss_fMaxDistance = 1.0f;                   // farther players never get this stain

  CHUDBloodSprayStain() = default;
  CHUDBloodSprayStain(const CHUDBloodSprayStain &) = delete;
  CHUDBloodSprayStain &operator=(const CHUDBloodSprayStain &) = delete;
  // The graph moves with the stain.
  CHUDBloodSprayStain(CHUDBloodSprayStain &&other) noexcept;
  CHUDBloodSprayStain &operator=(CHUDBloodSprayStain &&other) noexcept;
  ~CHUDBloodSprayStain();
  // The reach as read: not finite reaches nowhere.
  FLOAT GetMaxDistance(void) const { return std::isfinite(hbss_fMaxDistance) ? hbss_fMaxDistance : 0.0f; }
};

class CDFXHUDBloodSprayParams : public CResource {
public:
  INDEX hbsp_ctMaxStains = 0;
  FLOAT hbsp_fMaxDistance = 0.0f;
  CStaticStackArray<CHUDBloodSprayStain> hbsp_ahbssStains;

  CDFXHUDBloodSprayParams() { hbsp_ahbssStains.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
  // How far the splash reaches; a distance from a file that is not finite
  // reaches nowhere.
  FLOAT GetMaxDistance(void) const { return std::isfinite(hbsp_fMaxDistance) ? hbsp_fMaxDistance : 0.0f; }
};

class CDFXHUDBloodSpray : public CBaseDFX {
public:
  Ptr<CDFXHUDBloodSprayParams> dfx_phbspEffectParams;

  CDataType *mdGetDataType(void) const override;
  void Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) override;
  // Stains never widen the editor's box: always empty.
  Box3f GetEditorBox(INDEX iSeed, const Box3f &boxModel) override;
};
