#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

// Made by the build from the project's program texts (CMakeLists.txt).
extern const SEmbeddedSource prj_aesProjectSources[];

void prjRegisterEmbeddedFiles(void) {
  // The embedded table never drops an entry.
  static BOOL bRegistered = FALSE;
  if (bRegistered) return;
  bRegistered = TRUE;
  shaRegisterEmbeddedSources(prj_aesProjectSources);
}
