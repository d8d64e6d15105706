#include "Shaders/ShaderSourcesModule.h"
#include "Engine/Base/Types.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

// Made by the build from the module's program texts.
extern const SEmbeddedSource sha_aesShaderSources[];

void shaRegisterShaderSources(void) {
  // The embedded table never drops an entry, so a second registration
  // would only add duplicates.
  static BOOL bRegistered = FALSE;
  if (bRegistered) return;
  bRegistered = TRUE;
  shaRegisterEmbeddedSources(sha_aesShaderSources);
}

