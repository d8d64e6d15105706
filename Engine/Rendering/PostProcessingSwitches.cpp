#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL ren_bToneMapping = FALSE;

static constexpr SDeclRecord _adrPostProcessingSwitches[] = {
  MD_GLOBAL(ren_bToneMapping, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("Engine", "Rendering/PostProcessingSwitches", _adrPostProcessingSwitches);

BOOL renIsFixedExposureApplied(void) { return ren_bToneMapping; }
