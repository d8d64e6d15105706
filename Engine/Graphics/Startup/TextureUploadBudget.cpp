/*
 * Holds the upload budget; a reset overwrites it with the allowed burst, so neither unspent
 * megabytes nor an overdraft carry over into the next frame.
 */
#include "Engine/Graphics/Startup/TextureUploadBudget.h"
#include "Engine/Reflection/Declare/Declare.h"

FLOAT tex_fAllowedUploadBurstMB = 1.0f;
FLOAT tex_fUploadBudgetMB = 1.0f;
BOOL tex_bFrameUploadFlag = FALSE;

static constexpr SDeclRecord _adrUploadBudget[] = {
  MD_GLOBAL(tex_fAllowedUploadBurstMB, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TextureUploadBudget", _adrUploadBudget);

void texResetUploadBudget(void) {
  tex_fUploadBudgetMB = tex_fAllowedUploadBurstMB;
  tex_bFrameUploadFlag = FALSE;
}
