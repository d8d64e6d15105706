#include "Shaders/ShadersModule.h"

// The module has no shader classes yet.
void Shaders_Startup_t(CExceptionContext &, CResourceFile *) {}
