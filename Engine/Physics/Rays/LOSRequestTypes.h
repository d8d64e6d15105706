#pragma once
// The kinds of line-of-sight test and the purposes an entity looks for; the
// entity classes answer their placement and target point by purpose.

#include "Engine/Base/Types.h"

// Kind of the last test of a request (lrw_lrtRequestType).
enum LOSRequestType : INDEX {
  LRT_INVALID = -1,
  LRT_ENTITY_TO_ENTITY = 0,
  LRT_POINT_TO_POINT = 1,
  LRT_ENTITY_DIRECTIONAL = 2,
  LRT_POINT_DIRECTIONAL = 3,
};

// Which placement of an entity a ray starts from: its eyes or its weapon.
enum LOSRequestPurpose : INDEX {
  LRP_INVALID = -1,
  LRP_LOOK = 0,
  LRP_SHOOT = 1,
};

class CLOSRequest;
