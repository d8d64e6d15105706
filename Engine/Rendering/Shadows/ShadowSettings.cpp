/*
 * Gives the shadow settings their starting values and declares the six shb_ ones as saved console
 * variables.
 */
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Reflection/Declare/Declare.h"

INDEX shb_iShadowAntialiasing = 1;
BOOL shb_bShadowBlurring = TRUE;
BOOL shb_bUpdateShadows = TRUE;
BOOL shb_bUpdateFarShadows = FALSE;
BOOL shb_bVisibilityMesh = TRUE;
BOOL shb_bCascadeAreaCulling = TRUE;
// Absent from the records below, so this block neither shows it in the console nor saves it with
// the others.
INDEX ren_iVisibilityLevel = 2;

static constexpr ULONG _ulSaved = MDGF_CONSOLEVAR | MDGF_SAVED;
static constexpr SDeclRecord _adrShadowSettings[] = {
  MD_GLOBAL(shb_iShadowAntialiasing, "INDEX").Flags(_ulSaved),
  MD_GLOBAL(shb_bShadowBlurring, "BOOL").Flags(_ulSaved),
  MD_GLOBAL(shb_bUpdateShadows, "BOOL").Flags(_ulSaved),
  MD_GLOBAL(shb_bUpdateFarShadows, "BOOL").Flags(_ulSaved),
  MD_GLOBAL(shb_bVisibilityMesh, "BOOL").Flags(_ulSaved),
  MD_GLOBAL(shb_bCascadeAreaCulling, "BOOL").Flags(_ulSaved),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ShadowSettings", _adrShadowSettings);
