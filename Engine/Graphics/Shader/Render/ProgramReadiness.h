#pragma once
// Whether a shader can draw with its programs on the current device. The GL
// device cannot draw without programs, so a shader whose program handle is
// empty or whose program failed to compile does not draw there: its Render
// returns -1 and the surface renderer draws the surface in the error colour.
// The software device draws with its own pixel routine (empty handles are
// fine), and the null device draws nothing either way.
//
//   if (!shaCanDrawWithPrograms(iMyVS, iMyPS)) return -1;

#include "Engine/Base/Types.h"

// Compiles declared programs that are still pending; FALSE on the GL device
// when either handle is 0 or its program failed.
BOOL shaCanDrawWithPrograms(INDEX iVertexProgram, INDEX iPixelProgram);
