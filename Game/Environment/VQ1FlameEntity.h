#pragma once
// The first episode's flame entity: what its flame renderable reads. The
// flames start where the burning model was hit and spread over it at the
// propagation speed; each hit point burns from its hit time to its end.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"

struct CVQ1FlameHitPoint {
  Vector3f fhp_vPosition = Vector3f(0, 0, 0);
  Time fhp_tmHit{0};
  Time fhp_tmEnd{0};
};

class CVQ1FlameEntity : public SBaseEntity {
public:
  Time en_tmStart{0};
  FLOAT en_fFlamePropagationSpeed = 0.0f;  // metres per second; 0 or less: flames stay on the hits
  CStaticStackArray<CVQ1FlameHitPoint> en_cfhdHitPoints;

  CDataType *mdGetDataType(void) const override;
};
