#include "Shaders/ShadersModule.h"

// No shader class lives in this module, so its start-up declares nothing.
void Shaders_Startup_t(CExceptionContext &, CResourceFile *) {}
