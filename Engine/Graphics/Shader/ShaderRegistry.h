#pragma once
// Shaders as resources: the file type of shader resources (registered by the
// framework's service "Shader"), the resource file of the module "Shaders"
// with its shader objects under fixed identifiers (stored content refers to
// a shader by module file and identifier), and the reload request.

#include "Engine/Base/Types.h"

class CResourceFile;

// The identifiers and classes of the module "Shaders", in the order its
// objects are created.
struct SShaderModuleEntry {
  INDEX sme_iID;
  const char *sme_strClass;
  const char *sme_strName;
};
extern const SShaderModuleEntry sha_asmeShadersModule[];
extern const INDEX sha_ctShadersModule;

// Fills the resource file of the module "Shaders": its beacon (100), then one
// object of each shader class of the table whose class exists and makes a
// shader; an identifier whose class makes none stays without resource.
void shaFillShadersModuleFile(CResourceFile *prf);

// Start and stop of the service "Shader": the resource file type "CShader".
void svcStartShader(void);
void svcStopShader(void);

// Console function: asks for the shaders to be reloaded by setting the flag;
// the performance options read and clear it and turn it into their restart.
void gfxShaderReloadRequired(void);
extern BOOL gfx_bRequiredShaderReload;
