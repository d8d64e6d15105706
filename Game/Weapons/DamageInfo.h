#pragma once
// SDamageInfo: where and how a hit landed; a damage record begins with it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Handle.h"

class CAspect;

struct SDamageInfo {
  Vector3f dmi_vHitPosition = Vector3f(0, 0, 0);
  Vector3f dmi_vDirection = Vector3f(0, 0, 0);
  Handle<CAspect> dmi_hasHitObject;  // the body or model part hit; null for none
};
