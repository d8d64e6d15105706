#pragma once
// Settings of model drawing.

#include "Engine/Base/Types.h"

// Opaque models draw after the other opaque objects, far to near (console
// variable, off by default).
extern BOOL ren_bInverseDepthSort;
// Ambient shadows under models that cast them (console variable).
extern BOOL ren_bAmbientShadows;
