#pragma once
// Reading the text of one of the project's program sources for a shader
// service.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// TRUE with the text; FALSE when it cannot be read, the failure logged with
// "%1\n" (at error level when bError, else as a plain report).
BOOL prjReadProgramSource(const char *strName, CString &strText, BOOL bError);
