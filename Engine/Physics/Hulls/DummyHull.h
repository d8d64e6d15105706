#pragma once
// CDummyHull: a placeholder hull for a mechanism part or an entity that
// needs a hull aspect in its tree but has no shape. It meets no other hull,
// keeps the fixed box (0, 0, 0) to (1, 1, 1) whatever its placement (so the
// grid holds it near the world origin), and answers rays as a sphere of
// diameter 1 centred on its placement, always thin.
//
//   CDummyHull *phu = new (mdTypeOf<CDummyHull>()) CDummyHull;
//   phu->hu_iPartIndex = iPart;
//   phu->SetParent(pasPart);
//   phu->Activate();

#include "Engine/Base/Types.h"
#include "Engine/Physics/Hulls/Hull.h"

class CDummyHull : public CHull {
public:
  CDummyHull() = default;
  CDataType *mdGetDataType(void) const override;

  // The fixed box (0, 0, 0) to (1, 1, 1).
  void GetAbsoluteBox(Box3f &box) const override;
  // A thin ray against the sphere of diameter 1 around the placement; the
  // hit clears the material and keeps the double-sided and backface flags.
  BOOL TestRay(CCollisionRayCaster &crc) override;
  // A sphere of diameter 0.25 at the placement.
  void RenderDebug(void) override;
  // The fixed box (0, 0, 0) to (1, 1, 1).
  void GetLocalBox(Box3f &box) const override;
};
