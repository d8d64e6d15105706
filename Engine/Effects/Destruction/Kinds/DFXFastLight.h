#pragma once
// A flash of light at every placement of a breaking object; each light ends
// with its animation, whatever its parameters say.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"

class CDFXFastLight : public CBaseDFX {
public:
  Ptr<CFastLightParams> dfx_pflpFastLightParams;

  // Every new effect gets parameters of its own.
  CDFXFastLight();
  CDataType *mdGetDataType(void) const override;
  void Spawn(CDFXParams *pdp, BOOL bIgnoreCollisionWithOwner, CBaseDFX *pdfxSubstitute) override;
  // Markers at the placements for the editing interface.
  void RenderInEditor(CModelRenderable *pmr) override;
  // The lights' reach around the placements; empty without parameters or
  // placements.
  Box3f GetEditorBox(INDEX iSeed, const Box3f &boxModel) override;
};
