#pragma once
// Running a script file (".cfg" files of start-up and the console).

#include "Engine/Base/Types.h"

// Runs the script file of an engine path on the script interface. TRUE when
// it ran; FALSE while there is no script interface, which is so until the
// script binding is part of the program.
BOOL scrRunScriptFile(const char *strEnginePath);
