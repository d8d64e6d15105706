#include "Engine/Input/InputModule.h"

// The module has no declarations or beacon of its own yet.
void Input_Startup_t(CExceptionContext &, CResourceFile *) {}
