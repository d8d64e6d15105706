/*
 * Combines the caller's lit flag with the blend type and the current view; one failing condition
 * rules the buffer out.
 */
#include "Game/Project/Shaders/FastLightUse.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"

BOOL prjUsesFastLightBuffer(GfuBlendType gbt, BOOL bFastLit) {
  const CViewRenCmd &vrc = renGetCurrentView();
  const BOOL bMultiplies = gbt == GFU_BT_SHADE || gbt == GFU_BT_MULTIPLY || gbt == GFU_BT_INVMULTIPLY;
  return bFastLit && !bMultiplies && vrc.vrc_iFastLightTexture != 0 && vrc.vrc_eRenderingMode != RSM_FULLBRIGHT;
}
