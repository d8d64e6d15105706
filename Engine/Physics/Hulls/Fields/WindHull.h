#pragma once
// CWindHull: the place of a wind type in the world, so that soft bodies and
// other wind users find it in the grid. It collides with nothing and rays
// pass through it. Without a wind type it stands in the box (-1, -1, -1) to
// (1, 1, 1) around the world origin, wherever it is placed.
//
//   CWindHull *phu = new (mdTypeOf<CWindHull>()) CWindHull;
//   phu->wh_pwtWind = pwtGust;               // owned by the wind entity
//   phu->SetParent(pasEntity);
//   phu->Activate();
//   Vector3f vWind = phu->GetWindAt(vPoint);

#include "Engine/Base/Types.h"
#include "Engine/Physics/Hulls/Hull.h"

class CWindType;

class CWindHull : public CHull {
public:
  CWindType *wh_pwtWind = nullptr;  // not owned; null: no wind

  CWindHull() = default;
  CDataType *mdGetDataType(void) const override;

  // The wind at a world point for the hull's placement: the wind type's
  // velocity inside its box, zero outside it and without a wind type.
  Vector3f GetWindAt(const Vector3f &vPoint) const;
  // The wind type's box around the absolute placement; without a wind type
  // the box (-1, -1, -1) to (1, 1, 1), not moved.
  void GetAbsoluteBox(Box3f &box) const override;
  // Rays pass through winds.
  BOOL TestRay(CCollisionRayCaster &crc) override;
  void RenderDebug(void) override;
  // The wind type's box; (-1, -1, -1) to (1, 1, 1) without one.
  void GetLocalBox(Box3f &box) const override;
};
