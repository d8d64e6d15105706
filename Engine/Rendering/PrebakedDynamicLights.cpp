#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL ren_bPrebakedDynamicLights = FALSE;

// The other version's content comes from its file at the next reload, and
// every light cache is dropped (the active lights change).
static constexpr SDeclHint _adhPrebakedReload[] = {{"onChange_func", "gfxOnChangePrebakedDynamicLights"}};
static constexpr SDeclRecord _adrPrebakedDynamicLights[] = {
  MD_GLOBAL(ren_bPrebakedDynamicLights, "BOOL")
    .Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED)
    .Hints(_adhPrebakedReload),
};
MD_DECLARE_BLOCK("Engine", "Rendering/PrebakedDynamicLights", _adrPrebakedDynamicLights);
