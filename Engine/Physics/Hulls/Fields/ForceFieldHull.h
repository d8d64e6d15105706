#pragma once
// CForceFieldHull: a box that pushes the bodies of the primitive hulls in it
// along a direction until they move at the field's speed, and damps them.
// The force-field pair handler reads these members on the collision threads;
// the forces reach the bodies on the main thread after the detection.
//
//   CForceFieldHull *phu = new (mdTypeOf<CForceFieldHull>()) CForceFieldHull;
//   phu->hu_boxField = Box3f(Vector3f(-2, 0, -2), Vector3f(2, 4, 2));
//   phu->hu_vDirection = Vector3f(0, 1, 0);   // hull space
//   phu->hu_fForce = 300.0f;
//   phu->Activate();

#include "Engine/Base/Types.h"
#include "Engine/Physics/Hulls/Hull.h"

class CForceFieldHull : public CHull {
public:
  FLOAT hu_fForce = 1.0f;                          // strength of the push
  FLOAT hu_fVelocity = 5.0f;                       // the push stops at this speed
  Vector3f hu_vDirection = Vector3f(0, 0, -1);     // hull space
  FLOAT hu_fDampingFactor = 0.0f;                  // damping inside the field
  Box3f hu_boxField;                               // hull space; the owner sets it

  CForceFieldHull();
  CDataType *mdGetDataType(void) const override;

  // The field box around the absolute placement.
  void GetAbsoluteBox(Box3f &box) const override;
  // Rays pass through fields.
  BOOL TestRay(CCollisionRayCaster &crc) override;
  // The box's extents centred on the placement.
  void RenderDebug(void) override;
  void GetLocalBox(Box3f &box) const override;
};
