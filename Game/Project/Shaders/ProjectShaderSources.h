#pragma once
// Reading the program texts of the project's shaders.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// The text of a program source; FALSE, with the error logged, when it
// cannot be read.
BOOL prjReadShaderSource(const char *strName, CString &strText);
