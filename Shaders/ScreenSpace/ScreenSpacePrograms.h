#pragma once
// The programs of the screen-space shaders (zoom, refraction): one vertex
// and one pixel program each, only on the GL device with pixel programs of
// version 3.0.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Whether the current device runs the screen-space programs.
BOOL shaScreenSpaceProgramsPossible(void);
// Declares the vertex program (entry "main", no macros) and the pixel
// program (entry "main", the macros) from the two sources; both handles
// stay 0 when a source cannot be read (logged as an error).
void shaDeclareScreenSpacePrograms(const char *strVertexName, const char *strPixelName, const CString &strMacros,
                                   INDEX &iVertex, INDEX &iPixel);
