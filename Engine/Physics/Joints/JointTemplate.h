#pragma once
// CJointTemplate: the stored description of the joint that joins a
// mechanism part to its parent part. Only the joint frame is kept so far;
// the joint kinds and their templates come with the joints themselves, and
// until then a part's joint template makes no joint.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Object.h"

class CJointTemplate : public CObject {
public:
  // The joint frame relative to the part that carries the template.
  QuatVect jt_qvRelPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override = 0;
};
