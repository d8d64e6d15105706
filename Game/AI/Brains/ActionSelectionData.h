#pragma once
// CActionSelectionData: what the validity terms and weights of a
// behaviour read at each decision. The brain refills it before it selects
// an action; until decisions are made it holds only the decision time.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

struct CActionSelectionData {
  Time asd_tmFilled{0};  // when the brain last filled it
  FLOAT asd_fAreaRatio = 0.0f;
};
