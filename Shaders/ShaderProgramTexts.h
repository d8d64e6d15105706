#pragma once
// Reading the vertex and pixel program texts of a shader service from the
// shader source store (embedded texts, or files that replace them).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Both texts; FALSE, with the store's message logged as an error and the
// texts left empty, when either cannot be read.
BOOL shaReadProgramTexts(const char *strVertexName, const char *strPixelName, CString &strVertex,
                         CString &strPixel);
