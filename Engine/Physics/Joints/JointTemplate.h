#pragma once
// CJointTemplate: the stored description of the joint that joins a
// mechanism part to its parent part. This base holds the joint frame; each
// joint kind's own template builds its joint, and the base alone builds
// none.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Object.h"

class CJointTemplate : public CObject {
public:
  // The joint frame relative to the part that carries the template.
  QuatVect jt_qvRelPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override = 0;
};
