#pragma once
// Vector fields acting on particles (wind, pulls): each field registered
// here has a box and a shape that gives its vector at a point from the
// field's placement. The vector at a point is the base vector (set by the
// particle code each frame) plus the vector of every registered field whose
// box holds the point, bounds included.
//
//   mthRegisterVectorField(&vf);
//   Vector3f v = mthGetFieldVectorAt(vPosition);
//   mthUnregisterVectorField(&vf);
//
// The registry is process-wide: main thread only. A field stays registered
// until it is unregistered; its owner unregisters it before it goes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

// How a field's vector depends on the point.
class CFieldShape {
public:
  virtual ~CFieldShape() = default;
  virtual Vector3f GetVectorAt(const QuatVect &qvPlacement, const Vector3f &vPoint) const = 0;
};

struct SVectorField {
  Box3f vf_boxField = Box3f::Empty();            // in world space
  QuatVect vf_qvPlacement = QuatVect::Identity();
  const CFieldShape *vf_pfsShape = nullptr;      // not owned; none gives zero
};

void mthSetBaseFieldVector(const Vector3f &vBase);
const Vector3f &mthGetBaseFieldVector(void);
// Adds a field at the end of the registration order (once).
void mthRegisterVectorField(SVectorField *pvf);
void mthUnregisterVectorField(SVectorField *pvf);
INDEX mthGetVectorFieldCount(void);
// The base vector plus the fields that hold the point, in registration order.
Vector3f mthGetFieldVectorAt(const Vector3f &vPoint);
