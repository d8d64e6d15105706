#pragma once
// What level content (world scripts, macro programs) may call: an allow list
// that each declaration carries on purpose, never a list of refused names.
// A function is open to content when its function type carries the world
// flag (DTF_WORLDDATA, or DTF_LATENT for the functions a caller can wait
// on) and its global record has no console mark; the console reaches every
// function regardless.
//
//   mdFunctionType<&GetHealth>(3, "CPuppet", "GetHealth", "FLOAT").Flags(DTF_WORLDDATA),

#include "Engine/Base/Types.h"

class CDeclaredGlobal;

// Whether level content may call the function.
BOOL mdIsCallableFromLevelContent(const CDeclaredGlobal *pdg);
