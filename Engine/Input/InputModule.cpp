#include "Engine/Input/InputModule.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

// Declares the module, its console variables and functions; its services
// (input devices, vibration) take part in the groups from now on. The
// beacon resource waits for the resource stock.
void Input_Startup_t(CExceptionContext &, CResourceFile *) { mdDeclareModule("Input"); }
