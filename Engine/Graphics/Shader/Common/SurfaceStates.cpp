#include "Engine/Graphics/Shader/Common/SurfaceStates.h"

void shaSetSurfaceStates(GfuBlendType, FLOAT, BOOL, GfxComp) {}
INDEX shaDrawSurface(void) { return 0; }
void shaResetSurfaceStates(void) {}
