#include "Shaders/ShaderSourcesRegistration.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

// Made by the build from the module's program texts (CMakeLists.txt).
extern const SEmbeddedSource sha_aesShaderSources[];

void shaRegisterShaderSources(void) {
  // The embedded table never drops an entry.
  static BOOL bRegistered = FALSE;
  if (bRegistered) return;
  bRegistered = TRUE;
  shaRegisterEmbeddedSources(sha_aesShaderSources);
}
