#pragma once
// The program texts of the module "Shaders" ("Sources/Shaders/..."), built
// into the program and registered when the module is declared.

// Registers them once per run; later calls do nothing.
void shaRegisterShaderSources(void);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

