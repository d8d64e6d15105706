#include "Engine/Graphics/Shader/Common/DistanceFade.h"

FLOAT shaApplyDistanceFade(GfuBlendType &, COLOR &, FLOAT &) { return 1.0f; }
static const FLOAT _afNoLerp[4] = {0, 0, 0, 0};
const FLOAT *shaGetLerpDestMask(GfuBlendType) { return _afNoLerp; }
