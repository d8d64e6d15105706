#pragma once
// A distant light: light from far away along one direction (the negated z
// axis of its placement), such as the sun. It lights everything inside its
// own absolute box, which normally spans the whole world, and shadows
// through four cascades around each view that requests it.

#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"

class CDistantLightSource : public CLightSource {
public:
  Box3f ls_boxAbsolute = Box3f(-1000000, -1000000, -1000000, 1000000, 1000000, 1000000);
  // The views that requested its shadow buffer this frame.
  CStaticStackArray<INDEX> ls_aiViews;

  CDistantLightSource();
  // Releases its shadow canvas and drops the caches in its box.
  ~CDistantLightSource() override;
  CDataType *mdGetDataType(void) const override;

  // 0x7FFFFFFF: the shadow buffer clamps it.
  INDEX GetShadowSize(void) const override;
  Box3f GetInfluenceBoxAbs(void) const override { return ls_boxAbsolute; }
  void GiveToShader(void) override;
  // The object's box, axis-aligned in world space, overlaps its own box.
  BOOL IsInfluencing(const OBox3f &obox) const override;
  BOOL IsDistant(void) const override { return TRUE; }
  void RequestShadowBuffer(INDEX iViewID) override;
  // The sectors its shadow passes start in: an empty text deletes the list;
  // otherwise the list (made when missing) takes the text and is resolved
  // again when next used.
  void SetInitialSectorList(const CString &strSectors);
};
