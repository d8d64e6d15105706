#pragma once
// CSoftBody: cloth or rope that the physics step advances before it looks
// for contacts. A soft body lists itself in pd_csbSoftBodies of its world's
// physics domain and leaves the list when it is destroyed.

#include "Engine/Base/Types.h"
#include "Engine/World/Aspects/Aspect.h"

class CSoftBody : public CAspect {
public:
  // Leaves the current world's physics domain.
  ~CSoftBody() override;
  // One physics step of the body.
  virtual void Step(void) = 0;
};
