/*
 * Resets a player's appearance settings to their defaults, including a record already in use,
 * whose offered models are dropped.
 */
#include "Game/Menus/PlayerAppearance.h"
#include "Game/Player/PlayerConstants.h"

void InitPlayerAppearance(SPlayerAppearance &pa) {
  pa.pa_strModel = CString(plr_strModelFolder) + plr_strDefaultModel;
  pa.pa_strName = PLAYER_APPEARANCE_DEFAULT_NAME;
  pa.pa_iChoice = 0;
  pa.pa_fPreviewZoom = 1.0f;
  pa.pa_astrModels.Clear();
  pa.pa_astrModels.SetAllocationStep(2);
}
