#pragma once
// The least an entity offers the code below the entity framework: its place
// in the world. Every entity class derives from CEntity.

#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Reflection/Object.h"

class CEntity : public CObject {
public:
  // The entity's absolute placement: a unit rotation, then the position. A
  // class without a placement of its own is at the identity.
  virtual void GetPlacement(QuatVect &qvPlacement) const;
};
