#include "ProcRender/ProcRenderSources.h"
#include "Engine/Base/Types.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

// Made by the build from the module's program texts.
extern const SEmbeddedSource prc_aesProcRenderSources[];

void prcRegisterProcRenderSources(void) {
  // The embedded table never drops an entry, so a second registration
  // would only add duplicates.
  static BOOL bRegistered = FALSE;
  if (bRegistered) return;
  bRegistered = TRUE;
  shaRegisterEmbeddedSources(prc_aesProcRenderSources);
}
