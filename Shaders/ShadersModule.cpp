#include "Shaders/ShadersModule.h"

// The module declares no shader classes: its start-up entry does nothing.
void Shaders_Startup_t(CExceptionContext &, CResourceFile *) {}
